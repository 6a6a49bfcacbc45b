#pragma once
// The names of the files that hold the user's data in a data folder, in one place: the store
// reads and writes them, the platform layer moves them with the folder and locks the folder
// beside them.
#include <string_view>

// The data file itself.
inline constexpr std::string_view DataFileName = "Horalog.xml";
// What is appended to the data file's name for the files beside it: the previous save, kept
// while a save replaces the file; the journal of the running measurement; the lock of the
// running copy.
inline constexpr std::string_view BackupSuffix = ".bkp";
inline constexpr std::string_view JournalSuffix = ".journal";
inline constexpr std::string_view LockSuffix = ".lock";
