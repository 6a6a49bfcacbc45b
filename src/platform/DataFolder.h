#pragma once
// Where the data file and the archive folder live, and the move of the data out of a
// program folder that the program cannot write in.
#include <QString>

#include <filesystem>

// The data folder a start uses, and what the user is to be told about it.
struct CDataFolderChoice {
  // Where the data file and the archive folder live; empty when there is no such folder
  // (the program then runs with nothing stored).
  QString Folder;
  // The program folder whose data was copied to Folder, at this start or an earlier one;
  // empty when Folder holds data of its own.
  QString MovedFrom;
  // What this start has to tell the user, in a message; empty when there is nothing to
  // tell. Says which file was copied from where to where and why, or why a data file
  // beside the program was not copied, or why the copy failed.
  QString Notice;
  // Folder is the program folder although the program cannot write there: its data file
  // could not be copied away. The data is read, and every save fails.
  bool CannotSave = false;
};

// The folder for the program in the given executable folder:
//
// - The executable's folder when the program can write there (tried by creating a file:
//   permission bits do not tell for root or on a read-only mount).
// - Otherwise the user's data folder "Horalog" ($XDG_DATA_HOME, ~/.local/share by default;
//   %LOCALAPPDATA% on Windows), created when missing. When the executable's folder holds a
//   data file (Horalog.xml, else the backup Horalog.xml.bkp that an interrupted save left)
//   and the user's folder none, the data is copied there first: the files of Archive/, the
//   journal Horalog.xml.journal and the data file last, each under a temporary name that is
//   flushed to disk and then renamed, never over a file that is there already (an archive
//   file already there is kept, and the notice says so). The originals stay where they are.
//   The user's folder notes the program folder in ProgramFolders.txt, so that later starts
//   use the copy without a word; also once the program folder can be written again, since
//   its file is then the older one.
// - When the user's folder already holds a data file of its own, that file is used and
//   nothing is copied over it; the first start that finds a data file beside the program
//   too says so, the later ones say nothing.
// - The copy is made under the user's folder's data lock (DataLock.h). When another
//   process holds it (another start copying at the same moment, or a copy running on that
//   folder), nothing is copied and the result is the user's folder as it is, without a
//   notice: the start-up then meets that process through the lock.
// - When the copy fails (no room, a file that cannot be read), what it made is removed
//   again and the result is the executable's folder with CannotSave, told at every start
//   until a copy works: the user's data is shown rather than an empty list.
//
// Folder is empty when the executable's folder cannot be written, holds no data file and
// the user's folder cannot be created.
CDataFolderChoice ChooseDataFolder(const QString& executableFolder);

// The same for the running executable's folder; for an installed copy (IsInstalledProgram
// in ProgramParts.h) the same as for an executable folder that cannot be written and holds
// no data: the user's data folder. Needs the application object.
CDataFolderChoice DataFolder();

// A folder's name in the form the platform layer's plain C++ (std::filesystem) takes: the
// file system's own encoding of the name.
std::filesystem::path NativePath(const QString& folder);
