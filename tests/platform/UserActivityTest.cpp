// Idle time and screen-saver state read from a real X server.
#include <gtest/gtest.h>

#include <QProcessEnvironment>
#include <QTest>

#include "TestSupport.h"
#include "platform/UserActivity.h"
#include "platform/clock/SystemClock.h"

namespace {

// Each helper builds a fresh source, so every reading asks the X server anew.
std::optional<uint32_t> LastInputTick() { return CreateUserActivity()->Read().LastInputTick; }
bool ScreenSaverRunning() { return CreateUserActivity()->Read().ScreenSaverRunning; }

uint32_t IdleMs() {
  const auto last = LastInputTick();
  EXPECT_TRUE(last.has_value());
  // Unsigned subtraction gives the right distance even when the tick count wraps; a missing
  // reading is counted from tick 0 after the expectation has failed.
  return SystemTickCount() - last.value_or(0);
}

TEST(UserActivityTest, IdleGrowsWhileNothingHappensAndDropsOnInput) {
  ASSERT_TRUE(RunTool("xdotool", {"mousemove", "10", "10"}));
  const auto lastInput = LastInputTick();
  ASSERT_TRUE(lastInput);
  const uint32_t idleAtStart = IdleMs();
  EXPECT_LT(idleAtStart, 1000u);

  QTest::qWait(1500);
  const uint32_t idleLater = IdleMs();
  // After the 1500 ms wait, idle must have grown by at least 1400 ms, leaving 100 ms for timing
  // error.
  EXPECT_GE(idleLater, idleAtStart + 1400);
  EXPECT_LT(idleLater, idleAtStart + 4000);
  // Without input the reading keeps naming the same moment.
  EXPECT_LE(static_cast<int32_t>(*LastInputTick() - *lastInput), 50);
  EXPECT_GE(static_cast<int32_t>(*LastInputTick() - *lastInput), -50);

  ASSERT_TRUE(RunTool("xdotool", {"mousemove", "20", "20"}));
  EXPECT_LT(IdleMs(), 1000u);
  // The second move's tick lies at least 1400 ms past the first, since the 1500 ms wait came
  // between them.
  EXPECT_GE(static_cast<int32_t>(*LastInputTick() - *lastInput), 1400);
}

TEST(UserActivityTest, ScreenSaverFollowsActivateAndReset) {
  EXPECT_FALSE(ScreenSaverRunning());
  ASSERT_TRUE(RunTool("xset", {"s", "activate"}));
  // The saver's state is polled for up to 10 s after each xset call.
  EXPECT_TRUE(QTest::qWaitFor([] { return ScreenSaverRunning(); }, 10000));
  ASSERT_TRUE(RunTool("xset", {"s", "reset"}));
  EXPECT_TRUE(QTest::qWaitFor([] { return !ScreenSaverRunning(); }, 10000));
  // A saver switched off is not running either.
  ASSERT_TRUE(RunTool("xset", {"s", "off"}));
  EXPECT_FALSE(ScreenSaverRunning());
}

TEST(UserActivityTest, WithoutAnXServerTheQueriesSayTheyCannotTell) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // The offscreen platform runs the probe with no X server behind it; the probe prints one line
  // per query.
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  CProbe probe({"window-system"}, ProbePath(), environment);
  ASSERT_TRUE(probe.WaitForExit());
  EXPECT_EQ(probe.Lines(), QStringList({"hotkey refused", "input none", "saver off"}));
}

}  // namespace
