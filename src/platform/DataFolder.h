#pragma once
// Where the data file and the archive folder live.
#include <QString>

// The executable's folder when the program can write there, otherwise the user's data
// folder "Horalog" ($XDG_DATA_HOME, ~/.local/share by default; %LOCALAPPDATA% on Windows),
// created when missing. Empty when even that folder cannot be created. Needs the
// application object.
QString DataFolder();

// The same choice for a given executable folder.
QString ChooseDataFolder(const QString& executableFolder);
