#pragma once
// The journal's part in one run of the program: what the data file holds of the day, whether
// a journal lies beside it and when the next one is due. It keeps no timer of its own: the
// program tells it each save's outcome and asks it at each tick while it measures.
#include <cstdint>
#include <filesystem>
#include <optional>

#include "model/Clock.h"
#include "model/Efficiency.h"
#include "storage/JournalFile.h"

class CTaskList;

class CJournalKeeper {
 public:
  // A journal written about once every `interval` milliseconds of the tick.
  static constexpr uint32_t DefaultInterval = 59000;

  // The journal beside the given data file, for the list just loaded from it: the list's
  // day counter is what the file holds of the day. `tick` is the tick of the start.
  CJournalKeeper(CTaskList& list, const std::filesystem::path& dataFile, uint32_t tick,
                 uint32_t interval = DefaultInterval);

  // Books the journal that an earlier run left beside the data file into the list. True when
  // the list gained something, which the caller saves next (Saved then drops the journal).
  // A journal that cannot be booked (unreadable, its task not in the list) is kept aside
  // under a new name and removed, so that this run's journal does not replace it; an empty
  // one (a removal that could only empty it) is removed.
  bool BookLeftJournal(const CClock& clock);

  // The outcome of a save. After one that worked (`durable`) the file holds the day as it is
  // now, and the journal is removed (durably, see CJournalFile::Remove). One that put its
  // file in place without making it durable (`inPlace`: the folder's flush failed) is what
  // the next start most likely reads, so the next journal counts from it, but the journal on
  // disk stays. After a save that failed the journal stays, for the file lacks what it holds.
  void Saved(bool durable, bool inPlace, uint32_t tick);

  // What a tick while the list measures calls for. Once the interval has passed since the
  // last save that worked or the last call that asked for something, it asks again: a
  // failed journal or save is tried again an interval later, not at every tick.
  enum class EDue {
    Nothing,  // the last save or journal is recent enough
    Journal,  // WriteJournal
    Save,     // a booked journal waits for its save: a journal now would replace it
  };
  EDue Due(uint32_t tick);

  // Writes the running measurement's journal, relative to what the file holds of the day;
  // false when nothing is measured or it could not be written (the previous journal stays).
  bool WriteJournal();

  // The entry WriteJournal would write now; none when nothing is measured, and none while a
  // booked journal waits for its save (an entry then would replace it).
  std::optional<CJournalEntry> Entry() const;

  // A journal lies beside the data file, as far as this run knows.
  bool OnDisk() const { return JournalOnDisk; }
  const CJournalFile& File() const { return Journal; }

 private:
  CTaskList& List;
  std::filesystem::path DataFile;
  CJournalFile Journal;
  uint32_t Interval;
  uint32_t LastTick;           // the last save that worked, or the last time Due asked
  CEfficiency SavedDayRecord;  // the day's record as the data file holds it (SavedDay)
  bool JournalOnDisk = false;
  bool BookedUnsaved = false;  // a booked journal is not in the data file yet
};
