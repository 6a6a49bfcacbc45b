#include "TaskListFixture.h"

namespace {

using DateChange = TaskListFixture;

TEST_F(DateChange, MeasurementAcrossMidnightIsSplitBetweenTheDays) {
  StartAt(At(2026, 3, 10, 23, 59, 50));
  CTask* task = Add("late");
  list.StartMeasuring();
  Tick(15);  // the first tick of the new day comes at 00:00:00, then five more
  ASSERT_EQ(task->Counts.size(), 1u);
  EXPECT_EQ(task->Counts[0].Start, At(2026, 3, 10, 23, 59, 50));
  EXPECT_EQ(task->Counts[0].WorkTime, 10);
  ASSERT_EQ(list.Efficiencies.size(), 1u);
  EXPECT_TRUE(list.Efficiencies[0].Date.SameDate(At(2026, 3, 10)));
  EXPECT_EQ(list.Efficiencies[0].WorkTime, 10);
  EXPECT_EQ(list.Efficiencies[0].Time, 10);
  EXPECT_TRUE(list.IsMeasuring());
  EXPECT_EQ(list.Measurement.StartTime, At(2026, 3, 11, 0, 0, 0));
  EXPECT_EQ(list.Measurement.ElapsedSeconds, 5u);
  EXPECT_EQ(list.DayEfficiency.TotalWorkTime(), 5u);
  EXPECT_EQ(task->TotalSeconds(), 15u);
}

TEST_F(DateChange, PauseAtMidnightGoesToTheDayThatEnds) {
  StartAt(At(2026, 3, 10, 23, 59, 0));
  CTask* task = Add("a");
  list.StartMeasuring();
  Tick(20);
  list.PauseMeasuring();
  Tick(45);  // midnight comes 40 s into the pause
  ASSERT_EQ(list.Efficiencies.size(), 1u);
  EXPECT_EQ(list.Efficiencies[0].WorkTime, 20);
  EXPECT_EQ(list.Efficiencies[0].PauseTime, 40);
  EXPECT_EQ(task->Counts.at(0).Time, 60);
  EXPECT_FALSE(list.Measurement.Paused);  // the new day's measurement starts unpaused
}

// What the data file held on today's record that the program does not read goes with the day
// into its record at midnight, and not into the next day's.
TEST_F(DateChange, KeptContentOfTheDayGoesIntoItsRecord) {
  StartAt(At(2026, 3, 10, 23, 59, 50));
  const auto kept = std::make_shared<const CKept>(CKept{{{"Mood", "good"}}, {"<Note/>"}});
  list.DayEfficiency.Kept = kept;
  Tick(15);
  ASSERT_EQ(list.Efficiencies.size(), 1u);
  EXPECT_EQ(list.Efficiencies[0].Kept, kept);
  EXPECT_EQ(list.DayEfficiency.Kept, nullptr);
}

TEST_F(DateChange, ThreeMidnightsWhileIdleMakeThreeRecords) {
  StartAt(At(2026, 3, 10, 12, 0, 0));
  for (int hour = 0; hour < 72; ++hour) Tick(3600);
  ASSERT_EQ(list.Efficiencies.size(), 3u);
  EXPECT_EQ(list.Efficiencies[0].Time, 12 * 3600);  // noon to the first tick after midnight
  EXPECT_EQ(list.Efficiencies[1].Time, 24 * 3600);
  EXPECT_EQ(list.Efficiencies[2].Time, 24 * 3600);
  for (const auto& record : list.Efficiencies) {
    EXPECT_EQ(record.WorkTime, 0);
    EXPECT_EQ(record.PauseTime, 0);
  }
  EXPECT_TRUE(list.Efficiencies[2].Date.SameDate(At(2026, 3, 12)));
}

TEST_F(DateChange, SleepFromFridayToMondayMakesOneRecord) {
  StartAt(At(2026, 3, 13, 18, 0, 0));  // a Friday
  Tick(60);
  // The computer sleeps: the tick counter stands still, the wall clock moves on.
  source.SetNow(At(2026, 3, 16, 8, 30, 0));
  Tick(1);
  ASSERT_EQ(list.Efficiencies.size(), 1u);
  EXPECT_TRUE(list.Efficiencies[0].Date.SameDate(At(2026, 3, 13)));
  EXPECT_EQ(list.Efficiencies[0].Time, 61);
  EXPECT_TRUE(list.DayEfficiency.StartTime.SameDate(At(2026, 3, 16)));
}

TEST_F(DateChange, ClockSetBackADayWhileIdleMakesOneRecord) {
  Tick(10);
  source.SetNow(At(2026, 3, 9, 9, 0, 20));
  Tick(1);
  ASSERT_EQ(list.Efficiencies.size(), 1u);
  EXPECT_TRUE(list.Efficiencies[0].Date.SameDate(At(2026, 3, 10)));
  EXPECT_TRUE(list.DayEfficiency.StartTime.SameDate(At(2026, 3, 9)));
  Tick(5);
  EXPECT_EQ(list.Efficiencies.size(), 1u);
}

// Forward a day and back again: the second record of the first day joins the first one.
TEST_F(DateChange, ClockSetForwardAndBackKeepsOneRecordPerDayWithBothTotals) {
  Tick(10);
  source.SetNow(At(2026, 3, 11, 9, 0, 10));
  Tick(5);
  source.SetNow(At(2026, 3, 10, 9, 0, 20));
  Tick(3);
  source.SetNow(At(2026, 3, 11, 9, 0, 30));
  Tick(1);
  ASSERT_EQ(list.Efficiencies.size(), 2u);
  EXPECT_TRUE(list.Efficiencies[0].Date.SameDate(At(2026, 3, 10)));
  EXPECT_TRUE(list.Efficiencies[1].Date.SameDate(At(2026, 3, 11)));
  // Every second of the run is in a record or in the day's counter, none twice.
  EXPECT_EQ(list.Efficiencies[0].Time + list.Efficiencies[1].Time +
                int32_t(list.DayEfficiency.TotalTime()),
            10 + 5 + 3 + 1);
}

TEST_F(DateChange, TickWrapDoesNotDisturbTheBooking) {
  source.SetTick(0xFFFFFFFFu - 2500u);
  list.Redraw();
  CTask* task = Add("wrap");
  list.StartMeasuring();
  Tick(10);
  list.StopMeasuring();
  EXPECT_EQ(task->Counts.at(0).WorkTime, 10);
  EXPECT_TRUE(list.Efficiencies.empty());
}

using Lifecycle = TaskListFixture;

// Captures what a save sees, and can refuse archiving like a full disk would.
struct RecordingStore : ITaskStore {
  std::vector<std::vector<CCount>> SavedCounts;  // per save, the first task's intervals
  bool ArchiveWorks = true;
  int Archived = 0;
  CLoadOutcome Load(CTaskList&) override { return {}; }
  bool Save(const CTaskList& list) override {
    SavedCounts.push_back(list.Tasks.empty() ? std::vector<CCount>{} : list.Tasks[0]->Counts);
    return true;
  }
  bool ArchiveTask(const CTaskList&, const CTask&) override {
    Archived += ArchiveWorks;
    return ArchiveWorks;
  }
  bool ArchiveEfficiency(const CTaskList&, const CEfficiency&) override { return true; }
};

TEST_F(Lifecycle, ShutdownWhilePausedBooksThePauseAsPauseBeforeSaving) {
  RecordingStore store;
  list.SetStore(&store);
  Add("a");
  list.StartMeasuring();
  Tick(30);
  list.PauseMeasuring();
  Tick(12);
  EXPECT_TRUE(list.Shutdown());
  ASSERT_EQ(store.SavedCounts.size(), 1u);
  ASSERT_EQ(store.SavedCounts[0].size(), 1u);
  EXPECT_EQ(store.SavedCounts[0][0].Time, 42);
  EXPECT_EQ(store.SavedCounts[0][0].WorkTime, 30);
  EXPECT_EQ(list.DayEfficiency.PauseSeconds, 12u);
  EXPECT_EQ(list.TaskCount(), 0u);
  EXPECT_EQ(list.CategoryCount(), 0u);
}

TEST_F(Lifecycle, TaskThatCannotBeArchivedIsNotDeleted) {
  RecordingStore store;
  list.SetStore(&store);
  AddMany(2);
  store.ArchiveWorks = false;
  EXPECT_FALSE(list.DeleteRow(0));
  EXPECT_EQ(list.TaskCount(), 2u);
  store.ArchiveWorks = true;
  EXPECT_TRUE(list.DeleteRow(0));
  EXPECT_EQ(list.TaskCount(), 1u);
  EXPECT_EQ(store.Archived, 1);
}

TEST_F(Lifecycle, RunningSecondsShowEveryTickAndReachTheGauge) {
  CTask* task = Add("a");
  task->StoredWorkSeconds = 100;
  list.StartMeasuring();
  Tick(1800);
  EXPECT_EQ(task->CurrentWorkSeconds, 1800u);
  EXPECT_EQ(task->RunSeconds(), 1800u);
  EXPECT_EQ(task->TotalSeconds(), 1900u);
  list.StopMeasuring();
  Tick(1800);
  EXPECT_EQ(list.RunEfficiency.Percent, 50u);
  EXPECT_EQ(list.RunEfficiency.ElapsedSeconds, 3600u);
}

}  // namespace
