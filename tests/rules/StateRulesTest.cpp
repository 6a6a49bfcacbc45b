/*
 * Tests the small state rules: idle detection and hot-key debouncing on a 32-bit millisecond tick
 * that wraps, duration formatting, and the tray hint, icon and balloon texts read from a task
 * list. The tray tests share the fixture's list, adding tasks with Add and moving the fake clock
 * with Tick, so each expectation reads the state left by the calls before it.
 */
#include <gtest/gtest.h>

#include "TaskListFixture.h"
#include "app/rules/StateRules.h"

namespace {

// The tick difference is taken in unsigned 32-bit arithmetic. In the wrap case, 1000 - (2^32 -
// 4000) is 5000 modulo 2^32, exactly 5 s and so idle. With now at 999 it is 4999 ms, not idle.
// 9999 s times 1000 still fits in 32 bits.
TEST(IdleRule, PausesAtExactlyTheLimitAndAcrossTheTickWrap) {
  struct {
    uint32_t now, lastInput;
    int32_t maxIdle;
    bool idle;
  } const cases[] = {
      {100000, 40000, 60, true},             // exactly 60 000 ms
      {99999, 40000, 60, false},             // one millisecond less
      {1000, 0xFFFFFFFFu - 3999u, 5, true},  // 5 000 ms across the wrap
      {999, 0xFFFFFFFFu - 3999u, 5, false},
      {5000, 5000, 5, false},
      {9999000, 0, 9999, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsIdle(c.now, c.lastInput, c.maxIdle), c.idle) << c.now << " " << c.lastInput;
}

// 51000 - 50000 is exactly 1000 ms, which does not act. Across the wrap, 500 - (2^32 - 401) gives
// 901 ms and 700 gives 1101 ms.
TEST(HotKeyGuard, ActsOnlyMoreThanASecondAfterThePreviousPress) {
  EXPECT_FALSE(HotKeyPressActs(51000, 50000));
  EXPECT_TRUE(HotKeyPressActs(51001, 50000));
  EXPECT_FALSE(HotKeyPressActs(500, 0xFFFFFFFFu - 400u));  // 901 ms across the wrap
  EXPECT_TRUE(HotKeyPressActs(700, 0xFFFFFFFFu - 400u));
}

// Hours keep counting past 24 and are not padded, while minutes and seconds always take two
// digits.
TEST(Durations, HoursAreNotWrappedAtADay) {
  EXPECT_EQ(FormatDuration(0), "0:00:00");
  EXPECT_EQ(FormatDuration(25 * 3600 + 3 * 60 + 7), "25:03:07");
  EXPECT_EQ(FormatDuration(123 * 3600 + 59), "123:00:59");
}

using Tray = TaskListFixture;

TEST_F(Tray, HintAndIconFollowTheMeasurement) {
  EXPECT_EQ(TrayHint(list), "Horalog [stopped]");
  EXPECT_EQ(TrayIconIndex(list), 0);
  CTask* task = Add("Weekly report");
  // 25 h of run work plus the 187 ticked seconds gives 90187 s, shown as 25:03:07. The icon index
  // is 2 while measuring, 1 while paused and 0 when stopped.
  task->RunWorkSeconds = 25 * 3600;
  list.StartMeasuring();
  Tick(187);
  EXPECT_EQ(TrayHint(list), "Horalog - \u2068Weekly report\u2069 [25:03:07]");
  EXPECT_EQ(TrayIconIndex(list), 2);
  list.PauseMeasuring();
  EXPECT_EQ(TrayIconIndex(list), 1);
  list.StopMeasuring();
  EXPECT_EQ(TrayIconIndex(list), 0);
}

TEST_F(Tray, BalloonShowsCurrentAndTotalTimes) {
  EXPECT_EQ(BalloonBody(nullptr), " - ");
  CTask* task = Add("Code review");
  task->StoredWorkSeconds = 3600;
  task->RunWorkSeconds = 60;
  task->CurrentWorkSeconds = 5;
  // Current adds the run and current seconds, 60 + 5 = 65 s. Total adds the stored seconds as
  // well, 3600 + 65 = 3665 s, shown as 1:01:05.
  EXPECT_EQ(BalloonBody(task),
            "Task name: \u2068Code review\u2069\nCurrent: 0:01:05\nTotal: 1:01:05");
}

TEST_F(Tray, HotKeyBalloonTellsWhatThePressDoes) {
  // No task at all: the press starts nothing, yet the balloon says "Task started".
  EXPECT_EQ(HotKeyBalloon(list).Title, "Task started");
  EXPECT_EQ(HotKeyBalloon(list).Body, " - ");

  CTask* task = Add("Mail");
  task->StoredWorkSeconds = 100;
  EXPECT_EQ(HotKeyBalloon(list).Title, "Task started");
  list.StartMeasuring();
  Tick(7);
  EXPECT_EQ(HotKeyBalloon(list).Title, "Task stopped");
  // A paused measurement still runs: the press stops it.
  list.PauseMeasuring();
  Tick(3);
  const CBalloonText paused = HotKeyBalloon(list);
  EXPECT_EQ(paused.Title, "Task stopped");
  // The 3 s ticked after the pause are not counted. Current stays at the 7 measured seconds, and
  // Total is 100 + 7 = 107 s, shown as 0:01:47.
  EXPECT_EQ(paused.Body, "Task name: \u2068Mail\u2069\nCurrent: 0:00:07\nTotal: 0:01:47");
}

}  // namespace
