#include "model/Journal.h"

#include <algorithm>

#include "model/TaskList.h"

namespace {

int32_t Grown(uint32_t now, int32_t saved) {
  const auto before = static_cast<uint32_t>(saved);
  return static_cast<int32_t>(now > before ? now - before : 0);
}

// Adds the seconds to their day: today's counter, an earlier day's record, or a new record
// placed among the others by its date.
void BookDayGrowth(CTaskList& list, const CEfficiency& growth);

}  // namespace

CEfficiency SavedDay(const CTaskList& list) {
  const CEfficiencyCounter& day = list.DayEfficiency;
  return CEfficiency{day.StartTime, static_cast<int32_t>(day.TotalTime()),
                     static_cast<int32_t>(day.TotalPauseTime()),
                     static_cast<int32_t>(day.TotalWorkTime())};
}

std::optional<CJournalEntry> JournalOf(const CTaskList& list, const CEfficiency& saved) {
  const CTask* task = list.GetActiveTask();
  if (!list.IsMeasuring() || !task) return std::nullopt;
  const CMeasurement& measurement = list.Measurement;
  CJournalEntry entry;
  entry.TaskName = task->Name;
  entry.TaskCreated = task->Created;
  entry.Interval = CCount{measurement.StartTime, static_cast<int32_t>(measurement.ElapsedSeconds),
                          static_cast<int32_t>(measurement.WorkSeconds())};
  const CEfficiency now = SavedDay(list);
  const CEfficiency before = saved.Date.SameDate(now.Date) ? saved : CEfficiency{};
  entry.DayGrowth = CEfficiency{now.Date, Grown(static_cast<uint32_t>(now.Time), before.Time),
                                Grown(static_cast<uint32_t>(now.PauseTime), before.PauseTime),
                                Grown(static_cast<uint32_t>(now.WorkTime), before.WorkTime)};
  return entry;
}

bool BookJournal(CTaskList& list, const CJournalEntry& entry) {
  const auto task = std::find_if(list.Tasks.begin(), list.Tasks.end(), [&](const auto& t) {
    return t->Name == entry.TaskName && t->Created == entry.TaskCreated;
  });
  if (task == list.Tasks.end()) return false;

  CTask& measured = **task;
  auto count = std::find_if(measured.Counts.begin(), measured.Counts.end(), [&](const CCount& c) {
    return c.Start.UtcSeconds() == entry.Interval.Start.UtcSeconds();
  });
  if (count == measured.Counts.end()) {
    // The measurement was begun earlier after that save: the file's part of it starts
    // inside the entry's interval, where no other interval of the task can lie.
    const int64_t start = entry.Interval.Start.UtcSeconds();
    const int64_t end = start + static_cast<uint32_t>(entry.Interval.Time);
    count = std::find_if(measured.Counts.begin(), measured.Counts.end(), [&](const CCount& c) {
      const int64_t at = c.Start.UtcSeconds();
      return at > start && at < end;
    });
    if (count != measured.Counts.end()) count->Start = entry.Interval.Start;
  }
  if (count == measured.Counts.end()) {
    measured.Counts.push_back(CCount{entry.Interval.Start, 0, 0});
    count = measured.Counts.end() - 1;
  }
  // What the file holds of the interval already: all of it when the journal outlived the save
  // that came after it (a kill between the save and the journal's removal).
  const CCount held = *count;
  count->Time = std::max(count->Time, entry.Interval.Time);
  count->WorkTime = std::max(count->WorkTime, entry.Interval.WorkTime);
  const CEfficiency gained{entry.DayGrowth.Date, count->Time - held.Time, 0,
                           count->WorkTime - held.WorkTime};
  measured.StoredWorkSeconds += static_cast<uint32_t>(gained.WorkTime);
  if (gained.Time > 0 || gained.WorkTime > 0) measured.Dirty = true;
  BookDayGrowth(list, DayGrowthToBook(entry.DayGrowth, gained));
  return true;
}

CEfficiency DayGrowthToBook(const CEfficiency& growth, const CEfficiency& gained) {
  const auto upTo = [](int32_t value, int32_t bound) {
    return std::clamp(value, 0, std::max(bound, 0));
  };
  CEfficiency booked{growth.Date, 0, 0, 0};
  if (gained.Time <= 0 && gained.WorkTime <= 0) return booked;
  booked.WorkTime = upTo(growth.WorkTime, gained.WorkTime);
  booked.PauseTime = upTo(growth.PauseTime, gained.Time - gained.WorkTime);
  // The seconds of the day's run time that the file's part of the interval holds already.
  const int32_t held = (growth.WorkTime - booked.WorkTime) + (growth.PauseTime - booked.PauseTime);
  booked.Time = std::max(growth.Time - held, 0);
  return booked;
}

namespace {

void BookDayGrowth(CTaskList& list, const CEfficiency& growth) {
  // Today's record continues in the day counter; an earlier day is in the list of records.
  CEfficiencyCounter& today = list.DayEfficiency;
  if (growth.Date.SameDate(today.StartTime)) {
    today.Take(growth);
    return;
  }
  if (growth.Time == 0 && growth.PauseTime == 0 && growth.WorkTime == 0) return;
  auto& records = list.Efficiencies;
  const auto known = std::find_if(records.begin(), records.end(), [&](const CEfficiency& r) {
    return r.Date.SameDate(growth.Date);
  });
  if (known != records.end()) {
    known->Add(growth);
    return;
  }
  const auto later = std::find_if(records.begin(), records.end(), [&](const CEfficiency& r) {
    return r.Date.ToSeconds() > growth.Date.ToSeconds();
  });
  records.insert(later, growth);
}

}  // namespace
