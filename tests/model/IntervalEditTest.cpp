// The decisions behind corrections of measured time, case by case: where an interval may
// lie, how its work follows a new start or end or a split, how added work divides into days,
// how a day's record takes seconds in and out, and how far a measurement may begin earlier.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "FakeClock.h"
#include "model/IntervalEdit.h"

namespace {

CSpan Span(const CDateTime& start, const CDateTime& end) { return SpanOf(start, end); }

const CDateTime Now = At(2026, 3, 10, 12, 0, 0);
// The zone passed to every zone-dependent call here; the PiecesByDay cases expect its midnights to
// fall on the At() midnights.
const CFixedZone Utc;

// One row of the placement table: a description printed on failure, the span to place, and the
// refusal CheckPlacement is expected to return.
struct PlacementCase {
  const char* what;
  CSpan span;
  EIntervalRefusal expected;
};

void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.what; }

class Placement : public ::testing::TestWithParam<PlacementCase> {};

// Spans behave as half-open: "touching both ends" shares 11:00 with the running span and is
// allowed, while "one second into another" ends at 9:00:01 and is refused.
TEST_P(Placement, RefusesEmptyFutureOverlappingAndArchived) {
  // The task's other intervals: yesterday 9:00-10:00, and one running since 11:00.
  const std::vector<CSpan> others = {Span(At(2026, 3, 9, 9), At(2026, 3, 9, 10)),
                                     Span(At(2026, 3, 10, 11), Now)};
  // The running span ends at Now, so any span still open past noon would meet both the InTheFuture
  // and the Overlap rules.
  EXPECT_EQ(CheckPlacement(GetParam().span, others, Now, Utc), GetParam().expected)
      << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Placement,
    ::testing::Values(
        PlacementCase{"free", Span(At(2026, 3, 9, 10), At(2026, 3, 9, 11)),
                      EIntervalRefusal::Allowed},
        PlacementCase{"touching both ends", Span(At(2026, 3, 10, 10), At(2026, 3, 10, 11)),
                      EIntervalRefusal::Allowed},
        PlacementCase{"empty", Span(At(2026, 3, 9, 11), At(2026, 3, 9, 11)),
                      EIntervalRefusal::EmptyOrReversed},
        PlacementCase{"reversed", Span(At(2026, 3, 9, 12), At(2026, 3, 9, 11)),
                      EIntervalRefusal::EmptyOrReversed},
        PlacementCase{"a second past now", Span(At(2026, 3, 10, 8), At(2026, 3, 10, 12, 0, 1)),
                      EIntervalRefusal::InTheFuture},
        PlacementCase{"one second into another", Span(At(2026, 3, 9, 8), At(2026, 3, 9, 9, 0, 1)),
                      EIntervalRefusal::Overlap},
        PlacementCase{"around another", Span(At(2026, 3, 9, 8), At(2026, 3, 9, 11)),
                      EIntervalRefusal::Overlap},
        PlacementCase{"into the running one", Span(At(2026, 3, 10, 10), At(2026, 3, 10, 11, 30)),
                      EIntervalRefusal::Overlap},
        PlacementCase{"across midnight", Span(At(2026, 3, 8, 23), At(2026, 3, 9, 1)),
                      EIntervalRefusal::Allowed},
        // Records two years old go to the archive (730.5 days): 730 days back at noon is too old.
        PlacementCase{"day in the archive", Span(At(2024, 3, 10, 9), At(2024, 3, 10, 10)),
                      EIntervalRefusal::ArchivedDay},
        PlacementCase{"729 days back", Span(At(2024, 3, 11, 9), At(2024, 3, 11, 10)),
                      EIntervalRefusal::Allowed}));

// One reshaping row: the span the 9:00 to 10:00 count is moved to, and the Time and WorkTime
// expected afterwards.
struct ReshapeCase {
  const char* what;
  CSpan to;
  int32_t time;
  int32_t work;
};

void PrintTo(const ReshapeCase& c, std::ostream* out) { *out << c.what; }

class Reshape : public ::testing::TestWithParam<ReshapeCase> {};

// The worked numbers come from a count of 3600 s time and 2400 s work. Cut to 1800 s, it keeps
// 1800 × 2400 / 3600 = 1200 s of work. Grown to 7200 s, the extra 3600 s count as work, giving
// 2400 + 3600 = 6000. Kept to one second, 2400 / 3600 rounds down to 0.
TEST_P(Reshape, CutTimeTakesItsShareAndAddedTimeIsWork) {
  // 9:00-10:00 with 20 minutes of pause: work is two thirds of the wall time.
  const CCount count{At(2026, 3, 9, 9), 3600, 2400, true};
  // Reshaped takes the old count, the new span and the zone, and returns a new count.
  const CCount changed = Reshaped(count, GetParam().to, Utc);
  EXPECT_EQ(changed.Start, CDateTime::FromSeconds(GetParam().to.Start)) << GetParam().what;
  EXPECT_EQ(changed.Time, GetParam().time) << GetParam().what;
  EXPECT_EQ(changed.WorkTime, GetParam().work) << GetParam().what;
  // The count was built with ThisRun set, and the flag has to survive the reshape.
  EXPECT_TRUE(changed.ThisRun);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Reshape,
    ::testing::Values(
        ReshapeCase{"end half an hour earlier", Span(At(2026, 3, 9, 9), At(2026, 3, 9, 9, 30)),
                    1800, 1200},
        ReshapeCase{"start half an hour later", Span(At(2026, 3, 9, 9, 30), At(2026, 3, 9, 10)),
                    1800, 1200},
        ReshapeCase{"end an hour later", Span(At(2026, 3, 9, 9), At(2026, 3, 9, 11)), 7200, 6000},
        ReshapeCase{"start an hour earlier", Span(At(2026, 3, 9, 8), At(2026, 3, 9, 10)), 7200,
                    6000},
        ReshapeCase{"one second kept", Span(At(2026, 3, 9, 9), At(2026, 3, 9, 9, 0, 1)), 1, 0},
        ReshapeCase{"unchanged", Span(At(2026, 3, 9, 9), At(2026, 3, 9, 10)), 3600, 2400}));

// With a Time of 0 there is no share to scale by, so the whole 600 s of the new span is booked as
// work.
TEST(Reshape, IntervalOfNoTimeGainsOnlyWork) {
  const CCount changed = Reshaped(CCount{At(2026, 3, 9, 9), 0, 0},
                                  Span(At(2026, 3, 9, 9), At(2026, 3, 9, 9, 10)), Utc);
  EXPECT_EQ(changed.Time, 600);
  EXPECT_EQ(changed.WorkTime, 600);
}

struct SplitCase {
  CDateTime at;
  int32_t firstTime, firstWork, secondTime, secondWork;
};

class Split : public ::testing::TestWithParam<SplitCase> {};

TEST_P(Split, DividesWorkAndPauseByWallTime) {
  // The work of 2401 s does not divide evenly. The first part takes the rounded-down share and the
  // second takes the rest. At midnight that gives 1200 and 1201. At 23:30:01 it gives 0 and 2401.
  // At 00:29:59, 3599 × 2401 / 3600 = 2400.3 becomes 2400, leaving the one-second second part 1 s
  // of work.
  const CCount count{At(2026, 3, 9, 23, 30), 3600, 2401};  // crosses midnight, odd work
  // SplitAt takes the split moment in seconds and returns the two parts as a pair.
  const auto [first, second] = SplitAt(count, GetParam().at.UtcSeconds(), Utc);
  EXPECT_EQ(first.Start, count.Start);
  EXPECT_EQ(second.Start, GetParam().at);
  EXPECT_EQ(first.Time, GetParam().firstTime);
  EXPECT_EQ(first.WorkTime, GetParam().firstWork);
  EXPECT_EQ(second.Time, GetParam().secondTime);
  EXPECT_EQ(second.WorkTime, GetParam().secondWork);
  // Work is neither lost nor gained by rounding, and a part never holds more work than it has
  // time.
  EXPECT_EQ(first.WorkTime + second.WorkTime, count.WorkTime);
  EXPECT_LE(second.WorkTime, second.Time);
}

INSTANTIATE_TEST_SUITE_P(Cases, Split,
                         ::testing::Values(SplitCase{At(2026, 3, 10, 0, 0), 1800, 1200, 1800, 1201},
                                           SplitCase{At(2026, 3, 9, 23, 30, 1), 1, 0, 3599, 2401},
                                           SplitCase{At(2026, 3, 10, 0, 29, 59), 3599, 2400, 1,
                                                     1}));

// What the data file held on an interval that the program does not read stays with it when
// it is changed, and with the first part only when it is split, so that it is never doubled.
TEST(KeptContent, StaysWithAChangedIntervalAndTheFirstPartOfASplit) {
  // The test compares shared pointers, so it checks that the same object is carried over, not that
  // an equal copy exists.
  const auto kept = std::make_shared<const CKept>(CKept{{{"Offset", "+02:00"}}, {}});
  const CCount count{At(2026, 3, 9, 9), 3600, 3600, false, kept};
  EXPECT_EQ(Reshaped(count, Span(At(2026, 3, 9, 8), At(2026, 3, 9, 9, 30)), Utc).Kept, kept);
  const auto [first, second] = SplitAt(count, At(2026, 3, 9, 9, 30).UtcSeconds(), Utc);
  EXPECT_EQ(first.Kept, kept);
  // The second part carries no kept content, so writing both parts back never duplicates it.
  EXPECT_EQ(second.Kept, nullptr);
}

TEST(PiecesByDay, CutAtEachMidnightAllWork) {
  struct Case {
    CSpan span;
    std::vector<CCount> pieces;
  };
  // The second case ends exactly at midnight and still yields a single piece, so no empty piece is
  // added for the next day. The fourth case spans two midnights: 7200 + 86400 + 7200 seconds.
  const std::vector<Case> cases = {
      {Span(At(2026, 3, 9, 9), At(2026, 3, 9, 10, 30)), {CCount{At(2026, 3, 9, 9), 5400, 5400}}},
      {Span(At(2026, 3, 9, 23), At(2026, 3, 10, 0)), {CCount{At(2026, 3, 9, 23), 3600, 3600}}},
      {Span(At(2026, 3, 9, 23), At(2026, 3, 10, 1)),
       {CCount{At(2026, 3, 9, 23), 3600, 3600}, CCount{At(2026, 3, 10, 0), 3600, 3600}}},
      {Span(At(2026, 3, 8, 22), At(2026, 3, 10, 2)),
       {CCount{At(2026, 3, 8, 22), 7200, 7200}, CCount{At(2026, 3, 9), 86400, 86400},
        CCount{At(2026, 3, 10), 7200, 7200}}},
  };
  for (const Case& c : cases) {
    const std::vector<CCount> pieces = PiecesByDay(c.span, Utc);
    // The case is identified on failure by its start in seconds.
    ASSERT_EQ(pieces.size(), c.pieces.size()) << c.span.Start;
    for (size_t i = 0; i < pieces.size(); ++i) {
      EXPECT_EQ(pieces[i].Start, c.pieces[i].Start);
      EXPECT_EQ(pieces[i].Time, c.pieces[i].Time);
      EXPECT_EQ(pieces[i].WorkTime, c.pieces[i].WorkTime);
      // Every piece counts all of its time as work and is marked as not belonging to this run.
      EXPECT_FALSE(pieces[i].ThisRun);
    }
  }
}

TEST(Rebooked, KeepsSecondsInRangeAndTimeCoveringWorkAndPause) {
  struct Case {
    const char* what;
    int64_t work, pause;
    int32_t time, pauseTime, workTime;
  };
  // The day ran 3 hours with 1 hour of work and 20 minutes of pause.
  const CEfficiency day{At(2026, 3, 9), 10800, 1200, 3600};
  // Seconds removed stop at zero. Time stays unchanged until work plus pause exceed it: 3600 +
  // 9000 = 12600 work plus 1200 pause raises it to 13800.
  const std::vector<Case> cases = {
      {"an interval added", 1800, 0, 10800, 1200, 5400},
      {"an interval removed", -2400, -600, 10800, 600, 1200},
      {"more removed than the day holds", -5000, -5000, 10800, 0, 0},
      {"a pause booked as work", 600, -600, 10800, 600, 4200},
      {"work beyond the day's run time", 9000, 0, 13800, 1200, 12600},
  };
  for (const Case& c : cases) {
    const CEfficiency after = Rebooked(day, c.work, c.pause);
    EXPECT_EQ(after.Date, day.Date) << c.what;
    EXPECT_EQ(after.Time, c.time) << c.what;
    EXPECT_EQ(after.PauseTime, c.pauseTime) << c.what;
    EXPECT_EQ(after.WorkTime, c.workTime) << c.what;
  }
  // Unsigned seconds past the signed range stay as they are.
  const CEfficiency big = Rebooked(CEfficiency{At(2026, 3, 9), -1, 0, -100}, 10, 0);
  EXPECT_EQ(static_cast<uint32_t>(big.WorkTime), 0xFFFFFFFFu - 89u);
  EXPECT_EQ(static_cast<uint32_t>(big.Time), 0xFFFFFFFFu);
}

TEST(BeginEarlier, StaysWithinTheDayAndClearOfTheTasksIntervals) {
  struct Case {
    const char* what;
    int64_t seconds;
    EIntervalRefusal expected;
  };
  // Measuring since 9:15 at noon; the task's last interval ended at 9:00.
  const CDateTime since = At(2026, 3, 10, 9, 15);
  const std::vector<CSpan> others = {Span(At(2026, 3, 10, 8), At(2026, 3, 10, 9))};
  // Moving back exactly to 9:00 only touches the interval ending there, so it is allowed. Midnight
  // is 33300 s before 9:15. One second more is both before the day and across 8:00 to 9:00, and
  // PreviousDay is the answer returned.
  const std::vector<Case> cases = {
      {"none", 0, EIntervalRefusal::EmptyOrReversed},
      {"later", -60, EIntervalRefusal::EmptyOrReversed},
      {"a second", 1, EIntervalRefusal::Allowed},
      {"a quarter of an hour, up to the last interval", 15 * 60, EIntervalRefusal::Allowed},
      {"a second into the last interval", 15 * 60 + 1, EIntervalRefusal::Overlap},
      {"back to midnight", (9 * 60 + 15) * 60, EIntervalRefusal::Overlap},
      {"a second before midnight", (9 * 60 + 15) * 60 + 1, EIntervalRefusal::PreviousDay},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckBeginEarlier(since, c.seconds, others, Now, Utc), c.expected) << c.what;
  // With no other intervals, reaching exactly midnight is allowed, so the day boundary itself
  // belongs to the day.
  EXPECT_EQ(CheckBeginEarlier(since, (9 * 60 + 15) * 60, {}, Now, Utc), EIntervalRefusal::Allowed)
      << "midnight itself";
}

// "Started 15 minutes ago" counts from now, to the second, and never moves a start later.
TEST(BeginEarlier, MinutesAgoCountFromNow) {
  struct {
    int64_t measured;
    uint32_t minutesAgo;
    // The expected value is minutesAgo × 60 minus the seconds measured, or nothing when that is
    // zero or less. For example, 900 - 264 = 636, and 900 - 900 = 0 gives nothing.
    std::optional<int64_t> earlier;
  } const cases[] = {
      {0, 15, 900}, {264, 15, 636},  // 4:24 measured: 15:00, not 15:24
      {31, 5, 269}, {14 * 60 + 59, 15, 1}, {15 * 60, 15, std::nullopt}, {3600, 30, std::nullopt},
      {-5, 5, 305},  // the clock set back since the start: still 5 minutes before now
  };
  for (const auto& c : cases)
    EXPECT_EQ(SecondsToBeginEarlier(c.measured, c.minutesAgo), c.earlier)
        << c.measured << " s measured, " << c.minutesAgo << " minutes ago";
}

// The threshold is given in minutes and compared with seconds: 5 minutes is 300 s. 1440 minutes is
// a full day, which three days of pause exceed.
TEST(OfferPauseAsWork, FromTheThresholdOn) {
  EXPECT_FALSE(OfferPauseAsWork(299, 5));
  EXPECT_TRUE(OfferPauseAsWork(300, 5));
  EXPECT_TRUE(OfferPauseAsWork(86400 * 3, 1440));
}

}  // namespace
