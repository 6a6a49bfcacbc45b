#pragma once
// The data file's worked example: two tasks, the first one active while a measurement
// runs, one stored past day and the current day.
#include "StorageTestSupport.h"

inline const std::string& WorkedExampleText() {
  static const std::string text = CrLf(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<Horalog MaxIdleSeconds=\"60\" HotKey=\"84\" ShowAtStartup=\"true\" SortBy=\"Priority\" "
      "ReturnFromIdleMinutes=\"5\" ForgottenTimerReminder=\"false\" ReminderActiveMinutes=\"10\" "
      "LongMeasurementHours=\"4\" StartWithDesktop=\"true\">\n"
      "\t<TaskList>\n"
      "\t\t<Task Name=\"Weekly report\" Description=\"\" Category=\"(unassigned)\" "
      "Priority=\"192\" "
      "WorkTime=\"5520\" Created=\"2011-06-17 08:30:12\" Active=\"True\">\n"
      "\t\t\t<Count Start=\"2011-06-17 08:31:00\" Time=\"3900\" WorkTime=\"3720\" "
      "StartOffset=\"+0\" />\n"
      "\t\t\t<Count Start=\"2011-06-19 10:02:44\" Time=\"1860\" WorkTime=\"1800\" "
      "StartOffset=\"+0\" />\n"
      "\t\t</Task>\n"
      "\t\t<Task Name=\"Code review\" Description=\"Check the parser\" Category=\"Work\" "
      "Priority=\"128\" WorkTime=\"0\" Created=\"2011-06-18 14:05:09\" />\n"
      "\t</TaskList>\n"
      "\t<EfficiencyList>\n"
      "\t\t<Efficiency Date=\"2011-06-17\" Time=\"7200\" PauseTime=\"900\" WorkTime=\"3720\" />\n"
      "\t\t<Efficiency Date=\"2011-06-19\" Time=\"4100\" PauseTime=\"60\" WorkTime=\"1800\" />\n"
      "\t</EfficiencyList>\n"
      "</Horalog>\n");
  return text;
}

// Brings the fixture's list to the example's state the way the program gets there: started
// at 09:25:24, the report measured from 10:02:44 for 1860 seconds with one idle minute.
inline void BuildWorkedExample(StorageFixture& f) {
  f.source.SetNow(At(2011, 6, 19, 9, 25, 24));
  f.list = f.NewList();
  CTaskList& list = *f.list;
  CTask* report = f.AddTask("Weekly report", 192);
  report->Created = At(2011, 6, 17, 8, 30, 12);
  report->StoredWorkSeconds = 3720;
  report->Counts.push_back(CCount{At(2011, 6, 17, 8, 31, 0), 3900, 3720});
  CTask* review = f.AddTask("Code review", 128, "Work");
  review->Description = "Check the parser";
  review->Created = At(2011, 6, 18, 14, 5, 9);
  list.Efficiencies.push_back(CEfficiency{At(2011, 6, 17), 7200, 900, 3720});

  const auto pass = [&](uint32_t seconds) {
    f.source.Advance(seconds * 1000);
    list.Redraw();
  };
  pass(2240);  // 10:02:44
  list.StartMeasuring();
  pass(900);
  list.PauseMeasuring();
  pass(60);
  list.ResumeMeasuring();
  pass(900);  // 10:33:44
}
