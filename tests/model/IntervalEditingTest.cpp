// Corrections of measured time on a list that measured two days: each correction either is
// refused and changes nothing, or leaves every task's work equal to its intervals' work and
// every day's record equal to the work and pause of the intervals that start on that day.
#include <functional>
#include <map>
#include <stdexcept>
#include <tuple>

#include "TaskListFixture.h"

namespace {

// Builds two measured days for task a and gives the checks the edit cases share. After SetUp, a
// holds five intervals in this order: 0 is 8:00-9:00, 1 is 10:00-11:00 with 20 minutes idle, 2 is
// 23:30-0:00, 3 is 0:00-0:30 and 4 is 9:00-9:30 on 10 March. Task b has none.
struct Editing : TaskListFixture {
  CTask* a = nullptr;
  CTask* b = nullptr;

  // Lets the seconds pass in one tick.
  void Step(int seconds) {
    // Redraw acts as the state timer's tick, so all the list does on a tick runs once, at the end
    // of the span. The seconds must not be negative, because they are turned into unsigned
    // milliseconds.
    source.Advance(static_cast<uint32_t>(seconds) * 1000u);
    list.Redraw();
  }
  void StepTo(const CDateTime& when) {
    // Moves to the given wall time in a single tick, measured from the fake clock's current time.
    Step(static_cast<int>(when.ToSeconds() - clock.Now().ToSeconds()));
  }

  // Yesterday (9 March): a measured 8:00-9:00, 10:00-11:00 with 20 minutes idle from 10:20,
  // and from 23:30 over midnight to 0:30; today 9:00-9:30. Now it is noon and nothing runs.
  void SetUp() override {
    TaskListFixture::SetUp();
    // Puts the fake clock at 8:00 on 9 March before any task exists.
    StartAt(At(2026, 3, 9, 8, 0, 0));
    a = Add("a");
    b = Add("b");
    // The measured intervals go to a, as the interval count below confirms.
    list.StartMeasuring();
    StepTo(At(2026, 3, 9, 9));
    list.StopMeasuring();
    StepTo(At(2026, 3, 9, 10));
    list.StartMeasuring();
    StepTo(At(2026, 3, 9, 10, 20));
    list.PauseMeasuring();
    StepTo(At(2026, 3, 9, 10, 40));
    list.ResumeMeasuring();
    StepTo(At(2026, 3, 9, 11));
    list.StopMeasuring();
    StepTo(At(2026, 3, 9, 23, 30));
    list.StartMeasuring();
    // Without this tick at midnight, the 23:30 start would give one interval over midnight instead
    // of two intervals, 23:30-0:00 and 0:00-0:30.
    StepTo(At(2026, 3, 10, 0, 0));  // the midnight tick closes the day's interval
    StepTo(At(2026, 3, 10, 0, 30));
    list.StopMeasuring();
    StepTo(At(2026, 3, 10, 9));
    list.StartMeasuring();
    StepTo(At(2026, 3, 10, 9, 30));
    list.StopMeasuring();
    // Noon of 10 March is the "now" that the future checks in the edit cases compare against.
    StepTo(At(2026, 3, 10, 12));
    ASSERT_EQ(a->Counts.size(), 5u);
    ExpectConsistent();
  }

  // Work and pause of the intervals starting on each day, the running one included.
  std::map<int64_t, std::pair<int64_t, int64_t>> IntervalDays() const {
    // Keys are the seconds of midnight of the day an interval starts, so an interval that runs
    // over midnight counts only for its first day.
    std::map<int64_t, std::pair<int64_t, int64_t>> days;
    const auto day = [](const CDateTime& t) {
      return CDateTime{t.Year, t.Month, t.Day}.ToSeconds();
    };
    for (const auto& task : list.Tasks)
      for (const CCount& count : task->Counts) {
        days[day(count.Start)].first += count.WorkTime;
        // Pause is wall time minus work. For the 10:00-11:00 interval this adds 2400 work and 1200
        // pause to 9 March.
        days[day(count.Start)].second += count.Time - count.WorkTime;
      }
    if (list.IsMeasuring()) {
      const CMeasurement& m = list.Measurement;
      days[day(m.StartTime)].first += m.WorkSeconds();
      // The running measurement has no stored interval yet, so its work, its closed pauses and its
      // current pause are added to the day it started on.
      days[day(m.StartTime)].second += m.PausedSeconds + m.CurrentPauseSeconds;
    }
    return days;
  }

  // Checks four sums against each other: the run counter against the rows, each task against its
  // intervals, each interval's order and work, and each day's record against its intervals.
  void ExpectConsistent() const {
    // The gauge counts what the rows' upper times count: the work measured in this run.
    int64_t runWork = 0;
    for (const auto& task : list.Tasks) runWork += task->RunSeconds();
    // Only work measured in this run counts here. Intervals loaded from earlier runs must not
    // reach the run counter.
    EXPECT_EQ(list.RunEfficiency.TotalWorkTime(), runWork);
    EXPECT_GE(int64_t{list.RunEfficiency.TotalTime()},
              int64_t{list.RunEfficiency.TotalWorkTime()} + list.RunEfficiency.TotalPauseTime());
    for (const auto& task : list.Tasks) {
      int64_t work = 0;
      for (const CCount& count : task->Counts) {
        EXPECT_LE(count.WorkTime, count.Time) << task->Name << " " << count.Start.FormatDateTime();
        work += count.WorkTime;
      }
      for (size_t i = 1; i < task->Counts.size(); ++i)
        EXPECT_LE(task->Counts[i - 1].Start.ToSeconds(), task->Counts[i].Start.ToSeconds())
            << task->Name << ": intervals out of order at " << i;
      // The active task's total already includes the running measurement, so the open seconds are
      // added here before the totals are compared.
      if (task->Active && list.IsMeasuring()) work += list.Measurement.WorkSeconds();
      EXPECT_EQ(task->TotalSeconds(), work) << task->Name;
    }
    // Stored records are keyed by rounding their time down to a multiple of 86400. Today's counter
    // is keyed by its calendar date. Both keys must agree for the same day, or the lookup below
    // fails.
    std::map<int64_t, std::tuple<int64_t, int64_t, int64_t>> records;
    for (const CEfficiency& record : list.Efficiencies)
      records[record.Date.ToSeconds() - record.Date.ToSeconds() % 86400] = {
          record.WorkTime, record.PauseTime, record.Time};
    const CEfficiencyCounter& today = list.DayEfficiency;
    // Today's live counter is written last, so it replaces any stored record with the same day
    // key.
    records[CDateTime{today.StartTime.Year, today.StartTime.Month, today.StartTime.Day}
                .ToSeconds()] = {today.TotalWorkTime(), today.TotalPauseTime(), today.TotalTime()};
    // Only days that have intervals are checked. A record whose intervals were all deleted keeps
    // its run time and is not compared.
    for (const auto& [day, sums] : IntervalDays()) {
      ASSERT_TRUE(records.count(day)) << CDateTime::FromSeconds(day).FormatDate();
      const auto [work, pause, time] = records[day];
      EXPECT_EQ(work, sums.first) << CDateTime::FromSeconds(day).FormatDate();
      EXPECT_EQ(pause, sums.second) << CDateTime::FromSeconds(day).FormatDate();
      // A day's run time may be longer than its intervals, because the program can run without
      // measuring. It may never be shorter.
      EXPECT_GE(time, work + pause) << CDateTime::FromSeconds(day).FormatDate();
    }
  }

  const CEfficiency& Yesterday() const {
    for (const CEfficiency& record : list.Efficiencies)
      if (record.Date.SameDate(At(2026, 3, 9))) return record;
    // A missing record throws. Google Test then fails the test instead of reading a bad reference.
    throw std::logic_error("no record of 9 March");
  }

  // Everything a correction may change.
  std::string State() const {
    // Two equal texts show that a refused correction left the work sums, intervals, records and
    // today's counter untouched.
    std::string text;
    for (const auto& task : list.Tasks) {
      text += task->Name + " " + std::to_string(task->StoredWorkSeconds) + "/" +
              std::to_string(task->RunWorkSeconds);
      for (const CCount& c : task->Counts)
        text += " [" + c.Start.FormatDateTime() + " " + std::to_string(c.Time) + " " +
                std::to_string(c.WorkTime) + "]";
      text += "\n";
    }
    for (const CEfficiency& r : list.Efficiencies)
      text += r.Date.FormatDate() + " " + std::to_string(r.Time) + " " +
              std::to_string(r.PauseTime) + " " + std::to_string(r.WorkTime) + "\n";
    const CEfficiencyCounter& d = list.DayEfficiency;
    text += std::to_string(d.CarriedSeconds) + " " + std::to_string(d.WorkSeconds) + " " +
            std::to_string(d.PauseSeconds);
    return text;
  }

  // Adds up each task's TotalSeconds, so work in the running measurement is included.
  int64_t AllWork() const {
    int64_t work = 0;
    for (const auto& task : list.Tasks) work += task->TotalSeconds();
    return work;
  }
  size_t AllCounts() const {
    size_t counts = 0;
    for (const auto& task : list.Tasks) counts += task->Counts.size();
    return counts;
  }
};

TEST_F(Editing, TheMeasuredDaysStartConsistent) {
  // 8:00-9:00 gives 3600, 10:00-11:00 less its 20 idle minutes gives 2400, and 23:30-0:00 gives
  // 1800. The half hour after midnight belongs to 10 March.
  EXPECT_EQ(Yesterday().WorkTime, 3600 + 2400 + 1800);
  EXPECT_EQ(Yesterday().PauseTime, 1200);
  // 0:00-0:30 plus 9:00-9:30, both measured in the current day.
  EXPECT_EQ(list.DayEfficiency.TotalWorkTime(), 1800u + 1800u);
  // The interval closed at midnight is marked as measured in this run, like the others made in
  // SetUp.
  EXPECT_TRUE(a->Counts[2].ThisRun);
}

struct EditCase {
  const char* what;
  // Runs the correction on the prepared list and returns its refusal code, with Allowed on
  // success.
  std::function<EIntervalRefusal(Editing&)> edit;
  EIntervalRefusal expected;
  // Each change field is the value after the edit minus the value before it, so it is negative
  // when work is removed.
  int64_t workChange;       // all tasks together
  int64_t yesterdayChange;  // work of 9 March
  int64_t todayChange;      // work of 10 March
  // The change in the number of intervals over all tasks, so a correction that splits an interval
  // counts more than one.
  int intervalChange;
};

// Google Test prints this name when a case fails, instead of the bytes of the struct.
void PrintTo(const EditCase& c, std::ostream* out) { *out << c.what; }

class Edits : public Editing, public ::testing::WithParamInterface<EditCase> {};

TEST_P(Edits, ChangeTasksIntervalsAndDaysTogetherOrNothing) {
  const EditCase& c = GetParam();
  // The snapshots are taken before the edit runs, so steps done inside a case's lambda count
  // toward its expected changes.
  const std::string before = State();
  const int64_t work = AllWork(), yesterday = Yesterday().WorkTime,
                today = list.DayEfficiency.TotalWorkTime();
  const size_t counts = AllCounts();
  EXPECT_EQ(c.edit(*this), c.expected) << c.what;
  // A refusal must leave everything as it was. The change fields of refused cases are therefore
  // never compared.
  if (c.expected != EIntervalRefusal::Allowed) {
    EXPECT_EQ(State(), before) << c.what;
    return;
  }
  ExpectConsistent();
  EXPECT_EQ(AllWork() - work, c.workChange) << c.what;
  EXPECT_EQ(Yesterday().WorkTime - yesterday, c.yesterdayChange) << c.what;
  // The counter's total is unsigned. Widening it to a signed 64-bit value keeps a loss of work
  // negative instead of letting it wrap.
  EXPECT_EQ(int64_t{list.DayEfficiency.TotalWorkTime()} - today, c.todayChange) << c.what;
  // The unsigned difference wraps when intervals are removed. Converting it to int turns it back
  // into a small negative count such as -1.
  EXPECT_EQ(static_cast<int>(AllCounts() - counts), c.intervalChange) << c.what;
}

using E = Editing;
using R = EIntervalRefusal;
// Some cases in the table, worked out: "end now" stretches 9:00-9:30 to 12:00, which adds 9000 s
// to today. "Add work over midnight" gives b two intervals, 23:00-0:00 and 0:00-1:00, so each day
// gains 3600. "Split at the end" is refused because 11:00 is the end of the 10:00-11:00 interval,
// not a point inside it.
INSTANTIATE_TEST_SUITE_P(
    Cases, Edits,
    ::testing::Values(EditCase{"delete the interval with a pause",
                               [](E& f) {
  // Interval 1 is 10:00-11:00. Only its 2400 s of work leave 9 March, because its 1200 s of pause
  // were never work.
  return f.list.DeleteInterval(*f.a, 1);
                               },
                               R::Allowed, -2400, -2400, 0, -1},
                      EditCase{"end half an hour earlier",
                               [](E& f) {
  // 8:00-8:30 keeps 1800 of the 3600 s, all of them work.
  return f.list.ChangeIntervalEnd(*f.a, 0, At(2026, 3, 9, 8, 30));
                               },
                               R::Allowed, -1800, -1800, 0, 0},
    EditCase{"start half an hour earlier",
             [](E& f) { return f.list.ChangeIntervalStart(*f.a, 1, At(2026, 3, 9, 9, 30)); },
             R::Allowed, 1800, 1800, 0, 0},
    EditCase{"start into the interval before",
             [](E& f) { return f.list.ChangeIntervalStart(*f.a, 1, At(2026, 3, 9, 8, 59, 59)); },
             R::Overlap, 0, 0, 0, 0},
    EditCase{"end at the start",
             [](E& f) { return f.list.ChangeIntervalEnd(*f.a, 1, At(2026, 3, 9, 10)); },
             R::EmptyOrReversed, 0, 0, 0, 0},
    EditCase{"end before the start",
             [](E& f) { return f.list.ChangeIntervalEnd(*f.a, 1, At(2026, 3, 9, 9)); },
             R::EmptyOrReversed, 0, 0, 0, 0},
    EditCase{"end a second after now",
             [](E& f) { return f.list.ChangeIntervalEnd(*f.a, 4, At(2026, 3, 10, 12, 0, 1)); },
             R::InTheFuture, 0, 0, 0, 0},
    EditCase{"end now", [](E& f) { return f.list.ChangeIntervalEnd(*f.a, 4, At(2026, 3, 10, 12)); },
             R::Allowed, 9000, 0, 9000, 0},
    EditCase{"move the first interval whole past the second: all of it work",
             [](E& f) {
  // The interval had no pause, so at its new 90 minutes it holds 5400 s of work, 1800 more than
  // before. It now lies after 10:00-11:00, so the intervals must be put back in order by start
  // time.
  return f.list.ChangeInterval(*f.a, 0, At(2026, 3, 9, 12), At(2026, 3, 9, 13, 30));
             },
             R::Allowed, 1800, 1800, 0, 0},
    EditCase{"move both ends over the interval after",
             [](E& f) {
  // 9:30-10:30 reaches into 10:00-11:00, so the whole change is refused and neither end moves.
  return f.list.ChangeInterval(*f.a, 0, At(2026, 3, 9, 9, 30), At(2026, 3, 9, 10, 30));
             },
             R::Overlap, 0, 0, 0, 0},
    EditCase{"split inside the pause's interval",
             [](E& f) { return f.list.SplitInterval(*f.a, 1, At(2026, 3, 9, 10, 30)); }, R::Allowed,
             0, 0, 0, 1},
    EditCase{"split at the end",
             [](E& f) { return f.list.SplitInterval(*f.a, 1, At(2026, 3, 9, 11)); },
             R::SplitOutside, 0, 0, 0, 0},
    // Over midnight: an interval belongs to the day it starts on.
    EditCase{"the after-midnight interval starts the evening before",
             [](E& f) {
  // With 23:30-0:00 deleted, the half hour after midnight becomes index 2. In total, 9 March loses
  // 1800 and then gains 3600, so its change is +1800.
  EXPECT_EQ(f.list.DeleteInterval(*f.a, 2), R::Allowed);
  // 23:30-0:30 is now one interval of 3600 s. All of it counts on 9 March, the day it starts, and
  // 10 March loses its 1800.
  return f.list.ChangeIntervalStart(*f.a, 2, At(2026, 3, 9, 23, 30));
             },
             R::Allowed, 0, 1800, -1800, -1},
    EditCase{"and is split at midnight again",
             [](E& f) {
  EXPECT_EQ(f.list.DeleteInterval(*f.a, 2), R::Allowed);
  EXPECT_EQ(f.list.ChangeIntervalStart(*f.a, 2, At(2026, 3, 9, 23, 30)), R::Allowed);
  // Splitting at midnight gives 23:30-0:00 and 0:00-0:30 again. Every sum and the count of five
  // intervals are back where they started.
  return f.list.SplitInterval(*f.a, 2, At(2026, 3, 10, 0, 0));
             },
             R::Allowed, 0, 0, 0, 0},
    EditCase{
        "add work on a day without a record",
        [](E& f) { return f.list.AddInterval(*f.a, At(2026, 3, 8, 9), At(2026, 3, 8, 10, 30)); },
        R::Allowed, 5400, 0, 0, 1},
    EditCase{"add work over midnight",
             [](E& f) { return f.list.AddInterval(*f.b, At(2026, 3, 9, 23), At(2026, 3, 10, 1)); },
             R::Allowed, 7200, 3600, 3600, 2},
    EditCase{
        "add work inside another interval",
        [](E& f) { return f.list.AddInterval(*f.a, At(2026, 3, 9, 8, 30), At(2026, 3, 9, 8, 45)); },
        R::Overlap, 0, 0, 0, 0},
    EditCase{
        "add work that has not happened",
        [](E& f) { return f.list.AddInterval(*f.a, At(2026, 3, 10, 11), At(2026, 3, 10, 13)); },
        R::InTheFuture, 0, 0, 0, 0},
    EditCase{"add work on a day in the archive",
             [](E& f) { return f.list.AddInterval(*f.a, At(2024, 3, 1, 9), At(2024, 3, 1, 10)); },
             R::ArchivedDay, 0, 0, 0, 0},
    EditCase{"no interval at that place", [](E& f) { return f.list.DeleteInterval(*f.a, 5); },
             R::NoSuchInterval, 0, 0, 0, 0},
    EditCase{"a task of another list",
             [](E& f) {
  // A separate list on the same clock. Its task is never added to the fixture's list.
  CTaskList other(f.clock);
  std::unique_ptr<CTask> task = other.NewTask();
  // One minute of wall time, all of it work.
  task->Counts.push_back(CCount{At(2026, 3, 9, 9), 60, 60});
  // Index 0 exists in the task, but the task is not one of this list's tasks, so it is refused
  // like a missing index.
  return f.list.DeleteInterval(*task, 0);
             },
             R::NoSuchInterval, 0, 0, 0, 0}));

TEST_F(Editing, SplitDividesTheWorkByWallTime) {
  // The split does not know where the pause lay, so it shares the work out by wall time. 900/3600
  // of 2400 gives 600, and 2700/3600 of 2400 gives 1800, although 10:00-10:15 was worked in full.
  ASSERT_EQ(list.SplitInterval(*a, 1, At(2026, 3, 9, 10, 15)), EIntervalRefusal::Allowed);
  EXPECT_EQ(a->Counts[1].Time, 900);
  EXPECT_EQ(a->Counts[1].WorkTime, 600);
  EXPECT_EQ(a->Counts[2].Start, At(2026, 3, 9, 10, 15));
  EXPECT_EQ(a->Counts[2].Time, 2700);
  EXPECT_EQ(a->Counts[2].WorkTime, 1800);
}

TEST_F(Editing, AddedWorkGoesInPlaceAndLengthensADayThatRanShorter) {
  ASSERT_EQ(list.AddInterval(*a, At(2026, 3, 8, 9), At(2026, 3, 8, 10, 30)),
            EIntervalRefusal::Allowed);
  // The new interval is earlier than all the others, so it goes first and the start order is kept.
  EXPECT_EQ(a->Counts.front().Start, At(2026, 3, 8, 9));
  ASSERT_EQ(list.Efficiencies.size(), 2u);
  // The new record of 8 March comes before 9 March, so the records stay sorted by date.
  EXPECT_EQ(list.Efficiencies[0].Date, At(2026, 3, 8));
  EXPECT_EQ(list.Efficiencies[0].Time, 5400);
  // Removing work leaves the day's run time: the program did run then.
  const int32_t ran = Yesterday().Time;
  // The added interval took index 0, so index 1 is now the 8:00-9:00 interval of 9 March.
  ASSERT_EQ(list.DeleteInterval(*a, 1), EIntervalRefusal::Allowed);  // now 9 March 8:00
  EXPECT_EQ(list.Efficiencies[1].Time, ran);
}

TEST_F(Editing, WorkOfEarlierRunsIsStoredWork) {
  // As the loader leaves them: intervals of earlier runs, their work in StoredWorkSeconds.
  CTask* loaded = Add("loaded");
  // Each CCount is a start, a wall time and a work time, so the first interval holds 3000 s of
  // work.
  loaded->Counts = {CCount{At(2026, 3, 5, 9), 3600, 3000}, CCount{At(2026, 3, 6, 9), 3600, 3600}};
  loaded->StoredWorkSeconds = 5000;  // the file's total need not be the sum of its intervals
  // Deleting the 3000 s interval takes its work from the stored total, so 5000 becomes 2000.
  ASSERT_EQ(list.DeleteInterval(*loaded, 0), EIntervalRefusal::Allowed);
  EXPECT_EQ(loaded->StoredWorkSeconds, 2000u);
  ASSERT_EQ(list.DeleteInterval(*loaded, 0), EIntervalRefusal::Allowed);
  // The second interval holds 3600 s but only 2000 are left, so the stored total stops at zero
  // instead of wrapping.
  EXPECT_EQ(loaded->StoredWorkSeconds, 0u);  // never below nothing
  EXPECT_EQ(loaded->RunWorkSeconds, 0u);
  // A day without a record has nothing to give back.
  EXPECT_EQ(list.Efficiencies.size(), 1u);

  // Index 4 is 9:00-9:30 of today. It was measured in this run, so its 1800 s leave RunWorkSeconds
  // and the stored work stays untouched.
  ASSERT_EQ(list.DeleteInterval(*a, 4), EIntervalRefusal::Allowed);  // measured in this run
  EXPECT_EQ(a->RunWorkSeconds, 3600u + 2400u + 1800u + 1800u);
  EXPECT_EQ(a->StoredWorkSeconds, 0u);
}

TEST_F(Editing, TheRunningIntervalCanOnlyBeStopped) {
  list.StartMeasuring();
  Step(600);
  const std::string before = State();
  // While measuring, index 5 is one past the stored intervals and names the running measurement.
  // It can be ended only by stopping.
  EXPECT_EQ(list.DeleteInterval(*a, 5), EIntervalRefusal::RunningInterval);
  EXPECT_EQ(list.ChangeIntervalStart(*a, 5, At(2026, 3, 10, 11, 0)),
            EIntervalRefusal::RunningInterval);
  EXPECT_EQ(list.SplitInterval(*a, 5, At(2026, 3, 10, 12, 5)), EIntervalRefusal::RunningInterval);
  // The new interval would reach past 12:00, when the running measurement started, so it overlaps
  // it.
  EXPECT_EQ(list.AddInterval(*a, At(2026, 3, 10, 11, 50), At(2026, 3, 10, 12, 1)),
            EIntervalRefusal::Overlap);
  // Extending 9:00-9:30 to 12:01 would also reach into the running measurement.
  EXPECT_EQ(list.ChangeIntervalEnd(*a, 4, At(2026, 3, 10, 12, 1)), EIntervalRefusal::Overlap);
  EXPECT_EQ(State(), before);
  // The closed ones stay open to changes while it runs.
  ASSERT_EQ(list.DeleteInterval(*a, 4), EIntervalRefusal::Allowed);
  EXPECT_TRUE(list.IsMeasuring());
  // Deleting a closed interval does not touch the 600 s the running measurement holds.
  EXPECT_EQ(list.Measurement.WorkSeconds(), 600u);
  ExpectConsistent();
}

// --- An idle pause booked as work when the user comes back ---

TEST_F(Editing, PauseJustLeftIsBookedAsWorkOfTheRunningInterval) {
  // Nothing has been measured since noon, so there is no pause to book yet.
  EXPECT_EQ(list.BookPauseAsWork(), EIntervalRefusal::NoPauseToBook);
  list.StartMeasuring();
  Step(600);
  list.PauseMeasuring();
  Step(900);
  list.ResumeMeasuring();
  ASSERT_TRUE(list.PauseJustLeft());
  // The pause began at 12:10, after 600 s of work, and lasted 900 s. It has one part, which lies
  // in the interval that started at 12:00.
  const CIdlePause pause = *list.PauseJustLeft();
  EXPECT_EQ(pause.Seconds, 900u);
  EXPECT_EQ(pause.Began, At(2026, 3, 10, 12, 10));
  ASSERT_EQ(pause.Parts.size(), 1u);
  EXPECT_EQ(pause.Parts[0].IntervalStart, At(2026, 3, 10, 12));
  // The offer depends only on the pause's length and the list's return-from-idle setting, and here
  // it is made.
  EXPECT_TRUE(OfferPauseAsWork(pause.Seconds, list.ReturnFromIdleMinutes));
  const uint32_t todayWork = list.DayEfficiency.TotalWorkTime(),
                 todayPause = list.DayEfficiency.TotalPauseTime();

  ASSERT_EQ(list.BookPauseAsWork(), EIntervalRefusal::Allowed);
  // 600 s worked plus the 900 s pause, now counted as work.
  EXPECT_EQ(list.Measurement.WorkSeconds(), 1500u);
  EXPECT_EQ(a->CurrentWorkSeconds, 1500u);
  EXPECT_EQ(list.DayEfficiency.TotalWorkTime(), todayWork + 900);
  // The day's work and pause move by the same 900 s in opposite directions, so the day's run time
  // is unchanged.
  EXPECT_EQ(list.DayEfficiency.TotalPauseTime(), todayPause - 900);
  ExpectConsistent();
  // A pause can be booked only once. After booking, nothing is noted any more.
  EXPECT_FALSE(list.PauseJustLeft());
  EXPECT_EQ(list.BookPauseAsWork(), EIntervalRefusal::NoPauseToBook);

  Step(300);
  list.StopMeasuring();
  // 12:00-12:30 with no pause left, so all 1800 s of wall time are work.
  EXPECT_EQ(a->Counts.back().Time, 1800);
  EXPECT_EQ(a->Counts.back().WorkTime, 1800);
  ExpectConsistent();
}

TEST_F(Editing, StopWhilePausedOffersThePauseOfTheClosedInterval) {
  list.StartMeasuring();
  Step(600);
  list.PauseMeasuring();
  Step(1200);
  list.StopMeasuring();
  ASSERT_TRUE(list.PauseJustLeft());
  // Stopping while paused still notes the 1200 s pause, now as part of the interval the stop
  // closed.
  EXPECT_EQ(list.PauseJustLeft()->Seconds, 1200u);
  const uint32_t run = a->RunWorkSeconds;
  ASSERT_EQ(list.BookPauseAsWork(), EIntervalRefusal::Allowed);
  // 600 s measured plus the 1200 s booked fills the interval's 1800 s of wall time.
  EXPECT_EQ(a->Counts.back().WorkTime, 1800);
  EXPECT_EQ(a->RunWorkSeconds, run + 1200);
  // Today's intervals had no other pause, so booking this one leaves the day with no pause at all.
  EXPECT_EQ(list.DayEfficiency.TotalPauseTime(), 0u);
  ExpectConsistent();
}

TEST_F(Editing, PauseOverMidnightIsBookedToTheIntervalsOfBothDays) {
  StepTo(At(2026, 3, 10, 23, 40));
  list.StartMeasuring();
  StepTo(At(2026, 3, 10, 23, 50));
  list.PauseMeasuring();
  // This tick closes 23:40-0:00 with 10 minutes of work and 10 of pause, and the next interval
  // starts at 0:00.
  StepTo(At(2026, 3, 11, 0, 0));  // closes 23:40-0:00 with 10 minutes of pause
  list.PauseMeasuring();          // the user is still away at the next tick
  StepTo(At(2026, 3, 11, 0, 10));
  list.ResumeMeasuring();
  ASSERT_TRUE(list.PauseJustLeft());
  const CIdlePause pause = *list.PauseJustLeft();
  // The noted pause covers 23:50 to 0:10 across both intervals, 600 s in each.
  EXPECT_EQ(pause.Seconds, 1200u);
  EXPECT_EQ(pause.Began, At(2026, 3, 10, 23, 50));
  ASSERT_EQ(pause.Parts.size(), 2u);
  EXPECT_EQ(pause.Parts[0].IntervalStart, At(2026, 3, 10, 23, 40));
  EXPECT_EQ(pause.Parts[0].Seconds, 600u);
  EXPECT_EQ(pause.Parts[1].IntervalStart, At(2026, 3, 11, 0, 0));
  EXPECT_EQ(pause.Parts[1].Seconds, 600u);
  // 10 March is now a stored record, and it holds the 600 s of pause from before midnight.
  ASSERT_EQ(list.Efficiencies.back().PauseTime, 600);

  ASSERT_EQ(list.BookPauseAsWork(), EIntervalRefusal::Allowed);
  // The closed interval 23:40-0:00 becomes all work: its 600 s plus 600 s booked.
  EXPECT_EQ(a->Counts.back().WorkTime, 1200);
  EXPECT_EQ(list.Efficiencies.back().PauseTime, 0);
  // The part after midnight becomes work of the running measurement: 0:00-0:10.
  EXPECT_EQ(list.Measurement.WorkSeconds(), 600u);
  EXPECT_EQ(list.DayEfficiency.TotalPauseTime(), 0u);
  ExpectConsistent();
}

TEST_F(Editing, BackAtMidnightThePauseEndsWithTheOldDay) {
  StepTo(At(2026, 3, 10, 23, 40));
  list.StartMeasuring();
  StepTo(At(2026, 3, 10, 23, 50));
  list.PauseMeasuring();
  StepTo(At(2026, 3, 11, 0, 0));
  list.ResumeMeasuring();  // input came at midnight
  ASSERT_TRUE(list.PauseJustLeft());
  // Input came exactly at midnight, so no second of the pause fell in the new day and the pause
  // has a single part.
  ASSERT_EQ(list.PauseJustLeft()->Parts.size(), 1u);
  EXPECT_EQ(list.PauseJustLeft()->Seconds, 600u);
  // A later pause of the new day is a pause of its own.
  Step(60);
  list.PauseMeasuring();
  Step(60);
  list.ResumeMeasuring();
  ASSERT_EQ(list.PauseJustLeft()->Parts.size(), 1u);
  EXPECT_EQ(list.PauseJustLeft()->Seconds, 60u);
  // The new pause lies in the interval that began at midnight.
  EXPECT_EQ(list.PauseJustLeft()->Parts[0].IntervalStart, At(2026, 3, 11, 0, 0));
}

TEST_F(Editing, APauseWhoseIntervalChangedIsNoLongerBooked) {
  list.StartMeasuring();
  Step(600);
  list.PauseMeasuring();
  Step(1200);
  list.StopMeasuring();
  // Interval 5 is the one just closed, 12:00-12:30. Ending it at 12:15 leaves 900 s of wall time
  // with 600 s of work.
  ASSERT_EQ(list.ChangeIntervalEnd(*a, 5, At(2026, 3, 10, 12, 15)), EIntervalRefusal::Allowed);
  const std::string before = State();
  EXPECT_EQ(list.BookPauseAsWork(),
            EIntervalRefusal::NoPauseToBook);  // 5 of its 20 minutes are left
  EXPECT_EQ(State(), before);
  // Deleting the interval still leaves nothing to book.
  ASSERT_EQ(list.DeleteInterval(*a, 5), EIntervalRefusal::Allowed);
  EXPECT_EQ(list.BookPauseAsWork(), EIntervalRefusal::NoPauseToBook);
}

// --- The running measurement begun earlier ---

TEST_F(Editing, BeginEarlierCountsTheMinutesAsWorkUpToTheLastInterval) {
  // Moving the start needs a running measurement.
  EXPECT_EQ(list.BeginEarlier(10), EIntervalRefusal::NotMeasuring);
  list.StartMeasuring();
  Step(300);
  list.PauseMeasuring();
  Step(60);
  list.ResumeMeasuring();
  // The running measurement started at 12:00. Going 151 minutes back gives 9:29, inside 9:00-9:30.
  EXPECT_EQ(list.BeginEarlier(151), EIntervalRefusal::Overlap);  // the last one ended at 9:30
  // 150 minutes back gives exactly 9:30, where the last interval ends, so the start may touch it.
  ASSERT_EQ(list.BeginEarlier(150), EIntervalRefusal::Allowed);
  EXPECT_EQ(list.Measurement.StartTime, At(2026, 3, 10, 9, 30));
  // The 150 added minutes count as 9000 s of work. The 60 s pause stays a pause, so the 360 s
  // since 12:00 add only 300.
  EXPECT_EQ(list.Measurement.WorkSeconds(), 9000u + 300u);
  EXPECT_EQ(a->CurrentWorkSeconds, 9300u);
  ExpectConsistent();
  // The pause noted before follows the interval to its new start.
  ASSERT_EQ(list.BookPauseAsWork(), EIntervalRefusal::Allowed);
  Step(1);
  // The booked 60 s pause and the extra second join 9300, which gives 9361.
  EXPECT_EQ(list.Measurement.WorkSeconds(), 9000u + 361u);
  list.StopMeasuring();
  EXPECT_EQ(a->Counts.back().Start, At(2026, 3, 10, 9, 30));
  // From 9:30 to the stop, all of it work: 9000 + 360 + 1.
  EXPECT_EQ(a->Counts.back().Time, 9361);
  ExpectConsistent();
}

using EarlierStart = TaskListFixture;

TEST_F(EarlierStart, BeforeTheProgramStartedTheDayRunsLonger) {
  // The program's day starts at 9:00, and the measurement begins five minutes later.
  StartAt(At(2026, 3, 10, 9, 0, 0));
  Add("a");
  Tick(300);
  list.StartMeasuring();
  Tick(60);
  ASSERT_EQ(list.BeginEarlier(30), EIntervalRefusal::Allowed);
  // The start moves 30 minutes back to 8:35, before the program ran. With the minute measured
  // since then, that gives 1800 + 60 work.
  EXPECT_EQ(list.DayEfficiency.TotalWorkTime(), 1860u);
  // The day's run time grows to cover work from before the program's start, so it never falls
  // below the work.
  EXPECT_GE(list.DayEfficiency.TotalTime(), 1860u);
  Tick(60);
  EXPECT_GE(list.DayEfficiency.TotalTime(), list.DayEfficiency.TotalWorkTime());
  // Going 540 minutes back from the already moved start of 8:35 reaches 9 March, so the move is
  // refused.
  EXPECT_EQ(list.BeginEarlier(9 * 60), EIntervalRefusal::PreviousDay);
}

// The tray menu's "15 minutes ago", chosen at a moment between two ticks: the measurement
// counts 15:00 from then on, whatever fraction of a minute it had measured, and a start
// that lies that far back already stays.
TEST_F(EarlierStart, MinutesAgoCountFromThisMoment) {
  struct {
    const char* what;
    uint32_t measuredMs;  // from the start to the choice
    uint32_t minutesAgo;
    // The whole seconds of measurement expected right after the choice.
    uint32_t measuredAfter;
  } const cases[] = {
      {"4:24 measured", 264'000, 15, 900},     {"4:24.6 measured", 264'600, 15, 900},
      {"a second short", 899'500, 15, 900},    {"that long already", 900'000, 15, 900},
      {"longer already", 1'200'000, 15, 1200},
  };
  for (const auto& c : cases) {
    // Each case starts again from 9:00 with one fresh task, so no case inherits a measurement or
    // work.
    StartAt(At(2026, 3, 10, 9, 0, 0));
    list.Tasks.clear();
    Add("a");
    // Advancing the source without a Redraw moves the time without a tick, so the start lies 400
    // ms past 9:00.
    source.Advance(400);  // the start falls between two ticks
    list.StartMeasuring();
    const CDateTime started = list.Measurement.StartTime;
    source.Advance(c.measuredMs);
    ASSERT_EQ(list.BeginMinutesAgo(c.minutesAgo), EIntervalRefusal::Allowed) << c.what;
    // Counted in UTC seconds, so the result does not depend on how local time is read.
    const int64_t since = clock.Now().UtcSeconds() - list.Measurement.StartTime.UtcSeconds();
    // For example, with 4:24.6 measured, the start moves back so that exactly 900 s lie between it
    // and now. With 20 minutes already measured, the start stays and 1200 remain.
    EXPECT_EQ(since, c.measuredAfter) << c.what;
    EXPECT_EQ(list.Measurement.ElapsedSeconds, c.measuredAfter) << c.what;
    EXPECT_EQ(list.GetActiveTask()->CurrentWorkSeconds, c.measuredAfter) << c.what;
    // The start may only move back. A measurement already that long is never shortened.
    EXPECT_LE(list.Measurement.StartTime.UtcSeconds(), started.UtcSeconds()) << c.what;
    Tick(1);
    // After the choice, the next tick adds exactly one second, so no fraction carried over from
    // before.
    EXPECT_EQ(list.Measurement.ElapsedSeconds, c.measuredAfter + 1) << c.what;
  }
  list.StopMeasuring();
  // After the last case's measurement stops, choosing a start is refused.
  EXPECT_EQ(list.BeginMinutesAgo(5), EIntervalRefusal::NotMeasuring);
}

}  // namespace
