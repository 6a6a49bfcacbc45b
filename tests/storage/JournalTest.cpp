// The journal of the running measurement: what its file keeps, and where booking it puts
// the day's seconds.
#include <gtest/gtest.h>

#include <fstream>

#include "FakeClock.h"
#include "JournalFile.h"
#include "TaskListFixture.h"
#include "TempFolder.h"

namespace {

CJournalEntry Entry(const std::string& task, CDateTime day) {
  return CJournalEntry{task, At(2025, 1, 2, 9, 0, 0), CCount{At(2026, 3, 10, 8, 0, 0), 700, 640},
                       CEfficiency{day, 720, 60, 640}};
}

// A journal beside a data file in a folder of its own, read at a fixed moment.
struct JournalFile : ::testing::Test {
  TempFolder folder;
  const CJournalFile journal{folder.Path / "Horalog.xml"};
  FakeClockSource source{At(2026, 3, 10, 9, 0, 0)};
  CClock clock{source};
  void SetUp() override { clock.Refresh(); }
};

}  // namespace

TEST_F(JournalFile, KeepsEveryValueAndAnyNameAndIsGoneAfterRemove) {
  EXPECT_FALSE(journal.Read(clock));

  const CJournalEntry written =
      Entry("Müller & \"Söhne\" <b>x</b>\r\n\tend", At(2026, 3, 10));
  ASSERT_TRUE(journal.Write(written));
  const auto read = journal.Read(clock);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->TaskName, written.TaskName);
  EXPECT_EQ(read->TaskCreated, written.TaskCreated);
  EXPECT_EQ(read->Interval.Start, written.Interval.Start);
  EXPECT_EQ(read->Interval.Time, 700);
  EXPECT_EQ(read->Interval.WorkTime, 640);
  EXPECT_EQ(read->DayGrowth.Date, written.DayGrowth.Date);
  EXPECT_EQ(read->DayGrowth.Time, 720);
  EXPECT_EQ(read->DayGrowth.PauseTime, 60);
  EXPECT_EQ(read->DayGrowth.WorkTime, 640);

  EXPECT_TRUE(journal.Remove());
  EXPECT_FALSE(std::filesystem::exists(journal.Path()));
  EXPECT_TRUE(journal.Remove());  // none left is what was asked
}

TEST_F(JournalFile, AnythingButItsOwnElementReadsAsNone) {
  const char* texts[] = {
      "",
      "<Journal",
      R"(<Other Task="A" Created="2025-01-02 09:00:00" Start="2026-03-10 08:00:00" Time="1" WorkTime="1" Day="2026-03-10" DayTime="1" DayPauseTime="0" DayWorkTime="1"/>)",
      R"(<Journal Task="A" Created="2025-01-02 09:00:00" Start="2026-03-10 08:00:00" Time="-5" WorkTime="1" Day="2026-03-10" DayTime="1" DayPauseTime="0" DayWorkTime="1"/>)",
      R"(<Journal Task="A" Created="2025-02-30 09:00:00" Start="2026-03-10 08:00:00" Time="1" WorkTime="1" Day="2026-03-10" DayTime="1" DayPauseTime="0" DayWorkTime="1"/>)",
  };
  for (const char* text : texts) {
    std::ofstream(journal.Path(), std::ios::binary | std::ios::trunc) << text;
    EXPECT_FALSE(journal.Read(clock)) << text;
  }
  std::filesystem::remove(journal.Path());
  std::filesystem::create_directory(journal.Path());
  EXPECT_FALSE(journal.Read(clock));
}

// The day's growth joins today's counter, an earlier day's record, or a new record placed
// among the others by its date.
struct JournalBooking : TaskListFixture {};

TEST_F(JournalBooking, DayGrowthGoesToItsDay) {
  CTask* report = Add("Report");
  report->Created = At(2025, 1, 2, 9, 0, 0);
  list.Efficiencies = {CEfficiency{At(2026, 3, 7), 100, 0, 50}, CEfficiency{At(2026, 3, 9), 200, 0, 100}};
  list.DayEfficiency.CarriedSeconds = 30;
  // Each entry into a list that lacks its interval, as after a kill.
  const auto bookInto = [&](CDateTime day) {
    report->Counts.clear();
    return BookJournal(list, Entry("Report", day));
  };

  ASSERT_TRUE(bookInto(At(2026, 3, 10)));
  EXPECT_EQ(list.DayEfficiency.TotalTime(), 30u + 720);
  EXPECT_EQ(list.DayEfficiency.TotalWorkTime(), 640u);
  EXPECT_EQ(list.DayEfficiency.TotalPauseTime(), 60u);

  ASSERT_TRUE(bookInto(At(2026, 3, 9)));
  EXPECT_EQ(list.Efficiencies[1].Time, 200 + 720);
  EXPECT_EQ(list.Efficiencies[1].WorkTime, 100 + 640);

  ASSERT_TRUE(bookInto(At(2026, 3, 8)));
  ASSERT_EQ(list.Efficiencies.size(), 3u);
  EXPECT_EQ(list.Efficiencies[1].Date, At(2026, 3, 8));
  EXPECT_EQ(list.Efficiencies[1].WorkTime, 640);
}

TEST_F(JournalBooking, TheIntervalGrowsOrIsAddedAndTheTaskTotalFollows) {
  CTask* report = Add("Report");
  report->Created = At(2025, 1, 2, 9, 0, 0);
  report->StoredWorkSeconds = 1000 + 40;
  report->Counts = {CCount{At(2026, 3, 10, 7, 0, 0), 10, 10}, CCount{At(2026, 3, 10, 8, 0, 0), 40, 40}};
  ASSERT_TRUE(BookJournal(list, Entry("Report", At(2026, 3, 10))));
  ASSERT_EQ(report->Counts.size(), 2u);
  EXPECT_EQ(report->Counts[1].Time, 700);
  EXPECT_EQ(report->Counts[1].WorkTime, 640);
  EXPECT_EQ(report->StoredWorkSeconds, 1000u + 640);

  report->Counts.pop_back();
  report->StoredWorkSeconds = 1000;
  ASSERT_TRUE(BookJournal(list, Entry("Report", At(2026, 3, 10))));
  ASSERT_EQ(report->Counts.size(), 2u);
  EXPECT_EQ(report->StoredWorkSeconds, 1000u + 640);
}

// Saved at 8:05 while measuring since 8:05; then begun earlier, at 8:00: the entry covers
// the saved part, which must not be counted twice.
TEST_F(JournalBooking, AMeasurementBegunEarlierAfterTheSaveReplacesTheSavedPart) {
  CTask* report = Add("Report");
  report->Created = At(2025, 1, 2, 9, 0, 0);
  report->Counts = {CCount{At(2026, 3, 10, 7, 0, 0), 10, 10},
                    CCount{At(2026, 3, 10, 8, 5, 0), 60, 60}};
  report->StoredWorkSeconds = 10 + 60;
  ASSERT_TRUE(BookJournal(list, Entry("Report", At(2026, 3, 10))));
  ASSERT_EQ(report->Counts.size(), 2u);
  EXPECT_EQ(report->Counts[1].Start, At(2026, 3, 10, 8, 0, 0));
  EXPECT_EQ(report->Counts[1].WorkTime, 640);
  EXPECT_EQ(report->StoredWorkSeconds, 10u + 640);
  EXPECT_EQ(report->Counts[0].Start, At(2026, 3, 10, 7, 0, 0));  // before the entry: untouched
}

// A file saved after the entry was written (a save that could not be flushed, or a journal
// that could not be deleted) holds the interval as long or longer, and the day's seconds
// with it: booking the entry again counts nothing twice.
TEST_F(JournalBooking, AnEntryThatTheListHoldsAlreadyBooksNothing) {
  CTask* report = Add("Report");
  report->Created = At(2025, 1, 2, 9, 0, 0);
  const CJournalEntry entry = Entry("Report", At(2026, 3, 10));
  for (const CCount saved :
       {CCount{At(2026, 3, 10, 8, 0, 0), 700, 640}, CCount{At(2026, 3, 10, 8, 0, 0), 760, 700}}) {
    report->Counts = {saved};
    report->StoredWorkSeconds = 1000 + static_cast<uint32_t>(saved.WorkTime);
    list.DayEfficiency.CarriedSeconds = 900;
    list.DayEfficiency.WorkSeconds = 800;
    list.DayEfficiency.PauseSeconds = 60;
    EXPECT_TRUE(BookJournal(list, entry));
    ASSERT_EQ(report->Counts.size(), 1u);
    EXPECT_EQ(report->Counts[0].Time, saved.Time);
    EXPECT_EQ(report->Counts[0].WorkTime, saved.WorkTime);
    EXPECT_EQ(report->StoredWorkSeconds, 1000u + saved.WorkTime);
    EXPECT_EQ(list.DayEfficiency.TotalTime(), 900u);
    EXPECT_EQ(list.DayEfficiency.TotalWorkTime(), 800u);
    EXPECT_EQ(list.DayEfficiency.TotalPauseTime(), 60u);
  }
  // One second short: the entry is newer than the file and books its day's seconds.
  report->Counts = {CCount{At(2026, 3, 10, 8, 0, 0), 699, 639}};
  EXPECT_TRUE(BookJournal(list, entry));
  EXPECT_EQ(report->Counts[0].Time, 700);
  EXPECT_EQ(list.DayEfficiency.TotalWorkTime(), 800u + 640);
}

TEST_F(JournalBooking, ATaskOfAnotherNameOrCreationBooksNothing) {
  Add("Report")->Created = At(2025, 1, 2, 9, 0, 0);
  CJournalEntry other = Entry("Report", At(2026, 3, 10));
  other.TaskCreated = At(2025, 1, 3, 9, 0, 0);
  EXPECT_FALSE(BookJournal(list, other));
  EXPECT_FALSE(BookJournal(list, Entry("Mail", At(2026, 3, 10))));
  EXPECT_TRUE(list.Tasks[0]->Counts.empty());
  EXPECT_EQ(list.DayEfficiency.TotalTime(), 0u);
}
