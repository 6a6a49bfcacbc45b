#include <gtest/gtest.h>

#include "EfficiencyCounter.h"
#include "FakeClock.h"
#include "Measurement.h"

namespace {

struct MeasurementFixture : ::testing::Test {
  FakeClockSource source{At(2026, 3, 10, 9, 0, 0)};
  CClock clock{source};
  CMeasurement m{clock};

  void Step(uint32_t ms) {
    source.Advance(ms);
    clock.Refresh();
  }
};

TEST_F(MeasurementFixture, ElapsedSecondsSurviveTheTickWrap) {
  source.SetTick(0xFFFFFFFFu - 4095u);  // 4096 ms before the wrap
  clock.Refresh();
  m.Start();
  Step(4096 + 4000);
  m.Update();
  EXPECT_EQ(clock.Tick(), 4000u);
  EXPECT_EQ(m.ElapsedSeconds, 8u);
}

TEST_F(MeasurementFixture, ShortStopBooksZeroSeconds) {
  clock.Refresh();
  m.Start();
  Step(999);
  m.Update();
  m.Stop();
  EXPECT_FALSE(m.Running);
  EXPECT_EQ(m.ElapsedSeconds, 0u);
  EXPECT_EQ(m.WorkSeconds(), 0u);
}

TEST_F(MeasurementFixture, EachPauseIsTruncatedByItself) {
  clock.Refresh();
  m.Start();
  for (int i = 0; i < 3; ++i) {
    Step(500);
    m.Pause();
    Step(1500);
    m.Resume();
  }
  m.Update();
  EXPECT_EQ(m.PausedSeconds, 3u);  // not 4
  EXPECT_EQ(m.ElapsedSeconds, 6u);
  EXPECT_EQ(m.WorkSeconds(), 3u);
}

TEST_F(MeasurementFixture, RepeatedCallsInTheSameStateChangeNothing) {
  clock.Refresh();
  m.Start();
  const uint32_t startTick = m.StartTick;
  const CDateTime startTime = m.StartTime;
  Step(2000);
  m.Start();
  EXPECT_EQ(m.StartTick, startTick);
  EXPECT_EQ(m.StartTime, startTime);
  m.Pause();
  const uint32_t pauseTick = m.PauseTick;
  Step(2000);
  m.Pause();
  EXPECT_EQ(m.PauseTick, pauseTick);
  m.Resume();
  m.Resume();
  EXPECT_EQ(m.PausedSeconds, 2u);
  m.Stop();
  m.Stop();
  EXPECT_FALSE(m.Running);
}

TEST_F(MeasurementFixture, StopWhilePausedCountsThePauseUpToTheSnapshot) {
  clock.Refresh();
  m.Start();
  Step(10000);
  m.Pause();
  Step(5000);
  m.Update();
  EXPECT_EQ(m.CurrentPauseSeconds, 5u);
  Step(3000);  // the snapshot moves on before the stop
  m.Stop();
  EXPECT_EQ(m.PausedSeconds, 8u);
  EXPECT_EQ(m.CurrentPauseSeconds, 0u);
  // ElapsedSeconds stays at the last update: the work can never go negative here
  // because the caller always updates right after each refresh.
  EXPECT_EQ(m.ElapsedSeconds, 15u);
}

TEST_F(MeasurementFixture, UpdateWhileStoppedOnlyClearsTheCurrentPause) {
  clock.Refresh();
  m.Start();
  Step(4000);
  m.Pause();
  Step(2000);
  m.Update();
  m.Stop();
  Step(10000);
  m.Update();
  EXPECT_EQ(m.CurrentPauseSeconds, 0u);
  EXPECT_EQ(m.ElapsedSeconds, 6u);
  EXPECT_EQ(m.PausedSeconds, 2u);
}

struct CounterCase {
  const char* name;
  uint32_t elapsedMs;
  uint32_t workMs;  // measured without pause from the counter's start
  uint32_t percent;
};

class CounterPercent : public MeasurementFixture, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(CounterPercent, IsWorkOverElapsedTruncated) {
  const CounterCase& c = GetParam();
  clock.Refresh();
  CEfficiencyCounter counter(clock);
  m.Start();
  Step(c.workMs);
  m.Update();
  m.Stop();
  counter.Accumulate(m);
  Step(c.elapsedMs - c.workMs);
  counter.Update(m);
  EXPECT_EQ(counter.Percent, c.percent);
}

INSTANTIATE_TEST_SUITE_P(Cases, CounterPercent,
                         ::testing::Values(CounterCase{"FirstSecond", 999, 999, 0},
                                           CounterCase{"HalfAnHour", 3600000, 1800000, 50},
                                           CounterCase{"AllWork", 7000, 7000, 100},
                                           CounterCase{"Truncates", 3000, 2000, 66}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MeasurementFixture, CounterShowsTheRunningMeasurementAsCurrentSeconds) {
  clock.Refresh();
  CEfficiencyCounter counter(clock);
  m.Start();
  Step(10000);
  m.Pause();
  Step(4000);
  m.Update();
  counter.Update(m);
  EXPECT_EQ(counter.CurrentWorkSeconds, 10u);
  EXPECT_EQ(counter.CurrentPauseSeconds, 4u);
  EXPECT_EQ(counter.TotalTime(), 14u);
  m.Stop();
  counter.Update(m);  // nothing runs: current seconds vanish, the sums stay
  EXPECT_EQ(counter.CurrentWorkSeconds, 0u);
  EXPECT_EQ(counter.CurrentPauseSeconds, 0u);
  EXPECT_EQ(counter.WorkSeconds, 0u);
  counter.Accumulate(m);
  EXPECT_EQ(counter.WorkSeconds, 10u);
  EXPECT_EQ(counter.PauseSeconds, 4u);
}

}  // namespace
