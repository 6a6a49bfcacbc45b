// The system clock that feeds the model's clock snapshot.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <thread>

#include "model/TaskList.h"
#include "platform/clock/SystemClock.h"

namespace {

#ifdef _WIN32
// The Windows C runtime's names of the reentrant conversions.
void gmtime_r(const std::time_t* moment, std::tm* result) { gmtime_s(result, moment); }
void localtime_r(const std::time_t* moment, std::tm* result) { localtime_s(result, moment); }
#endif

// Sets the process's time zone (TZ) and puts the previous one back.
class CZoneScope {
 public:
  explicit CZoneScope(const char* zone) {
    if (const char* previous = std::getenv("TZ")) Previous = previous;
    Set(zone);
  }
  ~CZoneScope() { Set(Previous ? Previous->c_str() : nullptr); }

 private:
  // Sets TZ (none: unsets it) and reads it again.
  static void Set(const char* zone) {
#ifdef _WIN32
    _putenv_s("TZ", zone ? zone : "");
    _tzset();
#else
    if (zone)
      setenv("TZ", zone, 1);
    else
      unsetenv("TZ");
    tzset();
#endif
  }
  std::optional<std::string> Previous;
};

TEST(SystemClockTest, TickMovesWithTime) {
  CSystemClock clock;
  const uint32_t before = clock.TickCount();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const uint32_t elapsed = clock.TickCount() - before;
  EXPECT_GE(elapsed, 300u);
  EXPECT_LT(elapsed, 2000u);
}

CDateTime FromTm(const std::tm& t) {
  return CDateTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

// In a zone 5:45 ahead of UTC (no zone files needed), the local time is UTC plus that.
TEST(SystemClockTest, LocalNowIsTheLocalTimeOfTheZone) {
  const CZoneScope zone("HLG-5:45");
  CSystemClock clock;
  const std::time_t start = std::time(nullptr);
  const CDateTime now = clock.LocalNow();
  const std::time_t end = std::time(nullptr);
  std::tm expected{};
  bool matched = false;
  for (std::time_t t = start; t <= end && !matched; ++t) {
    const std::time_t shifted = t + 5 * 3600 + 45 * 60;
    gmtime_r(&shifted, &expected);
    matched = now == FromTm(expected).WithOffset(5 * 3600 + 45 * 60);
  }
  EXPECT_TRUE(matched) << now.Year << "-" << now.Month << "-" << now.Day << " " << now.Hour << ":"
                       << now.Minute << ":" << now.Second;
}

// Under Europe/Berlin the clock's date-time carries the offset in force, and the zone's
// rules give the offset of any moment: across the change to summer time (29 March 2026,
// 02:00 CET becomes 03:00 CEST) and back (25 October 2026, 03:00 CEST becomes 02:00 CET), the
// second before and the second of each change.
TEST(SystemClockTest, BerlinTimeCarriesItsOffsetAcrossBothChanges) {
  const CZoneScope zone("Europe/Berlin");
  CSystemClock clock;
  const std::time_t springChange = 1774746000;  // 2026-03-29 01:00:00 UTC
  const std::time_t autumnChange = 1792890000;  // 2026-10-25 01:00:00 UTC
  const struct {
    std::time_t Moment;
    CDateTime Expected;
  } cases[] = {
      {springChange - 1, CDateTime{2026, 3, 29, 1, 59, 59}.WithOffset(3600)},
      {springChange, CDateTime{2026, 3, 29, 3, 0, 0}.WithOffset(7200)},
      {autumnChange - 1, CDateTime{2026, 10, 25, 2, 59, 59}.WithOffset(7200)},
      {autumnChange, CDateTime{2026, 10, 25, 2, 0, 0}.WithOffset(3600)},
      {autumnChange + 3600, CDateTime{2026, 10, 25, 3, 0, 0}.WithOffset(3600)},
  };
  for (const auto& c : cases) {
    const CDateTime got = LocalDateTime(c.Moment);
    EXPECT_EQ(got, c.Expected) << "moment " << c.Moment << ": " << got.FormatDateTime() << " "
                               << got.UtcOffset;
    EXPECT_EQ(clock.UtcOffsetAt(c.Moment), c.Expected.UtcOffset) << "moment " << c.Moment;
    EXPECT_EQ(got.UtcSeconds(), c.Moment);
  }
  // The wall times of the repeated and of the skipped hour, as the loader and the history
  // take them by these rules: the first pass, and the offset from before the change.
  EXPECT_EQ(Zoned(clock, CDateTime{2026, 10, 25, 2, 30}).UtcOffset, 7200);
  EXPECT_EQ(Zoned(clock, CDateTime{2026, 3, 29, 2, 30}).UtcOffset, 3600);
  // The snapshot now has the offset of the present moment.
  const CDateTime now = clock.LocalNow();
  EXPECT_EQ(now.UtcOffset, clock.UtcOffsetAt(now.UtcSeconds()));
}

// Run under faketime (the test system_clock_faketime_fall_back) at 01:30 UTC on the night
// Berlin's clocks go back: the system clock reads 02:30 CET, the second pass of the repeated
// hour, and the model, on that clock, neither takes an interval that ended at 02:00:32 CET for
// one in the future nor finds the interval after it overlapping. Skipped when run otherwise.
TEST(FakedNow, TheSecondPassOfTheRepeatedHourIsNowAndThePastLiesBeforeIt) {
  const char* faked = std::getenv("HORALOG_FAKED_NOW_UTC");
  if (!faked) GTEST_SKIP() << "run by the test system_clock_faketime_fall_back";
  CSystemClock source;
  CClock clock(source);
  clock.Refresh();
  const CDateTime now = clock.Now();
  const int64_t expected = std::atoll(faked);
  EXPECT_GE(now.UtcSeconds(), expected);
  EXPECT_LT(now.UtcSeconds(), expected + 60);  // the faked clock runs on from its start
  EXPECT_EQ(now.UtcOffset, 3600) << now.FormatDateTime();
  EXPECT_EQ(now.Hour, 2) << now.FormatDateTime();

  // 152 seconds from 02:58 CEST, and a minute from 02:01 CET, as a file without offsets
  // names them: the loader's rules give the first the earlier pass.
  CTaskList list(clock);
  auto made = list.NewTask();
  CTask* task = made.get();
  ASSERT_TRUE(list.AddTask(std::move(made)));
  const CDateTime first = Zoned(clock.Zone(), CDateTime{2026, 10, 25, 2, 58});
  EXPECT_EQ(first.UtcOffset, 7200);
  task->Counts = {CCount{first, 152, 152}};
  const CDateTime next = CDateTime{2026, 10, 25, 2, 1}.WithOffset(3600);
  EXPECT_EQ(list.AddInterval(*task, next, CDateTime{2026, 10, 25, 2, 2}.WithOffset(3600)),
            EIntervalRefusal::Allowed);
  const CDateTime end = clock.LocalAt(SpanOf(task->Counts[0]).End);
  EXPECT_EQ(end, (CDateTime{2026, 10, 25, 2, 0, 32}.WithOffset(3600)));
  EXPECT_EQ(list.ChangeInterval(*task, 0, first, end), EIntervalRefusal::Allowed);
}

// The zone files under right/ count leap seconds, so the C library names the one at the end
// of 2016 23:59:60. The model's date-time has no second 60: it reads as 23:59:59, and the
// seconds around it keep their own times.
TEST(SystemClockTest, LeapSecondReadsAsTheLastSecondOfItsMinute) {
  const CZoneScope zone("right/UTC");
  // 2016-12-31 23:59:60 UTC: the Unix time of 2017-01-01 00:00:00 plus the 26 leap seconds
  // inserted before it, as right/ zones count.
  const std::time_t leap = 1483228800 + 26;
  std::tm check{};
  localtime_r(&leap, &check);
  if (check.tm_sec != 60) GTEST_SKIP() << "no leap-second zone data (right/UTC, Debian's tzdata)";

  const struct {
    std::time_t Moment;
    CDateTime Expected;
  } cases[] = {
      {leap - 1, CDateTime{2016, 12, 31, 23, 59, 59}},
      {leap, CDateTime{2016, 12, 31, 23, 59, 59}},
      {leap + 1, CDateTime{2017, 1, 1, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    const CDateTime got = LocalDateTime(c.Moment);
    EXPECT_EQ(got, c.Expected) << "moment " << c.Moment << ": " << got.Hour << ":" << got.Minute
                               << ":" << got.Second;
  }
}

}  // namespace
