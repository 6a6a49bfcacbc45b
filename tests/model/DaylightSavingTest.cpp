// Measuring and correcting time across the changes of the clocks, on a fake clock with the
// rules of Central European time in 2026: on 29 March 02:00 CET becomes 03:00 CEST (an hour
// skipped), on 25 October 03:00 CEST becomes 02:00 CET (an hour repeated). Intervals are
// compared as the moments they are: one that ends in the repeated hour is in the past, and
// the next one, started in the second pass, does not overlap it.
#include <vector>

#include "TaskListFixture.h"

namespace {

// Wall times by the zone's rules: which of two passes, which offset in a skipped hour.
TEST(TimeZoneRules, WallTimesTakeTheOffsetOfThePassTheyName) {
  FakeClockSource berlin(At(2026, 1, 1));
  BerlinRules(berlin);
  const CDateTime firstPass = CEST(2026, 10, 25, 2, 10);
  const CDateTime secondPass = CET(2026, 10, 25, 2, 10);
  const CDateTime other = At(2026, 10, 25, 2, 10).WithOffset(-5 * 3600);
  struct Case {
    const char* what;
    CDateTime wall;
    const CDateTime* hint;
    int32_t offset;
  };
  const std::vector<Case> cases = {
      {"winter", At(2026, 1, 5, 9), nullptr, 3600},
      {"summer", At(2026, 7, 5, 9), nullptr, 7200},
      {"the last second before the repeated hour", At(2026, 10, 25, 1, 59, 59), nullptr, 7200},
      {"the repeated hour without a hint: its first pass", At(2026, 10, 25, 2, 30), nullptr, 7200},
      {"the repeated hour, hint in the first pass", At(2026, 10, 25, 2, 30), &firstPass, 7200},
      {"the repeated hour, hint in the second pass", At(2026, 10, 25, 2, 30), &secondPass, 3600},
      {"the repeated hour, hint of another zone", At(2026, 10, 25, 2, 30), &other, 7200},
      {"after the repeated hour", At(2026, 10, 25, 3, 0), &firstPass, 3600},
      {"the skipped hour: the offset before it", At(2026, 3, 29, 2, 30), nullptr, 3600},
      {"after the skipped hour", At(2026, 3, 29, 3, 0), nullptr, 7200},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Zoned(berlin, c.wall, c.hint).UtcOffset, c.offset) << c.what;
  // An end after a start: the pass that comes after it, where the one taken does not.
  const struct {
    const char* what;
    CDateTime wall, start;
    const CDateTime* hint;
    int32_t offset;
  } ends[] = {
      {"after a start in the first pass, earlier on the clock", At(2026, 10, 25, 2, 10),
       CEST(2026, 10, 25, 2, 50), nullptr, 3600},
      {"after a start in the first pass, later on the clock", At(2026, 10, 25, 2, 55),
       CEST(2026, 10, 25, 2, 50), nullptr, 7200},
      {"after a start in the second pass", At(2026, 10, 25, 2, 30), CET(2026, 10, 25, 2, 5),
       nullptr, 3600},
      {"kept in the second pass by its hint", At(2026, 10, 25, 2, 55), CEST(2026, 10, 25, 2, 50),
       &secondPass, 3600},
      {"before the start in either pass", At(2026, 10, 25, 2, 10), CET(2026, 10, 25, 2, 50),
       nullptr, 7200},
      {"outside the repeated hour", At(2026, 10, 25, 1, 10), CEST(2026, 10, 25, 2, 50), nullptr,
       7200},
  };
  for (const auto& c : ends)
    EXPECT_EQ(ZonedAfter(berlin, c.wall, c.start, c.hint).UtcOffset, c.offset) << c.what;
  // The moment back to the wall time: the second before the change and the second of it.
  EXPECT_EQ(LocalAt(berlin, At(2026, 10, 25, 0, 59, 59).ToSeconds()),
            CEST(2026, 10, 25, 2, 59, 59));
  EXPECT_EQ(LocalAt(berlin, At(2026, 10, 25, 1).ToSeconds()), CET(2026, 10, 25, 2));
  EXPECT_EQ(LocalAt(berlin, At(2026, 3, 29, 1).ToSeconds()), CEST(2026, 3, 29, 3));
}

struct DaylightSaving : TaskListFixture {
  CTask* task = nullptr;

  void SetUp() override {
    TaskListFixture::SetUp();
    BerlinRules(source);
    task = Add("a");
  }
  // Starts the program at a moment given in UTC (a wall time may name two).
  void StartAtUtc(const CDateTime& utc) {
    source.SetNowUtc(utc.ToSeconds());
    clock.Refresh();
    list.RunEfficiency.Reset();
    list.DayEfficiency.Reset();
    list.Measurement = CMeasurement(clock);
  }
  void Step(int seconds) {
    source.Advance(static_cast<uint32_t>(seconds) * 1000u);
    list.Redraw();
  }
  // Measures for that many seconds from now.
  void Measure(int seconds) {
    list.StartMeasuring();
    Step(seconds);
    list.StopMeasuring();
  }
  CSpan SpanAt(size_t index) const { return SpanOf(task->Counts.at(index)); }
};

// The finding: 152 seconds from 02:58 CEST end at 02:00:32 CET; the next interval, at 02:01
// CET, comes after it; the first is no longer "in the future" and can be edited.
TEST_F(DaylightSaving, IntervalAcrossTheFallBackEndsInTheSecondPassOfTheHour) {
  StartAtUtc(At(2026, 10, 25, 0, 58));
  EXPECT_EQ(clock.Now(), CEST(2026, 10, 25, 2, 58));
  Measure(152);
  EXPECT_EQ(clock.Now(), CET(2026, 10, 25, 2, 0, 32));
  ASSERT_EQ(task->Counts.size(), 1u);
  EXPECT_EQ(task->Counts[0].Start, CEST(2026, 10, 25, 2, 58));
  EXPECT_EQ(task->Counts[0].Time, 152);
  EXPECT_EQ(SpanAt(0).End, clock.Now().UtcSeconds());

  Step(28);  // 02:01 CET
  Measure(60);
  ASSERT_EQ(task->Counts.size(), 2u);
  EXPECT_EQ(task->Counts[1].Start, CET(2026, 10, 25, 2, 1));
  EXPECT_FALSE(Overlaps(SpanAt(0), SpanAt(1)));
  EXPECT_LT(SpanAt(0).End, SpanAt(1).Start);

  // The first interval, edited while the clock reads 02:02 CET, with its end as the history
  // shows it (02:00:32, second pass) kept or moved within the repeated hour.
  const struct {
    const char* what;
    CDateTime start, end;
    EIntervalRefusal expected;
  } cases[] = {
      {"unchanged", CEST(2026, 10, 25, 2, 58), CET(2026, 10, 25, 2, 0, 32),
       EIntervalRefusal::Allowed},
      {"ended later, up to the next", CEST(2026, 10, 25, 2, 58), CET(2026, 10, 25, 2, 1),
       EIntervalRefusal::Allowed},
      {"ended into the next", CEST(2026, 10, 25, 2, 58), CET(2026, 10, 25, 2, 1, 30),
       EIntervalRefusal::Overlap},
      {"ended after now", CEST(2026, 10, 25, 2, 58), CET(2026, 10, 25, 2, 30),
       EIntervalRefusal::InTheFuture},
      {"ended in the first pass, before its start", CEST(2026, 10, 25, 2, 58),
       CEST(2026, 10, 25, 2, 0, 32), EIntervalRefusal::EmptyOrReversed},
  };
  for (const auto& c : cases) {
    const std::vector<CCount> before = task->Counts;
    EXPECT_EQ(list.ChangeInterval(*task, 0, c.start, c.end), c.expected) << c.what;
    if (c.expected == EIntervalRefusal::Allowed) {
      EXPECT_EQ(task->Counts[0].Time, c.end.UtcSeconds() - c.start.UtcSeconds()) << c.what;
    }
    task->Counts = before;
  }
  // Split in the second pass of the hour: the second part starts there.
  ASSERT_EQ(list.SplitInterval(*task, 0, CET(2026, 10, 25, 2, 0, 2)), EIntervalRefusal::Allowed);
  EXPECT_EQ(task->Counts[0].Time, 122);
  EXPECT_EQ(task->Counts[1].Start, CET(2026, 10, 25, 2, 0, 2));
  EXPECT_EQ(task->Counts[1].Time, 30);
}

// Work added by hand in the repeated hour: each pass is its own hour, the second one is not
// "in the future" while the clock is past it, and the intervals stay in the order of time.
TEST_F(DaylightSaving, AddedWorkInTheRepeatedHourKeepsItsPass) {
  StartAtUtc(At(2026, 10, 25, 1, 40));  // 02:40 CET, the second pass
  const struct {
    const char* what;
    CDateTime start, end;
    EIntervalRefusal expected;
  } cases[] = {
      {"the first pass's half hour", CEST(2026, 10, 25, 2, 0), CEST(2026, 10, 25, 2, 30),
       EIntervalRefusal::Allowed},
      {"the second pass's quarter", CET(2026, 10, 25, 2, 0), CET(2026, 10, 25, 2, 15),
       EIntervalRefusal::Allowed},
      {"over the first one again", CEST(2026, 10, 25, 2, 20), CEST(2026, 10, 25, 2, 40),
       EIntervalRefusal::Overlap},
      {"up to now in the second pass", CET(2026, 10, 25, 2, 15), CET(2026, 10, 25, 2, 40),
       EIntervalRefusal::Allowed},
      {"past now in the second pass", CET(2026, 10, 25, 2, 40), CET(2026, 10, 25, 2, 50),
       EIntervalRefusal::InTheFuture},
  };
  for (const auto& c : cases)
    EXPECT_EQ(list.AddInterval(*task, c.start, c.end), c.expected) << c.what;
  ASSERT_EQ(task->Counts.size(), 3u);
  EXPECT_EQ(task->Counts[0].Start, CEST(2026, 10, 25, 2, 0));
  EXPECT_EQ(task->Counts[1].Start, CET(2026, 10, 25, 2, 0));
  EXPECT_EQ(task->Counts[2].Start, CET(2026, 10, 25, 2, 15));
  EXPECT_EQ(task->StoredWorkSeconds, 1800u + 900u + 1500u);
}

// Across the spring change an interval lasts the seconds that passed, not the wall clock's
// difference: 01:58 CET to 03:00:32 CEST is 152 seconds.
TEST_F(DaylightSaving, IntervalAcrossSpringForwardCountsTheSecondsThatPassed) {
  StartAtUtc(At(2026, 3, 29, 0, 58));
  EXPECT_EQ(clock.Now(), CET(2026, 3, 29, 1, 58));
  Measure(152);
  EXPECT_EQ(clock.Now(), CEST(2026, 3, 29, 3, 0, 32));
  ASSERT_EQ(task->Counts.size(), 1u);
  EXPECT_EQ(task->Counts[0].Time, 152);
  Step(28);
  Measure(60);  // from 03:01 CEST
  ASSERT_EQ(task->Counts.size(), 2u);
  EXPECT_FALSE(Overlaps(SpanAt(0), SpanAt(1)));

  // A new end as the history gives it: 03:00:50 CEST is 170 seconds after the start.
  ASSERT_EQ(list.ChangeIntervalEnd(*task, 0, CEST(2026, 3, 29, 3, 0, 50)),
            EIntervalRefusal::Allowed);
  EXPECT_EQ(task->Counts[0].Time, 170);
  EXPECT_EQ(list.ChangeIntervalEnd(*task, 0, CEST(2026, 3, 29, 3, 1, 10)),
            EIntervalRefusal::Overlap);
  // A new start half an hour earlier, 01:28 CET, adds half an hour.
  ASSERT_EQ(list.ChangeIntervalStart(*task, 0, CET(2026, 3, 29, 1, 28)), EIntervalRefusal::Allowed);
  EXPECT_EQ(task->Counts[0].Time, 1800 + 170);
  // Work added over the change: 00:30 CET to 03:20 CEST is an hour and fifty minutes.
  ASSERT_EQ(list.DeleteInterval(*task, 0), EIntervalRefusal::Allowed);
  ASSERT_EQ(list.DeleteInterval(*task, 0), EIntervalRefusal::Allowed);
  Step(3600);
  ASSERT_EQ(list.AddInterval(*task, CET(2026, 3, 29, 0, 30), CEST(2026, 3, 29, 3, 20)),
            EIntervalRefusal::Allowed);
  ASSERT_EQ(task->Counts.size(), 1u);
  EXPECT_EQ(task->Counts[0].Time, 6600);
  EXPECT_EQ(task->Counts[0].WorkTime, 6600);
}

// A day of 25 hours and one of 23: work added over them is cut at their local midnights.
TEST_F(DaylightSaving, AddedWorkIsCutAtTheLocalMidnightsOfLongAndShortDays) {
  StartAtUtc(At(2026, 11, 1, 12));
  ASSERT_EQ(list.AddInterval(*task, CEST(2026, 10, 24, 23), CET(2026, 10, 26, 1)),
            EIntervalRefusal::Allowed);
  ASSERT_EQ(task->Counts.size(), 3u);
  EXPECT_EQ(task->Counts[0].Start, CEST(2026, 10, 24, 23));
  EXPECT_EQ(task->Counts[0].Time, 3600);
  EXPECT_EQ(task->Counts[1].Start, CEST(2026, 10, 25, 0));
  EXPECT_EQ(task->Counts[1].Time, 25 * 3600);
  EXPECT_EQ(task->Counts[2].Start, CET(2026, 10, 26, 0));
  EXPECT_EQ(task->Counts[2].Time, 3600);

  const std::vector<CCount> pieces =
      PiecesByDay(SpanOf(CET(2026, 3, 28, 23), CEST(2026, 3, 30, 1)), clock.Zone());
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[1].Start, CET(2026, 3, 29, 0));
  EXPECT_EQ(pieces[1].Time, 23 * 3600);
}

// The running measurement, begun earlier from the second pass of the repeated hour, reaches
// back into the first; its end is now, which the closed intervals are compared with.
TEST_F(DaylightSaving, RunningMeasurementBegunEarlierAcrossTheFallBack) {
  StartAtUtc(At(2026, 10, 25, 0, 30));  // 02:30 CEST
  Measure(600);                         // to 02:40 CEST
  Step(1500);                           // 02:05 CET
  list.StartMeasuring();
  Step(300);  // 02:10 CET
  EXPECT_EQ(list.BeginEarlier(15), EIntervalRefusal::Allowed);
  EXPECT_EQ(list.Measurement.StartTime, CEST(2026, 10, 25, 2, 50));
  EXPECT_EQ(list.BeginEarlier(11), EIntervalRefusal::Overlap);  // back to 02:39 CEST
  // The closed interval's end may move up to the running one's start, not into it.
  EXPECT_EQ(list.ChangeIntervalEnd(*task, 0, CEST(2026, 10, 25, 2, 50)), EIntervalRefusal::Allowed);
  EXPECT_EQ(list.ChangeIntervalEnd(*task, 0, CEST(2026, 10, 25, 2, 51)), EIntervalRefusal::Overlap);
  list.StopMeasuring();
  ASSERT_EQ(task->Counts.size(), 2u);
  EXPECT_EQ(task->Counts[1].Time, 1200);
}

}  // namespace
