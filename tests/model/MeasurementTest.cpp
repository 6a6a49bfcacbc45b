#include <gtest/gtest.h>

#include "FakeClock.h"
#include "TaskListFixture.h"
#include "model/EfficiencyCounter.h"
#include "model/Measurement.h"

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

class CounterPercent : public MeasurementFixture,
                       public ::testing::WithParamInterface<CounterCase> {};

TEST_P(CounterPercent, IsWorkOverRunTimeTruncated) {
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

TEST(EfficiencyPercent, IsTheShareOfWorkInTheRunTimeAtMostAll) {
  struct {
    uint32_t work, run, percent;
  } const cases[] = {
      {0, 0, 0},
      {5, 0, 0},
      {2, 3, 66},
      {900, 900, 100},
      {1200, 300, 100},               // work counted for two tasks at once
      {50'000'000, 100'000'000, 50},  // more than 32 bits in between
      {0xFFFFFFFFu, 0xFFFFFFFFu, 100},
  };
  for (const auto& c : cases)
    EXPECT_EQ(EfficiencyPercent(c.work, c.run), c.percent) << c.work << " of " << c.run;
}

// The day's counter after a start later the same day: the earlier runs' time and work count.
TEST_F(MeasurementFixture, CounterPercentCountsTheCarriedRunTime) {
  clock.Refresh();
  CEfficiencyCounter day(clock);
  day.CarriedSeconds = 900;
  day.WorkSeconds = 600;
  Step(300000);
  day.Update(m);
  EXPECT_EQ(day.Percent, 50u);  // 600 of 1200, not of the 300 of this run
}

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

TEST(SpanSeconds, CountsTheClocksSecondsWithinASecondOfTheTick) {
  struct {
    uint32_t milliseconds;
    int64_t wallSeconds;
    uint32_t seconds;
  } const cases[] = {
      {5530, 5, 5},      // the clock's second ends after the span
      {5530, 6, 6},      // ... or inside it
      {5530, 7, 6},      // the clock set forward in between: at most one more
      {5530, 3605, 6},   // to summer time
      {5530, 4, 5},      // the clock set back: at least the tick's whole seconds
      {5530, -3595, 5},  // from summer time
      {5000, 6, 5},      // no fraction: nothing more
      {999, 0, 0},
      {999, 1, 1},
      {0, 0, 0},
      {0, 1, 0},
      {0xFFFFFFFFu, 4294968, 4294968},  // the longest span the tick measures
  };
  for (const auto& c : cases)
    EXPECT_EQ(SpanSeconds(c.milliseconds, c.wallSeconds), c.seconds)
        << c.milliseconds << " ms, " << c.wallSeconds << " s";
}

// The list with the state timer's tick about once a second (the parameter: the milliseconds
// from one tick to the next; a timer of the desktop may fire a little early or late), and the
// user's starts and stops at moments between two ticks.
struct Stops : TaskListFixture, ::testing::WithParamInterface<uint32_t> {
  uint32_t SinceTick = 0;  // ms since the last tick
  // Lets the milliseconds pass, with the ticks that fall due in them.
  void Pass(uint32_t ms) {
    const uint32_t every = GetParam();
    while (SinceTick + ms >= every) {
      const uint32_t step = every - SinceTick;
      source.Advance(step);
      ms -= step;
      SinceTick = 0;
      list.Redraw();
    }
    source.Advance(ms);
    SinceTick += ms;
  }
  static int64_t Sum(const CTask& task, int32_t CCount::*field) {
    int64_t sum = 0;
    for (const CCount& count : task.Counts) sum += count.*field;
    return sum;
  }
};

// Twenty intervals of 5.53 s, each started and stopped between two ticks: a stop books the
// seconds up to its moment and no fraction is lost on the way, so they hold 110 s of the
// 110.6 s measured, not 100. The day's record and the run's counter hold the same work, and
// no interval reaches into the next one.
TEST_P(Stops, TwentyIntervalsOfFiveAndAHalfSecondsHoldTheirWholeSeconds) {
  CTask* task = Add("Report");
  Pass(300);
  for (int i = 0; i < 20; ++i) {
    list.StartMeasuring();
    Pass(5530);
    list.StopMeasuring();
    Pass(2370);
  }
  ASSERT_EQ(task->Counts.size(), 20u);
  const int64_t work = Sum(*task, &CCount::WorkTime);
  EXPECT_GE(work, 110);
  EXPECT_LE(work, 111);
  EXPECT_EQ(Sum(*task, &CCount::Time), work);  // no pause in them
  EXPECT_EQ(task->RunWorkSeconds, work);
  EXPECT_EQ(list.DayEfficiency.TotalWorkTime(), work);
  EXPECT_EQ(list.RunEfficiency.TotalWorkTime(), work);
  EXPECT_GE(list.DayEfficiency.TotalTime(), work);
  for (size_t i = 0; i + 1 < task->Counts.size(); ++i) {
    const CCount& count = task->Counts[i];
    EXPECT_LE(count.Start.ToSeconds() + count.Time, task->Counts[i + 1].Start.ToSeconds()) << i;
    EXPECT_GE(count.Time, 5);
    EXPECT_LE(count.Time, 6);
  }
}

// Back to back, two tasks taking turns at moments between the ticks: no second is counted
// twice and none is lost; together the intervals hold the clock's seconds from the first start
// to the last stop. An idle pause inside one stays whole seconds of its own.
TEST_P(Stops, IntervalsBackToBackHoldTheClocksSecondsOnce) {
  CTask* report = Add("Report");
  CTask* mail = Add("Mail");
  Pass(450);
  const int64_t first = clock.Now().ToSeconds();
  list.StartMeasuring();
  for (int i = 0; i < 20; ++i) {
    Pass(2250);
    if (i == 7) {
      list.PauseMeasuring();
      Pass(3500);
      list.ResumeMeasuring();
    }
    Pass(3280);
    const uint32_t other = list.GetRowTask(0)->Active ? 1 : 0;
    list.SelectRow(other);  // books the interval and selects the other task
    list.StartMeasuring();
  }
  list.StopMeasuring();
  const int64_t last = clock.Now().ToSeconds();
  const int64_t time = Sum(*report, &CCount::Time) + Sum(*mail, &CCount::Time);
  const int64_t work = Sum(*report, &CCount::WorkTime) + Sum(*mail, &CCount::WorkTime);
  EXPECT_EQ(time, last - first);
  // The pause runs from one tick to another, as the state timer saw it, in whole seconds.
  const int64_t pause = time - work;
  EXPECT_GE(pause, 2);
  EXPECT_LE(pause, 4);
  EXPECT_EQ(list.DayEfficiency.TotalWorkTime(), work);
  EXPECT_EQ(list.DayEfficiency.TotalPauseTime(), pause);
  EXPECT_EQ(report->RunWorkSeconds + mail->RunWorkSeconds, work);
}

INSTANTIATE_TEST_SUITE_P(TickEvery, Stops, ::testing::Values(1000u, 950u, 990u, 1010u, 1050u),
                         [](const auto& info) { return std::to_string(info.param) + "ms"; });

}  // namespace
