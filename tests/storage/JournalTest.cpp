// The journal of the running measurement: what its file keeps, and where booking it puts
// the day's seconds.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <vector>

#include "FakeClock.h"
#include "TaskListFixture.h"
#include "TempFolder.h"
#include "storage/JournalFile.h"
#include "storage/XmlTaskStore.h"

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

  const CJournalEntry written = Entry("Müller & \"Söhne\" <b>x</b>\r\n\tend", At(2026, 3, 10));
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
  list.Efficiencies = {CEfficiency{At(2026, 3, 7), 100, 0, 50},
                       CEfficiency{At(2026, 3, 9), 200, 0, 100}};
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

// A journal that outlives the save that holds its interval (killed between the data file's
// rename and the journal's removal, or a removal that was not flushed) is read again at the
// next start, and at every start after it while it stays: it must add nothing more.
TEST_F(JournalBooking, AJournalWhoseIntervalIsSavedBooksNothingHoweverOftenRead) {
  CTask* report = Add("Report");
  report->Created = At(2025, 1, 2, 9, 0, 0);
  list.DayEfficiency.CarriedSeconds = 30;
  const CJournalEntry entry = Entry("Report", At(2026, 3, 10));
  ASSERT_TRUE(BookJournal(list, entry));  // the start after the kill: the interval is new
  for (int start = 0; start < 3; ++start) {
    EXPECT_TRUE(BookJournal(list, entry));
    ASSERT_EQ(report->Counts.size(), 1u);
    EXPECT_EQ(report->Counts[0].WorkTime, 640);
    EXPECT_EQ(report->StoredWorkSeconds, 640u);
    EXPECT_EQ(list.DayEfficiency.TotalTime(), 30u + 720) << "start " << start;
    EXPECT_EQ(list.DayEfficiency.TotalWorkTime(), 640u) << "start " << start;
    EXPECT_EQ(list.DayEfficiency.TotalPauseTime(), 60u) << "start " << start;
  }

  // A save that held more of the interval than the journal: nothing either.
  report->Counts[0] = CCount{entry.Interval.Start, 760, 700};
  EXPECT_TRUE(BookJournal(list, entry));
  EXPECT_EQ(report->Counts[0].WorkTime, 700);
  EXPECT_EQ(list.DayEfficiency.TotalWorkTime(), 640u);
}

TEST(JournalDayGrowth, BooksNoMoreThanTheIntervalGained) {
  const CDateTime day = At(2026, 3, 10);
  struct Case {
    const char* what;
    CEfficiency growth, gained, booked;  // Date left out: it stays the growth's
  } cases[] = {
      {"the file lacks the whole growth",
       {day, 720, 60, 640},
       {day, 700, 0, 640},
       {day, 720, 60, 640}},
      {"the file holds the interval", {day, 720, 60, 640}, {day, 0, 0, 0}, {day, 0, 0, 0}},
      {"a save that held part of it after all",
       {day, 720, 60, 640},
       {day, 300, 0, 280},
       {day, 320, 20, 280}},
      {"pause gained, no work", {day, 90, 30, 0}, {day, 30, 0, 0}, {day, 90, 30, 0}},
      {"a day without run time to spare", {day, 10, 0, 640}, {day, 100, 0, 40}, {day, 0, 0, 40}},
  };
  for (const Case& c : cases) {
    const CEfficiency booked = DayGrowthToBook(c.growth, c.gained);
    EXPECT_EQ(booked.Date, day) << c.what;
    EXPECT_EQ(booked.Time, c.booked.Time) << c.what;
    EXPECT_EQ(booked.PauseTime, c.booked.PauseTime) << c.what;
    EXPECT_EQ(booked.WorkTime, c.booked.WorkTime) << c.what;
  }
}

TEST_F(JournalBooking, TheIntervalGrowsOrIsAddedAndTheTaskTotalFollows) {
  CTask* report = Add("Report");
  report->Created = At(2025, 1, 2, 9, 0, 0);
  report->StoredWorkSeconds = 1000 + 40;
  report->Counts = {CCount{At(2026, 3, 10, 7, 0, 0), 10, 10},
                    CCount{At(2026, 3, 10, 8, 0, 0), 40, 40}};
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
  for (const CCount& saved :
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
  // One second short: the entry is newer than the file, whose day holds the 639 seconds of
  // work that its part of the interval holds; the day gains the one second more.
  report->Counts = {CCount{At(2026, 3, 10, 8, 0, 0), 699, 639}};
  EXPECT_TRUE(BookJournal(list, entry));
  EXPECT_EQ(report->Counts[0].Time, 700);
  EXPECT_EQ(list.DayEfficiency.TotalWorkTime(), 800u + 1);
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

// The kill points need POSIX processes and --wrap (the Windows build leaves them out).
#ifndef _WIN32
namespace {

// Runs the save and journal cycle (journal_run) on the folder; its status as waitpid gives it.
int RunCycle(const std::filesystem::path& folder, int64_t start,
             std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(),
                   {HORALOG_JOURNAL_RUN, folder.string(), std::to_string(start)});
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = -1;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

// The data file's day against its intervals: the day's work is the work of the intervals
// measured that day, its run time at least that, and the task's total their sum.
void ExpectTheDayMatchesTheIntervals(const std::filesystem::path& folder, const std::string& what) {
  FakeClockSource source{At(2026, 3, 10, 12, 0, 0)};
  CClock clock{source};
  clock.Refresh();
  CTaskList list(clock);
  CXmlTaskStore store = CXmlTaskStore::ReadOnly(folder / "Horalog.xml");
  list.SetStore(&store);
  if (!list.Load().Read()) {
    EXPECT_EQ(list.DayEfficiency.TotalTime(), 0u) << what;  // nothing saved yet
    return;
  }
  uint32_t work = 0;
  size_t intervals = 0;
  for (const auto& task : list.Tasks) {
    uint32_t total = 0;
    for (const CCount& count : task->Counts) total += static_cast<uint32_t>(count.WorkTime);
    EXPECT_EQ(task->StoredWorkSeconds, total) << what;
    work += total;
    intervals += task->Counts.size();
  }
  EXPECT_LE(intervals, 1u) << what << ": one measurement, never two";
  EXPECT_EQ(list.DayEfficiency.TotalWorkTime(), work) << what;
  EXPECT_GE(list.DayEfficiency.TotalTime(), work) << what;
}

}  // namespace

// Killed right after each rename and each unlink of a measurement's saves and journals in
// turn, then started again (twice, for a journal that stays): the day never counts more, or
// less, than its intervals.
TEST(JournalKillPoints, AfterEveryRenameAndUnlinkTheDayMatchesItsIntervals) {
  const int64_t nine = At(2026, 3, 10, 9, 0, 0).ToSeconds(),
                ten = At(2026, 3, 10, 10, 0, 0).ToSeconds();
  int killed = 0;
  for (int point = 1; point < 100; ++point) {
    TempFolder folder;
    const int status = RunCycle(folder.Path, nine, {std::to_string(point)});
    if (status == 0) break;  // no such point: the run went through
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "point " << point << ": " << status;
    ++killed;
    for (int start = 1; start <= 2; ++start) {
      ASSERT_EQ(RunCycle(folder.Path, ten + start, {"book"}), 0);
      ExpectTheDayMatchesTheIntervals(folder.Path, "killed at point " + std::to_string(point) +
                                                       ", start " + std::to_string(start));
    }
  }
  EXPECT_GE(killed, 10) << "the cycle has renames and unlinks to kill at";
  std::cout << "[ journal ] killed at " << killed << " points" << std::endl;
}

// A journal that cannot be deleted after its save is emptied instead: the starts that find
// it book nothing.
TEST(JournalKillPoints, AJournalThatCannotBeDeletedIsNeverBookedAgain) {
  TempFolder folder;
  const int64_t nine = At(2026, 3, 10, 9, 0, 0).ToSeconds(),
                ten = At(2026, 3, 10, 10, 0, 0).ToSeconds();
  ASSERT_EQ(RunCycle(folder.Path, nine, {"0", "1"}), 0);
  ASSERT_TRUE(std::filesystem::exists(folder.Path / "Horalog.xml.journal"));
  EXPECT_EQ(std::filesystem::file_size(folder.Path / "Horalog.xml.journal"), 0u);
  for (int start = 1; start <= 2; ++start) {
    ASSERT_EQ(RunCycle(folder.Path, ten + start, {"book"}), 0);
    ExpectTheDayMatchesTheIntervals(folder.Path, "start " + std::to_string(start));
  }
  EXPECT_FALSE(
      std::filesystem::exists(folder.Path / "Horalog.xml.journal"));  // removed once it could be
}
#endif  // !_WIN32
