// Corrections of measured time on the list: the decisions of IntervalEdit.h applied to the
// intervals, the tasks' work and the day records together.
#include <algorithm>
#include <limits>

#include "model/TaskList.h"

namespace {

int64_t PauseOf(const CCount& count) {
  return int64_t{static_cast<uint32_t>(count.Time)} - static_cast<uint32_t>(count.WorkTime);
}

// Before the first interval that starts later, so that a list in order stays in order.
void InsertInPlace(std::vector<CCount>& counts, const CCount& count) {
  const int64_t start = count.Start.UtcSeconds();
  const auto later = std::find_if(counts.begin(), counts.end(), [start](const CCount& c) {
    return c.Start.UtcSeconds() > start;
  });
  counts.insert(later, count);
}

}  // namespace

CTask* CTaskList::TaskById(uint32_t id) const {
  for (const auto& task : Tasks)
    if (task->Id == id) return task.get();
  return nullptr;
}

bool CTaskList::Holds(const CTask& task) const {
  return task.Owner == this && TaskById(task.Id) == &task;
}

EIntervalRefusal CTaskList::CheckEditable(const CTask& task, size_t index) const {
  if (!Holds(task)) return EIntervalRefusal::NoSuchInterval;
  if (index == task.Counts.size() && task.Active && Measurement.Running)
    return EIntervalRefusal::RunningInterval;
  if (index >= task.Counts.size()) return EIntervalRefusal::NoSuchInterval;
  if (DayIsArchived(task.Counts[index].Start, Clock.Now())) return EIntervalRefusal::ArchivedDay;
  return EIntervalRefusal::Allowed;
}

std::vector<CSpan> CTaskList::SpansOf(const CTask& task, size_t except) const {
  std::vector<CSpan> spans;
  spans.reserve(task.Counts.size() + 1);
  for (size_t i = 0; i < task.Counts.size(); ++i)
    if (i != except) spans.push_back(SpanOf(task.Counts[i]));
  if (task.Active && Measurement.Running) {
    // The running interval reaches to now, whatever the last update counted.
    const int64_t start = Measurement.StartTime.UtcSeconds();
    spans.push_back(CSpan{start, std::max(start + 1, Clock.Now().UtcSeconds())});
  }
  return spans;
}

void CTaskList::Book(CTask& task, const CCount& count, int sign) {
  const int64_t work = int64_t{static_cast<uint32_t>(count.WorkTime)} * sign;
  uint32_t& taskWork = count.ThisRun ? task.RunWorkSeconds : task.StoredWorkSeconds;
  taskWork = AddSeconds(taskWork, work);
  task.Dirty = true;
  RebookDay(count.Start, work, PauseOf(count) * sign);
  // The run's counter holds what this run measured, as the task's RunWorkSeconds does.
  if (count.ThisRun) RunEfficiency.Rebook(work, PauseOf(count) * sign);
}

void CTaskList::RebookDay(const CDateTime& day, int64_t work, int64_t pause) {
  if (day.SameDate(DayEfficiency.StartTime)) {
    // Today's record is the day's counter; its current seconds belong to the running
    // measurement and stay as they are.
    DayEfficiency.Rebook(work, pause);
    return;
  }
  const auto known = std::find_if(Efficiencies.begin(), Efficiencies.end(),
                                  [&](const CEfficiency& r) { return r.Date.SameDate(day); });
  if (known != Efficiencies.end()) {
    *known = Rebooked(*known, work, pause);
    return;
  }
  if (work <= 0 && pause <= 0) return;  // nothing to take from a day without a record
  // A day the program did not run: a record of its own, among the others by date.
  const CDateTime midnight{day.Year, day.Month, day.Day};
  const auto later =
      std::find_if(Efficiencies.begin(), Efficiencies.end(),
                   [&](const CEfficiency& r) { return r.Date.ToSeconds() > midnight.ToSeconds(); });
  Efficiencies.insert(later, Rebooked(CEfficiency{midnight}, work, pause));
}

EIntervalRefusal CTaskList::ChangeInterval(CTask& task, size_t index, const CDateTime& start,
                                           const CDateTime& end) {
  if (const EIntervalRefusal refusal = CheckEditable(task, index);
      refusal != EIntervalRefusal::Allowed)
    return refusal;
  const CCount old = task.Counts[index];
  const CSpan span = SpanOf(start, end);
  if (const EIntervalRefusal refusal =
          CheckPlacement(span, SpansOf(task, index), Clock.Now(), Clock.Zone());
      refusal != EIntervalRefusal::Allowed)
    return refusal;
  CCount changed = Reshaped(old, span, Clock.Zone());
  // A new start keeps the date-time it was given (the pass of a repeated hour it names).
  if (span.Start != SpanOf(old).Start) changed.Start = start;
  Book(task, old, -1);
  Book(task, changed, 1);
  // Moved past others without touching them, it takes its place in the order of starts.
  task.Counts.erase(task.Counts.begin() + static_cast<std::ptrdiff_t>(index));
  InsertInPlace(task.Counts, changed);
  return EIntervalRefusal::Allowed;
}

EIntervalRefusal CTaskList::ChangeIntervalStart(CTask& task, size_t index, const CDateTime& start) {
  if (index >= task.Counts.size()) return CheckEditable(task, index);
  return ChangeInterval(task, index, start, Clock.LocalAt(SpanOf(task.Counts[index]).End));
}

EIntervalRefusal CTaskList::ChangeIntervalEnd(CTask& task, size_t index, const CDateTime& end) {
  if (index >= task.Counts.size()) return CheckEditable(task, index);
  return ChangeInterval(task, index, task.Counts[index].Start, end);
}

EIntervalRefusal CTaskList::SplitInterval(CTask& task, size_t index, const CDateTime& at) {
  if (const EIntervalRefusal refusal = CheckEditable(task, index);
      refusal != EIntervalRefusal::Allowed)
    return refusal;
  const CCount old = task.Counts[index];
  const CSpan span = SpanOf(old);
  const int64_t moment = at.UtcSeconds();
  if (moment <= span.Start || moment >= span.End) return EIntervalRefusal::SplitOutside;
  if (moment > Clock.Now().UtcSeconds()) return EIntervalRefusal::InTheFuture;
  const auto [first, second] = SplitAt(old, moment, Clock.Zone());
  // Both parts are booked again: one split at midnight gives the new day its part.
  Book(task, old, -1);
  Book(task, first, 1);
  Book(task, second, 1);
  task.Counts[index] = first;
  task.Counts.insert(task.Counts.begin() + static_cast<std::ptrdiff_t>(index) + 1, second);
  return EIntervalRefusal::Allowed;
}

EIntervalRefusal CTaskList::DeleteInterval(CTask& task, size_t index) {
  if (const EIntervalRefusal refusal = CheckEditable(task, index);
      refusal != EIntervalRefusal::Allowed)
    return refusal;
  Book(task, task.Counts[index], -1);
  task.Counts.erase(task.Counts.begin() + static_cast<std::ptrdiff_t>(index));
  return EIntervalRefusal::Allowed;
}

EIntervalRefusal CTaskList::AddInterval(CTask& task, const CDateTime& start, const CDateTime& end) {
  if (!Holds(task)) return EIntervalRefusal::NoSuchInterval;
  const CSpan span = SpanOf(start, end);
  if (const EIntervalRefusal refusal =
          CheckPlacement(span, SpansOf(task), Clock.Now(), Clock.Zone());
      refusal != EIntervalRefusal::Allowed)
    return refusal;
  for (const CCount& piece : PiecesByDay(span, Clock.Zone())) {
    Book(task, piece, 1);
    InsertInPlace(task.Counts, piece);
  }
  return EIntervalRefusal::Allowed;
}

EIntervalRefusal CTaskList::BeginEarlier(uint32_t minutes) {
  return BeginEarlierBy(int64_t{minutes} * 60);
}

EIntervalRefusal CTaskList::BeginMinutesAgo(uint32_t minutesAgo) {
  if (!Measurement.Running || !GetActiveTask()) return EIntervalRefusal::NotMeasuring;
  UpdateNow();
  const std::optional<int64_t> seconds = SecondsToBeginEarlier(
      Clock.Now().UtcSeconds() - Measurement.StartTime.UtcSeconds(), minutesAgo);
  return seconds ? BeginEarlierBy(*seconds) : EIntervalRefusal::Allowed;
}

EIntervalRefusal CTaskList::BeginEarlierBy(int64_t seconds) {
  CTask* task = GetActiveTask();
  if (!Measurement.Running || !task) return EIntervalRefusal::NotMeasuring;
  std::vector<CSpan> closed;
  for (const CCount& count : task->Counts) closed.push_back(SpanOf(count));
  if (const EIntervalRefusal refusal =
          CheckBeginEarlier(Measurement.StartTime, seconds, closed, Clock.Now(), Clock.Zone());
      refusal != EIntervalRefusal::Allowed)
    return refusal;
  const CDateTime oldStart = Measurement.StartTime;
  Measurement.StartTime = Clock.LocalAt(oldStart.UtcSeconds() - seconds);
  Measurement.StartTick -= static_cast<uint32_t>(seconds) * 1000u;
  // A pause noted for the running interval follows it to its new start.
  for (std::optional<CIdlePause>* pause : {&PauseLeft, &CarriedPause})
    if (*pause)
      for (CPausePart& part : (*pause)->Parts)
        if (part.TaskId == task->Id && part.IntervalStart == oldStart)
          part.IntervalStart = Measurement.StartTime;
  Measurement.Update();
  RunEfficiency.Update(Measurement);
  DayEfficiency.Update(Measurement);
  task->CurrentWorkSeconds = Measurement.WorkSeconds();
  task->Dirty = true;
  // The run time of both covers the work they now hold, also from before the program
  // started; each counter grows by what it lacks, so a second move adds only the difference.
  RunEfficiency.Rebook(0, 0);
  DayEfficiency.Rebook(0, 0);
  return EIntervalRefusal::Allowed;
}

EIntervalRefusal CTaskList::BookPauseAsWork() {
  if (!PauseLeft) return EIntervalRefusal::NoPauseToBook;
  const auto isRunning = [this](const CTask& task, const CPausePart& part) {
    return Measurement.Running && task.Active && Measurement.StartTime == part.IntervalStart;
  };
  const auto closedInterval = [](CTask& task, const CPausePart& part) {
    return std::find_if(task.Counts.begin(), task.Counts.end(),
                        [&](const CCount& c) { return c.Start == part.IntervalStart; });
  };
  // Every part must find its interval with that much pause before anything changes.
  for (const CPausePart& part : PauseLeft->Parts) {
    CTask* task = TaskById(part.TaskId);
    if (!task) return EIntervalRefusal::NoPauseToBook;
    if (isRunning(*task, part)) {
      if (Measurement.PausedSeconds < part.Seconds) return EIntervalRefusal::NoPauseToBook;
      continue;
    }
    const auto count = closedInterval(*task, part);
    if (count == task->Counts.end() || PauseOf(*count) < part.Seconds)
      return EIntervalRefusal::NoPauseToBook;
  }
  for (const CPausePart& part : PauseLeft->Parts) {
    CTask& task = *TaskById(part.TaskId);
    task.Dirty = true;
    if (isRunning(task, part)) {
      Measurement.PausedSeconds -= part.Seconds;
      RunEfficiency.Update(Measurement);
      DayEfficiency.Update(Measurement);
      task.CurrentWorkSeconds = Measurement.WorkSeconds();
      continue;
    }
    CCount& count = *closedInterval(task, part);
    count.WorkTime += static_cast<int32_t>(part.Seconds);
    uint32_t& taskWork = count.ThisRun ? task.RunWorkSeconds : task.StoredWorkSeconds;
    taskWork = AddSeconds(taskWork, part.Seconds);
    RebookDay(count.Start, part.Seconds, -int64_t{part.Seconds});
    if (count.ThisRun) RunEfficiency.Rebook(part.Seconds, -int64_t{part.Seconds});
  }
  PauseLeft.reset();
  return EIntervalRefusal::Allowed;
}
