#pragma once
// The storage layer: the XML data file Horalog.xml and the archive
// Archive/HoralogArchive.xml in the program's data folder.
#include <filesystem>
#include <string>
#include <vector>

#include "model/TaskList.h"
#include "model/TaskStore.h"
#include "storage/DataFileError.h"
#include "storage/LoadReport.h"

class CXmlTaskStore final : public ITaskStore {
 public:
  // The data file and the archive folder lie in the given folder.
  explicit CXmlTaskStore(const std::filesystem::path& folder);
  // The data file's name in a data folder, as a store made for that folder has it.
  static std::filesystem::path DataFileIn(const std::filesystem::path& folder);
  // Reads the given data file and writes nothing anywhere: no archive, no save, no copy of
  // a damaged file. The records that a load would move to the archive are only listed in
  // the report (and left out of the list, as the load would leave them out).
  static CXmlTaskStore ReadOnly(const std::filesystem::path& dataFile);
  // Reads an archive file as ReadOnly does, each record once: a second copy of a record (the
  // same day and seconds), which earlier versions could append, is left out.
  static CXmlTaskStore ReadOnlyArchive(const std::filesystem::path& archiveFile);

  // Fills the list from the data file (or from its backup when only that exists) and tells
  // what happened, with the reason in the report as well; raises nothing. NoFile when there
  // is no file; Unreadable when it cannot be read (no permission, a read error, memory that
  // ran out or any other end of the load before it completed); Damaged for text that is not
  // well-formed, UTF-16 of an odd number of bytes, a value the reader refuses or a file too
  // large, with what was read before the damage applied. A file that fails to load is first
  // kept aside under a new name (KeptAs), so that no save replaces it; so is a file only
  // partly read (PartlyRead, the report's PassedOver: something that the loader passed over
  // is only in that file), which loads all the same.
  // A symbolic link to a regular file (or to a name in an existing folder) is followed: the
  // data file is then its target, and saves replace the target in the target's folder.
  // Anything else under the name (a FIFO, a folder, a device, a link to one of them or into
  // no folder) is NotAFile with the list left empty; it is never opened, and every later
  // save fails without touching it.
  CLoadOutcome Load(CTaskList& list) override;
  // Writes the whole list; true once the new file is on disk for certain. A data file that
  // no Load of this store has read yet is never replaced: the save fails with the reason. False
  // when the new file could not be put in place, the previous one then being unchanged; false as
  // well when it is in place but its folder could not be flushed to disk (LastSaveInPlace), so that
  // a power cut may still bring the previous file back. Either way the next save tries again.
  bool Save(const CTaskList& list) override;
  // Appends the task, as it stands, to the archive; false when it could not be stored.
  bool ArchiveTask(const CTaskList& list, const CTask& task) override;
  bool ArchiveEfficiency(const CTaskList& list, const CEfficiency& record) override;

  const CLoadReport& LastLoad() const { return Report; }
  // Why the last save failed ("<file>: No space left on device", "out of memory"); empty
  // after a save that worked. In English; LastSaveProblemReason in parts.
  std::string LastSaveProblem() const { return SaveProblem.English(); }
  const CStorageReason& LastSaveProblemReason() const { return SaveProblem; }
  // The last save failed only in flushing its folder: the file under the name holds the
  // list as that save wrote it, though it may not survive a power cut.
  bool LastSaveInPlace() const { return SaveInPlace; }
  const std::filesystem::path& DataFile() const { return DataFilePath; }
  // The data file under the name the store was given: for a symbolic link the link, beside
  // which the archive lies, not its target.
  const std::filesystem::path& DataFileAsNamed() const { return DataFileName; }
  const std::filesystem::path& ArchiveFile() const { return ArchiveFilePath; }

 private:
  CXmlTaskStore(std::filesystem::path dataFile, std::filesystem::path archiveFile, bool readOnly);

  bool ArchiveRecords(const CTaskList& list, const std::vector<CEfficiency>& records);
  // Moves the records two years old from Efficiencies to the archive in one cycle; they
  // stay in the list when the archive cannot take them.
  void MoveOldRecords(CTaskList& list);
  // Keeps the file that failed to load, and a backup beside it, under new names.
  void KeepFailedFile(const CTaskList& list);
  // Follows a symbolic link to the data file; raises CNotAFileError (which Load turns into
  // its outcome) for anything that is neither a regular file nor nothing, and then refuses
  // every save.
  void CheckDataFile();
  // Load's work once the file to read is known: false when it cannot be read; a damage
  // raises CDataFileError, which Load turns into its outcome.
  bool LoadFrom(const std::filesystem::path& source, CTaskList& list);

  std::filesystem::path DataFileName;  // the name as given
  std::filesystem::path DataFilePath;  // the file that name stands for at the last load
  std::filesystem::path ArchiveFilePath;
  bool ReadOnlyMode;
  bool Loaded = false;  // Load has run: the file under the name was read, or kept aside
  bool ArchiveReading = false;
  CLoadReport Report;
  CStorageReason SaveProblem;
  bool SaveInPlace = false;
  CStorageReason NotAFile;  // why the name is no data file; saves are refused while set
  // A file that failed to load and could not be kept aside yet: saves wait for it.
  std::filesystem::path UnkeptFailedFile;
};
