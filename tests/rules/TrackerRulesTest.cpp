// What the session bus's service tells of the measurement: which properties a change
// signal names, and which task a caller's text means.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "TaskListFixture.h"
#include "app/rules/TrackerRules.h"

namespace {

using Names = std::vector<std::string_view>;

// A fixed measuring state. The cases compare copies of it, so only the fields a lambda changes can
// differ.
CTrackerState Counting() {
  CTrackerState state;
  state.Measuring = true;
  state.ActiveTaskId = 1;
  state.ActiveTask = "Email";
  state.ActiveCategory = "Work";
  state.MeasuringSince = 1'773'133'200;
  state.TodayWorkSeconds = 600;
  return state;
}

// The same task, category and day's sum as Counting. Here a MeasuringSince of 0 goes with no
// running measurement.
CTrackerState Stopped() {
  CTrackerState state = Counting();
  state.Measuring = false;
  state.MeasuringSince = 0;
  return state;
}

// The state is taken by value and the lambda changes that copy, so a case can build a variant
// inline without touching its base.
template <typename Change>
CTrackerState With(CTrackerState state, Change change) {
  change(state);
  return state;
}

TEST(TrackerRules, ChangesNameWhatAClientCannotCountItself) {
  struct Case {
    const char* what;
    CTrackerState told, now;
    Names changed;
  };
  // Thirty more seconds today. While counting runs unpaused this alone names nothing. Every other
  // case that lists a change also lists TodayWorkSeconds, even "started", where the sum is 600 on
  // both sides.
  const auto later = [](CTrackerState& s) { s.TodayWorkSeconds += 30; };
  const Case cases[] =
      {
          {"nothing changed", Counting(), Counting(), {}},
          {"the running interval's seconds", Counting(), With(Counting(), later), {}},
          {"stopped: today's sum comes along",
           Counting(),
           With(Stopped(), later),
           {"Measuring", "MeasuringSince", "TodayWorkSeconds"}},
          {"started", Stopped(), Counting(), {"Measuring", "MeasuringSince", "TodayWorkSeconds"}},
          {"idle: no more counting",
           Counting(),
           With(Counting(), [](CTrackerState& s) { s.Paused = true; }),
           {"Paused", "TodayWorkSeconds"}},
          {"while paused the sum does not grow by itself",
           With(Counting(), [](CTrackerState& s) { s.Paused = true; }),
           With(Counting(), [&](CTrackerState& s) { s.Paused = true, later(s); }),
           {"TodayWorkSeconds"}},
          {"an interval corrected while stopped",
           Stopped(),
           With(Stopped(), later),
           {"TodayWorkSeconds"}},
          {"begun earlier",
           Counting(),
           With(Counting(), [](CTrackerState& s) { s.MeasuringSince -= 300; }),
           {"MeasuringSince", "TodayWorkSeconds"}},
          {"another task chosen",
           Counting(),
           With(
               Counting(),
               [](CTrackerState& s) {
    s.ActiveTaskId = 2, s.ActiveTask = "Report", s.ActiveCategory = "(unassigned)";
    s.MeasuringSince += 60;
               }),
           {"ActiveTaskId", "ActiveTask", "ActiveCategory", "MeasuringSince", "TodayWorkSeconds"}},
  };
  // EXPECT_EQ on vectors checks order as well as content, so each list also fixes the order in
  // which the names come out.
  for (const Case& c : cases) EXPECT_EQ(TrackerChanges(c.told, c.now), c.changed) << c.what;
}

// A fixture of its own, so these tests form a separate suite.
struct TrackerTasks : TaskListFixture {};

// Text that parses as a number is tried as an Id first and otherwise as a name, as "2024" shows.
// Leading zeros still give the Id. 4294967296 is 2^32 and "-1" is negative, so neither names a
// task. Names match in any case, including non-ASCII letters such as É.
TEST_F(TrackerTasks, TextNamesATaskByIdOrByNameInAnyCase) {
  CTask* email = Add("Email", 128, "Work");
  CTask* ete = Add("Été", 64);
  CTask* year = Add("2024", 32);
  struct Case {
    std::string text;
    const CTask* found;
  };
  const Case cases[] = {
      {"Email", email},
      {"EMAIL", email},
      {"ÉTÉ", ete},
      {std::to_string(ete->Id), ete},
      {"2024", year},  // no task has that Id: the name
      {"00" + std::to_string(email->Id), email},
      {"Emai", nullptr},
      {"", nullptr},
      {"4294967296", nullptr},  // beyond any Id, and no name
      {"-1", nullptr},
  };
  // Pointers are compared, so the match must be the very task object held in the list.
  for (const Case& c : cases) EXPECT_EQ(TaskNamedBy(list, c.text), c.found) << c.text;
}

TEST_F(TrackerTasks, StateFollowsTheMeasurement) {
  Add("Email", 128, "Work");
  // Even when stopped, the state reports the active task and its category, with MeasuringSince 0.
  CTrackerState state = TrackerStateOf(list);
  EXPECT_FALSE(state.Measuring);
  EXPECT_EQ(state.ActiveTask, "Email");
  EXPECT_EQ(state.ActiveCategory, "Work");
  EXPECT_EQ(state.MeasuringSince, 0);

  list.StartMeasuring();
  // The start is read right after StartMeasuring, before any Tick, so MeasuringSince must equal
  // the UTC seconds of the moment measuring began.
  const int64_t started = source.LocalNow().UtcSeconds();
  Tick(90);
  state = TrackerStateOf(list);
  EXPECT_TRUE(state.Measuring);
  EXPECT_EQ(state.MeasuringSince, started);
  EXPECT_EQ(state.TodayWorkSeconds, 90u);
  list.StopMeasuring();
  // After the stop, the finished 90 s stay in today's sum.
  EXPECT_EQ(TrackerStateOf(list).TodayWorkSeconds, 90u);
}

}  // namespace
