#pragma once
// The journal of the running measurement: what the data file does not hold yet when the
// program ends without its last save (killed, crashed, the power gone). The program writes
// it about once a minute while it measures and drops it after every save that works; the
// next start books it into the list it loaded.
#include <optional>
#include <string>

#include "model/Efficiency.h"
#include "model/Task.h"

class CTaskList;

struct CJournalEntry {
  // The measured task, known by its name and creation time (ids live for one run only).
  std::string TaskName;
  CDateTime TaskCreated;
  // The running interval from its start up to the tick written, pauses left out of WorkTime.
  CCount Interval;
  // The seconds that the day's record gained since the last save: Date is the day.
  CEfficiency DayGrowth;
};

// The day's record as the data file holds it after a save: the totals of the list's day
// counter at this moment.
CEfficiency SavedDay(const CTaskList& list);

// The entry for the list's running measurement, with the day's seconds beyond `saved`
// (what SavedDay gave at the last save; a later day counts from nothing). None when
// nothing is measured.
std::optional<CJournalEntry> JournalOf(const CTaskList& list, const CEfficiency& saved);

// Books an entry into a freshly loaded list: the task's interval with the same start grows
// to the entry's (a save made while it ran holds an earlier part of it; when the measurement
// was begun earlier since, that part starts inside the entry's interval and takes its
// start) or is added, the task's stored work grows by as much, and the day's record by the
// part of the entry's growth that the interval gained (DayGrowthToBook): a journal whose
// interval the file holds already books nothing, however often it is read. False, with nothing
// changed, when no task has the entry's name and creation time.
bool BookJournal(CTaskList& list, const CJournalEntry& entry);

// The part of a journal's day growth that the data file lacks, given what booking its
// interval gained (`gained`: Time and WorkTime, the seconds the file's interval grew by).
// Nothing when the interval gained nothing; else the growth, its work no more than the work
// gained, its pause no more than the pause gained, and its run time less what those two
// leave out (the file's part of the interval holds those seconds of the day already).
CEfficiency DayGrowthToBook(const CEfficiency& growth, const CEfficiency& gained);
