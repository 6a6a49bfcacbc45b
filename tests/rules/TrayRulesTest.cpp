/*
 * Tests the texts the tray and the screen reader build: away durations and the offer after idle,
 * the menu title and recent tasks, the forgotten-timer reminders, and how huge names or names
 * holding bidi controls are cut and isolated. Most tests use the fixture's list and fake clock,
 * adding tasks, starting or stopping the measurement and calling Tick before reading a text. The
 * reminder test instead feeds NextReminder one input per simulated second from its own wrapping
 * tick and keeps one CReminderState for each case.
 */
#include <gtest/gtest.h>

#include "TaskListFixture.h"
#include "app/rules/SpokenText.h"
#include "app/rules/TrayRules.h"
#include "model/ShownText.h"

namespace {

// Half a minute rounds up: 869 s is 14.48 min, giving 14, and 870 s gives 15. 3570 s rounds to 60
// min, shown as "1 h" with no minutes. 90040 s rounds its 40 s up to a minute, and hours go past a
// day.
TEST(AwayDuration, RoundsToTheNearestMinuteAndTellsHours) {
  struct {
    uint32_t seconds;
    const char* text;
  } const cases[] = {
      {300, "5 min"},
      {14 * 60 + 29, "14 min"},
      {14 * 60 + 30, "15 min"},
      {59 * 60 + 29, "59 min"},
      {59 * 60 + 30, "1 h"},
      {2 * 3600 + 5 * 60, "2 h 5 min"},
      {25 * 3600 + 40, "25 h 1 min"},
  };
  for (const auto& c : cases) EXPECT_EQ(AwayDuration(c.seconds), c.text) << c.seconds;
}

// No pause gives no balloon. The threshold is inclusive: 299 s against 5 min gives none and 300 s
// gives one. 850 s rounds down to 14 min, and 5400 s reads as 1 h 30 min.
TEST(ReturnFromIdle, OffersOnlyAPauseJustLeftOfAtLeastTheThreshold) {
  struct {
    std::optional<uint32_t> pauseSeconds;
    int32_t thresholdMinutes;
    const char* title;  // null: no balloon
  } const cases[] = {
      {std::nullopt, 5, nullptr},
      {299, 5, nullptr},
      {300, 5, "Away 5 min \u2014 not counted"},
      {14 * 60 + 10, 5, "Away 14 min \u2014 not counted"},
      {59, 1, nullptr},
      {60, 1, "Away 1 min \u2014 not counted"},
      {90 * 60, 60, "Away 1 h 30 min \u2014 not counted"},
  };
  for (const auto& c : cases) {
    std::optional<CIdlePause> pause;
    // Only the pause length varies here. Its start is a default CDateTime and its third member is
    // empty.
    if (c.pauseSeconds) pause = CIdlePause{CDateTime(), *c.pauseSeconds, {}};
    const auto balloon = ReturnFromIdleBalloon(pause, c.thresholdMinutes, "Email");
    // ASSERT ends the whole test on a mismatch, so the balloon is never read from an empty
    // optional further down.
    ASSERT_EQ(balloon.has_value(), c.title != nullptr) << c.pauseSeconds.value_or(0);
    if (!balloon) continue;
    EXPECT_EQ(balloon->Title, c.title);
  }
  // 840 s is exactly 14 min. The body repeats that rounded figure and wraps the task name in
  // isolates.
  const auto balloon = ReturnFromIdleBalloon(CIdlePause{CDateTime(), 840, {}}, 5, "Email");
  EXPECT_EQ(balloon->Body, "Click here to count the 14 min as work on \u2068Email\u2069.");
}

using TrayMenu = TaskListFixture;

// The title counts today's intervals and the measurement under way, not yesterday's work.
TEST_F(TrayMenu, TitleShowsTheActiveTasksWorkToday) {
  EXPECT_EQ(TrayMenuTitle(list, clock.Now()), "No task chosen");
  CTask* task = Add("Email");
  task->StoredWorkSeconds = 9000;
  // In each Counts entry the third number is the one counted as work. Today gives 600 s, plus the
  // 125 s measured, which is 725 s = 0:12:05. Yesterday's 3000 s and the 9000 stored seconds are
  // left out, and after the stop the finished interval still counts as today's.
  task->Counts.push_back({At(2026, 3, 9, 10, 0, 0), 4000, 3000});  // yesterday
  task->Counts.push_back({At(2026, 3, 10, 7, 0, 0), 700, 600});
  list.StartMeasuring();
  Tick(125);
  EXPECT_EQ(TrayMenuTitle(list, clock.Now()), "\u2068Email\u2069 \u2014 0:12:05 today");
  list.StopMeasuring();
  EXPECT_EQ(TrayMenuTitle(list, clock.Now()), "\u2068Email\u2069 \u2014 0:12:05 today");
}

// Each row: the tasks' latest interval starts (minutes before 9:00, -1 none), which one is
// active, and the names offered.
TEST_F(TrayMenu, RecentTasksAreTheLatestMeasuredOthers) {
  struct {
    const char* what;
    std::vector<int> minutesAgo;  // of tasks A, B, C, ... in this order
    int active;                   // index of the active task
    size_t most;
    std::vector<std::string> offered;
  } const cases[] = {
      {"latest first", {30, 10, 20}, -1, 5, {"Task B", "Task C", "Task A"}},
      {"the active task is left out", {30, 10, 20}, 1, 5, {"Task C", "Task A"}},
      {"never measured tasks are left out", {-1, 10, -1}, -1, 5, {"Task B"}},
      {"at most five",
       {1, 2, 3, 4, 5, 6, 7},
       -1,
       5,
       {"Task A", "Task B", "Task C", "Task D", "Task E"}},
      {"equal starts keep the list's order", {5, 5, 1}, -1, 5, {"Task C", "Task A", "Task B"}},
      {"an earlier day counts as older", {24 * 60 + 1, 600, -1}, -1, 5, {"Task B", "Task A"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from an empty list and adds fresh tasks named "Task A", "Task B" and so on,
    // then finds them by those names.
    list.Tasks.clear();
    AddMany(static_cast<int>(c.minutesAgo.size()));
    for (size_t i = 0; i < c.minutesAgo.size(); ++i) {
      CTask& task = *TaskNamed(list, "Task " + std::string(1, static_cast<char>('A' + i)));
      task.Active = static_cast<int>(i) == c.active;
      // A negative entry leaves the task with no interval at all, which counts as never measured.
      if (c.minutesAgo[i] < 0) continue;
      // An older interval after the latest one: the latest start counts, not the last place.
      task.Counts.push_back(
          {CDateTime::FromSeconds(clock.Now().ToSeconds() - c.minutesAgo[i] * 60), 60, 60});
      // The three-day-old interval is appended after the recent one, so the order must come from
      // the latest start, not from the last entry.
      task.Counts.push_back({CDateTime::FromSeconds(clock.Now().ToSeconds() - 3 * 86400), 60, 60});
    }
    std::vector<std::string> names;
    for (const CTask* task : RecentTasks(list, c.most)) names.push_back(task->Name);
    EXPECT_EQ(names, c.offered);
  }
}

// Each case plays seconds of ticks, one a second, step by step, and lists the reminders
// each step gave. ReminderActiveMinutes 10, LongMeasurementHours 4; the first tick counts
// as the start of a stretch.
TEST(ForgottenTimer, RemindsOncePerStretchInFakeTime) {
  // Measuring and Paused both set Measuring. Idle and Paused both clear UserActive, so a pause
  // stops the active count just as idleness does.
  enum EUser { Active, Idle, Measuring, Paused };
  struct CStep {
    int seconds;
    EUser user;
    std::vector<EReminder> told;
  };
  // Short names keep the expected lists readable.
  const auto N = EReminder::NothingMeasured;
  const auto L = EReminder::LongMeasurement;
  struct {
    const char* what;
    bool enabled, hasTask;
    std::vector<CStep> steps;
  } const cases[] = {
      {"ten active minutes unmeasured: told once",
       true,
       true,
       {{600, Active, {}}, {1, Active, {N}}, {7200, Active, {}}}},
      {"an idle spell starts the count anew",
       true,
       true,
       {{300, Active, {}}, {60, Idle, {}}, {600, Active, {}}, {1, Active, {N}}}},
      {"told again only after a measurement",
       true,
       true,
       {{601, Active, {N}},
        {60, Idle, {}},
        {601, Active, {}},
        {5, Measuring, {}},
        {601, Active, {N}}}},
      {"switched off", false, true, {{20000, Active, {}}, {20000, Measuring, {}}}},
      {"no task the hot key could start", true, false, {{3600, Active, {}}}},
      {"more than four hours without a break: told once",
       true,
       true,
       {{4 * 3600 + 1, Measuring, {}}, {1, Measuring, {L}}, {7200, Measuring, {}}}},
      {"a pause begins a new stretch",
       true,
       true,
       {{3 * 3600, Measuring, {}},
        {60, Paused, {}},
        {4 * 3600 + 1, Measuring, {}},
        {1, Measuring, {L}}}},
      {"a stop begins a new stretch and may remind of it",
       true,
       true,
       {{4 * 3600 + 2, Measuring, {L}}, {1, Idle, {}}, {4 * 3600 + 2, Measuring, {L}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CReminderState state;
    // The start is 2^32 - 5001. Five steps of 1000 ms reach 2^32 - 1 and the sixth wraps to 999,
    // so every case crosses the wrap in its first step.
    uint32_t tick = 0xFFFFFFFFu - 5000u;  // the tick counter wraps on the way
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const CStep& step = c.steps[i];
      std::vector<EReminder> told;
      // One call per simulated second, each 1000 ms after the last, collecting every reminder that
      // is not Nothing.
      for (int second = 0; second < step.seconds; ++second) {
        tick += 1000;
        CReminderInput input;
        input.Enabled = c.enabled;
        input.HasActiveTask = c.hasTask;
        input.Measuring = step.user == Measuring || step.user == Paused;
        input.Paused = step.user == Paused;
        input.UserActive = step.user != Idle && step.user != Paused;
        input.NowTick = tick;
        // The reminder state persists across steps. From the cases: the first active tick starts
        // the stretch, and 600 ticks later, exactly 10 min on, N comes. L needs more than 4 h, so
        // it comes on the tick 14401 s after the start.
        if (const EReminder reminder = NextReminder(state, input); reminder != EReminder::Nothing)
          told.push_back(reminder);
      }
      EXPECT_EQ(told, step.told) << "step " << i;
    }
  }
}

TEST(ForgottenTimer, BalloonsNameTheKeyAndTheTask) {
  // The character passed in becomes the key after "Super+", and the hour count is written into the
  // long-measurement title.
  EXPECT_EQ(ReminderBalloon(EReminder::NothingMeasured, 'K', "Report", 4).Title,
            "Nothing is being measured \u2014 Super+K starts \u2068Report\u2069");
  const CBalloonText longOne = ReminderBalloon(EReminder::LongMeasurement, 'T', "Report", 6);
  EXPECT_EQ(longOne.Title, "\u2068Report\u2069 measured for over 6 h");
  EXPECT_NE(longOne.Body.find("Super+T"), std::string::npos);
}

// A name of megabytes, measured: every text the tray and the screen reader make of it takes
// the name's first characters only, so that the hint made anew every second stays short.
TEST_F(TrayMenu, EveryShownTextTakesOnlyTheBeginningOfAHugeName) {
  // Ä is one character but two bytes in UTF-8. The cut keeps ShownNameCharacters characters, not
  // bytes, and ends with an ellipsis. The spoken form has no isolates, while the shown form wraps
  // it in U+2068/U+2069.
  const std::string huge = "\u00C4" + std::string(4 * 1000 * 1000, 'n');
  const std::string spoken = "\u00C4" + std::string(ShownNameCharacters - 1, 'n') + "\u2026";
  const std::string shown = "\u2068" + spoken + "\u2069";
  // The category is a million characters long, yet the description must stay under 100 bytes, so
  // the category is cut as well.
  CTask* task = Add(huge, 128, "Work " + std::string(1000 * 1000, 'c'));
  list.StartMeasuring();
  Tick(3);
  EXPECT_EQ(TrayHint(list), "Horalog - " + shown + " [0:00:03]");
  EXPECT_EQ(HotKeyBalloon(list).Body, "Task name: " + shown + "\nCurrent: 0:00:03\nTotal: 0:00:03");
  EXPECT_EQ(TrayMenuTitle(list, clock.Now()), shown + " \u2014 0:00:03 today");
  EXPECT_EQ(ReturnFromIdleBalloon(CIdlePause{CDateTime(), 600, {}}, 5, huge)->Body,
            "Click here to count the 10 min as work on " + shown + ".");
  EXPECT_EQ(ReminderBalloon(EReminder::NothingMeasured, 'T', huge, 4).Title,
            "Nothing is being measured \u2014 Super+T starts " + shown);
  EXPECT_EQ(ReminderBalloon(EReminder::LongMeasurement, 'T', huge, 4).Title,
            shown + " measured for over 4 h");
  // Screen-reader texts use the spoken form, with no isolates around the name.
  EXPECT_EQ(RowSpokenName(list, *task), spoken + ", measuring, 0:00:03 this run, 0:00:03 in all");
  EXPECT_EQ(RowSpokenDescription(*task), "Category: " + SpokenName(task->GetCategoryName()));
  EXPECT_LT(RowSpokenDescription(*task).size(), 100u);
  EXPECT_EQ(EditButtonSpokenName(*task), "Edit " + spoken);
  EXPECT_EQ(DeleteButtonSpokenName(*task), "Delete " + spoken);
}

// A name with bidi controls is shown without them, as a text of its own, in every tray text;
// the name stays as it is.
TEST_F(TrayMenu, TrayTextsShowANameWithoutItsBidiControls) {
  // The name holds bidi control characters. Every tray text drops them and isolates the rest,
  // while the final check keeps task->Name unchanged.
  const std::string spoofed = "\u202Efdp.exe\u2066";
  CTask* task = Add(spoofed);
  list.StartMeasuring();
  Tick(2);
  EXPECT_EQ(TrayHint(list), "Horalog - \u2068fdp.exe\u2069 [0:00:02]");
  EXPECT_EQ(HotKeyBalloon(list).Body,
            "Task name: \u2068fdp.exe\u2069\nCurrent: 0:00:02\nTotal: 0:00:02");
  EXPECT_EQ(TrayMenuTitle(list, clock.Now()), "\u2068fdp.exe\u2069 \u2014 0:00:02 today");
  EXPECT_EQ(ReminderBalloon(EReminder::LongMeasurement, 'T', spoofed, 4).Title,
            "\u2068fdp.exe\u2069 measured for over 4 h");
  EXPECT_EQ(RowSpokenName(list, *task), "fdp.exe, measuring, 0:00:02 this run, 0:00:02 in all");
  EXPECT_EQ(EditButtonSpokenName(*task), "Edit fdp.exe");
  EXPECT_EQ(task->Name, spoofed);
}

// The gauge says the share of the run time that was work, over the run time that holds the
// work: a measurement begun before the program started lengthens both.
TEST_F(TrayMenu, GaugeSpeaksTheRunTimeThatHoldsTheWork) {
  CTask* task = Add("Email");
  Tick(120);
  list.StartMeasuring();
  // 120 s before the start and 120 s measuring: 4 min of run time, 2 min of it work, so 50 %.
  Tick(120);
  EXPECT_EQ(GaugeSpokenName(list), "Efficiency 50 %, 0:04:00 since the program started");
  // Moving the start back 15 min puts it 11 min before the program started. The run time grows to
  // 15:00, all of it work, so 100 %.
  ASSERT_EQ(list.BeginMinutesAgo(15), EIntervalRefusal::Allowed);
  EXPECT_EQ(GaugeSpokenName(list), "Efficiency 100 %, 0:15:00 since the program started");
  EXPECT_EQ(RowSpokenName(list, *task), "Email, measuring, 0:15:00 this run, 0:15:00 in all");
  list.StopMeasuring();
  // 15 min more without measuring makes 30:00 of run time, of which 15:00 is work, so 50 % again.
  Tick(900);
  EXPECT_EQ(GaugeSpokenName(list), "Efficiency 50 %, 0:30:00 since the program started");
}

}  // namespace
