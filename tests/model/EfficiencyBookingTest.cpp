// Every way that work comes into the run's counter (the gauge) and the day's counter (the
// day's record): the run time holds the work and pause the counter counts, each second once,
// and each counter's Percent follows its sums at once, never above 100.
#include <functional>

#include "TaskListFixture.h"
#include "model/Journal.h"

namespace {

struct Booking : TaskListFixture {
  CTask* a = nullptr;
  CTask* b = nullptr;

  // The program starts at 9:00.
  void SetUp() override {
    TaskListFixture::SetUp();
    StartAt(At(2026, 3, 10, 9, 0, 0));
    a = Add("a");
    b = Add("b");
    b->Created = At(2025, 1, 2, 9, 0, 0);
  }
  // Lets the time pass in one tick.
  void PassTo(const CDateTime& when) {
    source.Advance(static_cast<uint32_t>(when.ToSeconds() - clock.Now().ToSeconds()) * 1000u);
    list.Redraw();
  }
  // a has been measured since 9:02; it is 9:04.
  void MeasuringSinceTwoPastNine() {
    PassTo(At(2026, 3, 10, 9, 2));
    list.StartMeasuring();
    PassTo(At(2026, 3, 10, 9, 4));
  }
  // ... and at 9:03 the user went away for a minute.
  void PausedAMinute() {
    PassTo(At(2026, 3, 10, 9, 2));
    list.StartMeasuring();
    PassTo(At(2026, 3, 10, 9, 3));
    list.PauseMeasuring();
    PassTo(At(2026, 3, 10, 9, 4));
  }
  // a measured from 9:02 to 9:04.
  void MeasuredTwoMinutes() {
    MeasuringSinceTwoPastNine();
    list.StopMeasuring();
  }
};

struct BookingCase {
  const char* what;
  std::function<EIntervalRefusal(Booking&)> book;
  uint32_t runTime, runPercent;
  uint32_t dayTime, dayPercent;
};

void PrintTo(const BookingCase& c, std::ostream* out) { *out << c.what; }

class Bookings : public Booking, public ::testing::WithParamInterface<BookingCase> {};

void ExpectCovered(const CEfficiencyCounter& counter, const char* which) {
  EXPECT_LE(counter.Percent, 100u) << which;
  EXPECT_GE(uint64_t{counter.TotalTime()},
            uint64_t{counter.TotalWorkTime()} + counter.TotalPauseTime())
      << which;
}

TEST_P(Bookings, HoldTheirWorkInTheRunTimeOnceAndShowItAtOnce) {
  const BookingCase& c = GetParam();
  ASSERT_EQ(c.book(*this), EIntervalRefusal::Allowed) << c.what;
  // Before the next tick: the gauge is drawn, and the day saved, right after a booking.
  EXPECT_EQ(list.RunEfficiency.TotalTime(), c.runTime) << c.what;
  EXPECT_EQ(list.RunEfficiency.Percent, c.runPercent) << c.what;
  EXPECT_EQ(list.DayEfficiency.TotalTime(), c.dayTime) << c.what;
  EXPECT_EQ(list.DayEfficiency.Percent, c.dayPercent) << c.what;
  for (int minute = 0; minute < 2; ++minute) {
    ExpectCovered(list.RunEfficiency, "run");
    ExpectCovered(list.DayEfficiency, "day");
    Tick(60);
  }
}

using B = Booking;
using R = EIntervalRefusal;
INSTANTIATE_TEST_SUITE_P(
    Ways, Bookings,
    ::testing::Values(BookingCase{"begun 15 minutes ago, before the program started",
                                  [](B& f) {
  f.MeasuringSinceTwoPastNine();
  return f.list.BeginMinutesAgo(15);  // from 8:49
                                  },
                                  900, 100, 900, 100},
                      BookingCase{"begun earlier twice: the day's time grows once",
                                  [](B& f) {
  f.MeasuringSinceTwoPastNine();
  EXPECT_EQ(f.list.BeginMinutesAgo(15), R::Allowed);
  return f.list.BeginMinutesAgo(30);  // from 8:34
                                  },
                                  1800, 100, 1800, 100},
    BookingCase{"begun earlier into the time of an earlier run of the day",
                [](B& f) {
  // That run, 8:00 to 8:55, measured b for half an hour.
  f.list.DayEfficiency.CarriedSeconds = 3300;
  f.list.DayEfficiency.WorkSeconds = 1800;
  f.b->Counts = {CCount{At(2026, 3, 10, 8, 0), 1800, 1800}};
  f.b->StoredWorkSeconds = 1800;
  f.MeasuringSinceTwoPastNine();
  return f.list.BeginMinutesAgo(15);
                },
                900, 100, 3300 + 240, (1800 + 900) * 100 / 3540},
    BookingCase{"a pause of the running interval booked as work",
                [](B& f) {
  f.PausedAMinute();
  f.list.ResumeMeasuring();
  return f.list.BookPauseAsWork();
                },
                240, 50, 240, 50},
    BookingCase{"a pause of a closed interval booked as work",
                [](B& f) {
  f.PausedAMinute();
  f.list.StopMeasuring();
  return f.list.BookPauseAsWork();
                },
                240, 50, 240, 50},
    BookingCase{"an interval added before the program started",
                [](B& f) {
  f.MeasuredTwoMinutes();
  return f.list.AddInterval(*f.b, At(2026, 3, 10, 8, 0), At(2026, 3, 10, 8, 30));
                },
                240, 50, 1920, 100},
    BookingCase{"an interval of this run begun before the program started",
                [](B& f) {
  f.MeasuredTwoMinutes();
  return f.list.ChangeIntervalStart(*f.a, 0, At(2026, 3, 10, 8, 30));
                },
                2040, 100, 2040, 100},
    BookingCase{"an interval of this run deleted",
                [](B& f) {
  f.MeasuredTwoMinutes();
  return f.list.DeleteInterval(*f.a, 0);
                },
                240, 0, 240, 0},
    BookingCase{"the journal of a run that ended without its save",
                [](B& f) {
  f.PassTo(At(2026, 3, 10, 9, 4));
  const CJournalEntry entry{"b", f.b->Created, CCount{At(2026, 3, 10, 8, 0), 700, 640},
                            CEfficiency{At(2026, 3, 10), 720, 60, 640}};
  return BookJournal(f.list, entry) ? R::Allowed : R::NoSuchInterval;
                },
                240, 0, 720 + 240, 640 * 100 / 960}));

}  // namespace
