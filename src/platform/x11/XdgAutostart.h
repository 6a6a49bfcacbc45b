#pragma once
// The XDG autostart entry that starts the program at log-on.
#include <QString>

// The executable's path as the Exec value of a desktop entry: quoted when it holds a
// blank or another reserved character, with % doubled and backslashes escaped.
QString DesktopExecValue(const QString& executable);

// Writes horalog.desktop into the given autostart folder (created when missing).
bool WriteAutostartEntry(const QString& autostartFolder, const QString& executable);
