/*
 * Tracks this run's journal beside the data file. BookLeftJournal runs at start and either books a
 * journal left behind or sets it aside. Due says at each tick whether a journal or a save comes
 * next, and WriteJournal writes an entry relative to SavedDayRecord. Saved moves that baseline
 * after each save and drops the journal once a save is durable. JournalOnDisk and BookedUnsaved
 * carry the state between these calls.
 */
#include "storage/JournalKeeper.h"

#include <system_error>

#include "model/Journal.h"
#include "model/TaskList.h"
#include "storage/FileAccess.h"

CJournalKeeper::CJournalKeeper(CTaskList& list, const std::filesystem::path& dataFile,
                               uint32_t tick, uint32_t interval)
    : List(list),
      DataFile(dataFile),
      Journal(dataFile),
      Interval(interval),
      LastTick(tick),
      SavedDayRecord(SavedDay(list)) {}

bool CJournalKeeper::BookLeftJournal(const CClock& clock) {
  std::error_code error;
  // symlink_status is used so that a dangling link or a FIFO under the journal's name still counts
  // as left behind and is set aside.
  const std::filesystem::file_status status =
      std::filesystem::symlink_status(Journal.Path(), error);
  if (!std::filesystem::exists(status)) return false;
  JournalOnDisk = true;
  const auto entry = Journal.Read(clock);
  if (entry && BookJournal(List, *entry)) {
    BookedUnsaved = true;
    return true;
  }
  // An empty regular file is what Remove leaves when it could only empty it. It holds nothing
  // worth keeping, so it is removed without a copy. When neither the copy nor the removal works,
  // JournalOnDisk stays true.
  const bool empty = std::filesystem::is_regular_file(status) &&
                     std::filesystem::file_size(Journal.Path(), error) == 0;
  if ((empty || !SetAside(Journal.Path(), clock.Now(), DataFileMode(DataFile)).empty()) &&
      Journal.Remove())
    JournalOnDisk = false;
  return false;
}

void CJournalKeeper::Saved(bool durable, bool inPlace, uint32_t tick) {
  // After a failed save nothing changes: the baseline and the journal still hold what the file
  // lacks.
  if (!durable && !inPlace) return;
  SavedDayRecord = SavedDay(List);
  LastTick = tick;
  if (!durable) return;
  BookedUnsaved = false;
  if (JournalOnDisk && Journal.Remove()) JournalOnDisk = false;
}

CJournalKeeper::EDue CJournalKeeper::Due(uint32_t tick) {
  // Unsigned subtraction still works when the tick wraps: LastTick 4294967000 and tick 500 give
  // 796.
  if (tick - LastTick < Interval) return EDue::Nothing;
  LastTick = tick;
  return BookedUnsaved ? EDue::Save : EDue::Journal;
}

std::optional<CJournalEntry> CJournalKeeper::Entry() const {
  if (BookedUnsaved) return std::nullopt;
  return JournalOf(List, SavedDayRecord);
}

bool CJournalKeeper::WriteJournal() {
  const auto entry = JournalOf(List, SavedDayRecord);
  if (!entry || !Journal.Write(*entry)) return false;
  JournalOnDisk = true;
  return true;
}
