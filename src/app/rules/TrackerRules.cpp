/*
 * Builds the session service's property snapshot from the task list and compares two snapshots to
 * name the properties to announce. It also resolves a caller's text to a task, by Id or by name.
 * TrackerStateOf only reads the list. TrackerChanges takes an earlier snapshot and a fresh one.
 */
#include "app/rules/TrackerRules.h"

#include <algorithm>
#include <charconv>

#include "model/CaseFold.h"
#include "model/TaskList.h"

CTrackerState TrackerStateOf(const CTaskList& list) {
  CTrackerState state;
  state.Measuring = list.IsMeasuring();
  state.Paused = list.IsPaused();
  if (const CTask* active = list.GetActiveTask()) {
    state.ActiveTaskId = active->Id;
    state.ActiveTask = active->Name;
    state.ActiveCategory = active->GetCategoryName();
  }
  // MeasuringSince stays 0 unless measuring, so a stop also changes it and is named.
  if (state.Measuring) state.MeasuringSince = list.Measurement.StartTime.UtcSeconds();
  state.TodayWorkSeconds = list.DayEfficiency.TotalWorkTime();
  return state;
}

std::vector<std::string_view> TrackerChanges(const CTrackerState& told, const CTrackerState& now) {
  std::vector<std::string_view> changed;
  if (told.Measuring != now.Measuring) changed.emplace_back("Measuring");
  if (told.Paused != now.Paused) changed.emplace_back("Paused");
  if (told.ActiveTaskId != now.ActiveTaskId) changed.emplace_back("ActiveTaskId");
  if (told.ActiveTask != now.ActiveTask) changed.emplace_back("ActiveTask");
  if (told.ActiveCategory != now.ActiveCategory) changed.emplace_back("ActiveCategory");
  if (told.MeasuringSince != now.MeasuringSince) changed.emplace_back("MeasuringSince");
  // Counting holds only when the earlier state was running, unpaused and nothing else differs. For
  // example, 3600 s then 3660 s in the same interval names nothing, but a Paused flip names Paused
  // and TodayWorkSeconds.
  const bool counting = told.Measuring && !told.Paused && changed.empty();
  if (!changed.empty() || (!counting && told.TodayWorkSeconds != now.TodayWorkSeconds))
    changed.emplace_back("TodayWorkSeconds");
  return changed;
}

CTask* TaskNamedBy(const CTaskList& list, std::string_view text) {
  // Only all-digit text tries the Id. If from_chars overflows uint32_t or no task has the Id, the
  // name match runs, so a task named "42" is found when Id 42 is absent.
  const bool digits = !text.empty() && std::all_of(text.begin(), text.end(),
                                                   [](char c) { return c >= '0' && c <= '9'; });
  if (digits) {
    uint32_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (error == std::errc() && end == text.data() + text.size())
      if (CTask* task = list.TaskById(id)) return task;
  }
  for (const auto& task : list.Tasks)
    if (EqualsIgnoringCase(task->Name, text)) return task.get();
  return nullptr;
}
