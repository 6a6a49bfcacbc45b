#pragma once
// The journal beside the data file, "Horalog.xml.journal": one small XML element that holds
// a CJournalEntry. Written whole and flushed to disk each time (see ReplaceFileContents), so
// that it holds either the previous entry or the new one after a crash or a power cut.
#include <filesystem>
#include <optional>

#include "model/Clock.h"
#include "model/Journal.h"

class CJournalFile {
 public:
  // The journal of the given data file.
  explicit CJournalFile(const std::filesystem::path& dataFile);

  // Replaces the journal with the entry, in a file with the data file's permissions
  // (DataFileMode); false when it could not be written (the previous journal then stays).
  bool Write(const CJournalEntry& entry) const;
  // The entry the journal holds; none when there is no journal or it cannot be read (not a
  // regular file, not well-formed, a value missing or no real date).
  std::optional<CJournalEntry> Read(const CClock& clock) const;
  // Deletes the journal and flushes the folder (RemoveFile). One that cannot be deleted is
  // emptied in place instead, which reads as no entry, so that it is never booked again.
  // True when no entry is left.
  bool Remove() const;

  const std::filesystem::path& Path() const { return FilePath; }

 private:
  std::filesystem::path DataFilePath;
  std::filesystem::path FilePath;
};
