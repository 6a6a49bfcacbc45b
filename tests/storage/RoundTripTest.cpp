// The data file as written and read back: the exact text of the worked example, what a
// load rebuilds from it, and descriptions whose line breaks must not multiply.
#include <cstdio>

#include "WorkedExample.h"

namespace {

using RoundTrip = StorageFixture;

TEST_F(RoundTrip, WorkedExampleIsWrittenExactly) {
  BuildWorkedExample(*this);
  ASSERT_TRUE(list->Save());
  EXPECT_EQ(ReadBytes(DataPath()), WorkedExampleText());
  EXPECT_EQ(FilesIn(folder.Path), std::set<std::string>{"Horalog.xml"});

  // Stopping books the running interval into Counts: the next file is the same.
  list->StopMeasuring();
  ASSERT_TRUE(list->Save());
  EXPECT_EQ(ReadBytes(DataPath()), WorkedExampleText());
}

TEST_F(RoundTrip, LoadOnTheSameDayContinuesTheDayAndClosesTheInterval) {
  WriteBytes(DataPath(), WorkedExampleText());
  ASSERT_TRUE(Restart(At(2011, 6, 19, 11, 0, 0)));
  EXPECT_EQ(Names(), (std::vector<std::string>{"Weekly report", "Code review"}));
  const CTask& report = *list->Tasks[0];
  EXPECT_TRUE(report.Active);
  EXPECT_EQ(list->GetActiveTask(), &report);
  EXPECT_FALSE(list->IsMeasuring());
  EXPECT_EQ(report.StoredWorkSeconds, 5520u);
  EXPECT_EQ(report.Created, At(2011, 6, 17, 8, 30, 12));
  EXPECT_EQ(report.Category, nullptr);
  EXPECT_EQ(report.Counts, (std::vector<CCount>{{At(2011, 6, 17, 8, 31, 0), 3900, 3720},
                                                {At(2011, 6, 19, 10, 2, 44), 1860, 1800}}));
  const CTask& review = *list->Tasks[1];
  EXPECT_FALSE(review.Active);
  EXPECT_EQ(review.Description, "Check the parser");
  EXPECT_EQ(review.GetCategoryName(), "Work");
  EXPECT_TRUE(review.Counts.empty());

  EXPECT_EQ(list->Efficiencies, (std::vector<CEfficiency>{{At(2011, 6, 17), 7200, 900, 3720}}));
  const CEfficiencyCounter& day = list->DayEfficiency;
  EXPECT_EQ(day.StartTime, At(2011, 6, 19));
  EXPECT_EQ(day.CarriedSeconds, 4100u);
  EXPECT_EQ(day.PauseSeconds, 60u);
  EXPECT_EQ(day.WorkSeconds, 1800u);
  EXPECT_EQ(list->MaxIdleSeconds, 60);
  EXPECT_EQ(list->HotKey, 'T');
  EXPECT_TRUE(list->ShowAtStartup);
  EXPECT_EQ(list->SortBy, 0);

  // A save right after the load, before a second passes, gives the same file back.
  ASSERT_TRUE(list->Save());
  EXPECT_EQ(ReadBytes(DataPath()), WorkedExampleText());
}

TEST_F(RoundTrip, LoadOnALaterDayPutsTheStoredDayInTheList) {
  WriteBytes(DataPath(), WorkedExampleText());
  ASSERT_TRUE(Restart(At(2011, 6, 20, 8, 0, 0)));
  EXPECT_EQ(list->Efficiencies, (std::vector<CEfficiency>{{At(2011, 6, 17), 7200, 900, 3720},
                                                          {At(2011, 6, 19), 4100, 60, 1800}}));
  EXPECT_EQ(list->DayEfficiency.StartTime, At(2011, 6, 20, 8, 0, 0));
  EXPECT_EQ(list->DayEfficiency.CarriedSeconds, 0u);
  EXPECT_EQ(list->DayEfficiency.WorkSeconds, 0u);
}

TEST_F(RoundTrip, AnEmptyListIsTheRootTwoListsAndToday) {
  ASSERT_TRUE(list->Save());
  EXPECT_EQ(
      ReadBytes(DataPath()),
      CrLf("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<Horalog MaxIdleSeconds=\"60\" HotKey=\"84\" ShowAtStartup=\"true\" "
           "SortBy=\"Priority\" ReturnFromIdleMinutes=\"5\" ForgottenTimerReminder=\"false\" "
           "ReminderActiveMinutes=\"10\" LongMeasurementHours=\"4\" StartWithDesktop=\"true\">\n"
           "\t<TaskList />\n"
           "\t<EfficiencyList>\n"
           "\t\t<Efficiency Date=\"2011-06-19\" Time=\"0\" PauseTime=\"0\" WorkTime=\"0\" />\n"
           "\t</EfficiencyList>\n"
           "</Horalog>\n"));
}

// Corrections reach the file at the next save like measured time: the intervals as they
// now are, the task's WorkTime their sum, the day records with the work where it belongs,
// and the running interval from its earlier start.
TEST_F(RoundTrip, CorrectionsAreSavedAndReadBack) {
  using R = EIntervalRefusal;
  CTask* task = AddTask("Report");
  ASSERT_EQ(list->AddInterval(*task, At(2011, 6, 18, 9, 0, 0), At(2011, 6, 18, 10, 30, 0)),
            R::Allowed);
  ASSERT_EQ(list->AddInterval(*task, At(2011, 6, 19, 8, 0, 0), At(2011, 6, 19, 9, 0, 0)),
            R::Allowed);
  ASSERT_EQ(list->SplitInterval(*task, 1, At(2011, 6, 19, 8, 15, 0)), R::Allowed);
  ASSERT_EQ(list->DeleteInterval(*task, 2), R::Allowed);
  list->StartMeasuring();
  source.Advance(60000);
  list->UpdateNow();
  ASSERT_EQ(list->BeginEarlier(30), R::Allowed);
  ASSERT_TRUE(list->Save());

  ASSERT_TRUE(Restart(At(2011, 6, 19, 11, 5, 0)));
  ASSERT_EQ(list->TaskCount(), 1u);
  task = list->Tasks[0].get();
  EXPECT_EQ(task->Counts, (std::vector<CCount>{{At(2011, 6, 18, 9, 0, 0), 5400, 5400},
                                               {At(2011, 6, 19, 8, 0, 0), 900, 900},
                                               {At(2011, 6, 19, 10, 30, 0), 1860, 1860}}));
  EXPECT_EQ(task->StoredWorkSeconds, 5400u + 900u + 1860u);
  EXPECT_EQ(list->Efficiencies, (std::vector<CEfficiency>{{At(2011, 6, 18), 5400, 0, 5400}}));
  EXPECT_EQ(list->DayEfficiency.WorkSeconds, 900u + 1860u);
  EXPECT_GE(list->DayEfficiency.CarriedSeconds, 900u + 1860u);
}

TEST_F(RoundTrip, SettingsAndTextsSurviveManySavesAndLoads) {
  list->MaxIdleSeconds = 9999;
  list->HotKey = static_cast<char>(0xC9);  // a letter beyond ASCII is written as a negative byte
  list->ShowAtStartup = false;
  list->SortBy = 1;
  list->ReturnFromIdleMinutes = 1440;
  list->ForgottenTimerReminder = true;
  list->ReminderActiveMinutes = 1;
  list->LongMeasurementHours = 24;
  CTask* task = AddTask("Fix \"quotes\", <tags> & 'apostrophes'", 255, "Été");
  const std::string description = "First line\r\n\r\n\tindented <b>&amp;</b>\r\nlast \"one\"\r\n";
  task->Description = description;
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(list->Save());
    ASSERT_TRUE(Restart(At(2011, 6, 19, 11, 0, 0)));
    ASSERT_EQ(list->TaskCount(), 1u);
    task = list->Tasks[0].get();
    EXPECT_EQ(task->Description, description) << "round " << round;
    EXPECT_EQ(task->Name, "Fix \"quotes\", <tags> & 'apostrophes'");
    EXPECT_EQ(task->GetCategoryName(), "Été");
    EXPECT_EQ(task->Priority, 255);
  }
  EXPECT_EQ(list->MaxIdleSeconds, 9999);
  EXPECT_EQ(list->HotKey, static_cast<char>(0xC9));
  EXPECT_FALSE(list->ShowAtStartup);
  EXPECT_EQ(list->SortBy, 1);
  EXPECT_EQ(list->ReturnFromIdleMinutes, 1440);
  EXPECT_TRUE(list->ForgottenTimerReminder);
  EXPECT_EQ(list->ReminderActiveMinutes, 1);
  EXPECT_EQ(list->LongMeasurementHours, 24);
  const std::string text = ReadBytes(DataPath());
  EXPECT_NE(text.find("HotKey=\"-55\""), std::string::npos);
  EXPECT_NE(text.find("Description=\"First line&#10;&#10;&#09;indented"), std::string::npos)
      << text;
}

// Python runs beside the Linux builds only.
#ifndef _WIN32
// A reader that is not ours (Python's expat) must see the values the model holds, with each
// CR LF of a description seen as the single LF that our reader turns back into CR LF.
TEST_F(RoundTrip, AConformingReaderSeesTheSameValues) {
  CTask* task = AddTask("Ça & <va> \"bien\"", 64, "Работа");
  task->Description = "one\r\ntwo\tthree 'four'";
  ASSERT_TRUE(list->Save());
  const std::string script =
      "import sys, xml.etree.ElementTree as ET\n"
      "t = ET.parse(sys.argv[1]).getroot().find('TaskList/Task')\n"
      "sys.stdout.buffer.write('|'.join(t.get(k) for k in ('Name', 'Description', 'Category', "
      "'Priority')).encode('utf-8'))\n";
  const fs::path scriptPath = folder.Path / "read.py";
  WriteBytes(scriptPath, script);
  const std::string command = std::string(HORALOG_PYTHON) + " " + scriptPath.string() + " " +
                              DataPath().string() + " > " + (folder.Path / "out").string();
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(ReadBytes(folder.Path / "out"), "Ça & <va> \"bien\"|one\ntwo\tthree 'four'|Работа|64");
}

#endif  // !_WIN32

}  // namespace
