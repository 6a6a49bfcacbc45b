#pragma once
// What the session bus's service tells of the measurement, decided without the bus: the
// state its properties show, which of them a change signal names, and the task that a
// caller's "Start" means.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CTaskList;
class CTask;

// The service's properties as the model holds them now.
struct CTrackerState {
  bool Measuring = false;
  bool Paused = false;         // measuring, but idle or under the screen saver
  uint32_t ActiveTaskId = 0;   // 0: no active task
  std::string ActiveTask;      // the active task's name; empty without one
  std::string ActiveCategory;  // its category's name, "(unassigned)" without one
  int64_t MeasuringSince = 0;  // the running interval's start in Unix seconds; 0 when stopped
  uint32_t TodayWorkSeconds = 0;

  bool operator==(const CTrackerState&) const = default;
};

// Reads the state from the list (the seconds as the last tick or start or stop booked them).
CTrackerState TrackerStateOf(const CTaskList& list);

// The names of the properties whose change is told, in the order of CTrackerState's
// fields; empty when nothing is to be told. The work of today that grows while the same
// interval is counted, unpaused, both before and now, is not a change (a client counts on
// from MeasuringSince); any other change of it is, and it is told along with every other
// change so that a client starts counting from the right sum.
std::vector<std::string_view> TrackerChanges(const CTrackerState& told, const CTrackerState& now);

// The task a caller names: by its Id when the text is all digits and a task has that Id,
// else the first task in the list's order whose name equals the text without regard to
// case (as categories are matched). Null when none is.
CTask* TaskNamedBy(const CTaskList& list, std::string_view text);
