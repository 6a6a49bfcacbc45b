#pragma once
// The XDG autostart entry that starts the program at log-on.
#include <QString>

// The executable's path as the Exec value of a desktop entry: quoted when it holds a
// blank or another reserved character, with % doubled and backslashes escaped.
QString DesktopExecValue(const QString& executable);

// A text as a desktop entry's string value: backslashes, line breaks, tabs, carriage returns
// and a leading blank escaped.
QString DesktopStringValue(const QString& text);

// Writes horalog.desktop into the given autostart folder (created when missing). Its TryExec
// names the executable too, so that a desktop skips the entry once that file is gone (the
// program removed, or a build tree deleted).
bool WriteAutostartEntry(const QString& autostartFolder, const QString& executable);
