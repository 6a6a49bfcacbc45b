// horalog-export, run as a program: the JSON and CSV it prints, its errors, and that it
// writes nothing anywhere.
#ifdef _WIN32
#include <windows.h>  // lean, without min and max: see the top CMakeLists.txt
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>
#include <pugixml.hpp>
#include <regex>

#include "WorkedExample.h"

namespace {

struct Outcome {
  int status = -1;
  std::string out, err;
};

#ifdef _WIN32
std::wstring Wide(const std::string& utf8) {
  std::wstring wide(utf8.size(), L'\0');
  wide.resize(::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                    wide.data(), static_cast<int>(wide.size())));
  return wide;
}

// The argument in quotes as CommandLineToArgvW reads it back: the backslashes before a quote
// (or before the closing one) doubled, each quote escaped.
std::wstring Quoted(const std::wstring& argument) {
  std::wstring quoted = L"\"";
  size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, L'\\');
  return quoted + L"\"";
}

// Output to a new file that the started program inherits.
HANDLE InheritedFile(const fs::path& path) {
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  return ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}
#endif

class ExportCommand : public StorageFixture {
 protected:
#ifdef _WIN32
  // horalog-export.exe from beside this program; the arguments in UTF-8. Standard output
  // and standard error go to files read back afterwards.
  Outcome Run(std::vector<std::string> arguments) {
    std::wstring self(MAX_PATH, L'\0');
    self.resize(::GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
    const fs::path program = fs::path(self).parent_path() / "horalog-export.exe";
    std::wstring command = Quoted(program.wstring());
    for (const std::string& argument : arguments) command += L" " + Quoted(Wide(argument));
    const fs::path outFile = output.Path / "stdout", errFile = output.Path / "stderr";
    const HANDLE out = InheritedFile(outFile), err = InheritedFile(errFile);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION child{};
    Outcome outcome;
    if (::CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                         nullptr, &startup, &child)) {
      ::WaitForSingleObject(child.hProcess, INFINITE);
      DWORD status = 0;
      if (::GetExitCodeProcess(child.hProcess, &status)) outcome.status = static_cast<int>(status);
      ::CloseHandle(child.hProcess);
      ::CloseHandle(child.hThread);
    }
    ::CloseHandle(out);
    ::CloseHandle(err);
    outcome.out = ReadBytes(outFile);
    outcome.err = ReadBytes(errFile);
    return outcome;
  }
#else
  // Standard output goes to a file read back afterwards, or to `to` (such as /dev/full).
  Outcome Run(std::vector<std::string> arguments, const fs::path& to = {}) {
    const fs::path outFile = output.Path / "stdout", errFile = output.Path / "stderr";
    const pid_t child = fork();
    if (child == 0) {
      freopen(to.empty() ? outFile.c_str() : to.c_str(), "w", stdout);
      freopen(errFile.c_str(), "w", stderr);
      std::vector<char*> argv{const_cast<char*>(HORALOG_EXPORT)};
      for (std::string& argument : arguments) argv.push_back(argument.data());
      argv.push_back(nullptr);
      execv(HORALOG_EXPORT, argv.data());
      _exit(127);
    }
    Outcome outcome;
    int status = 0;
    waitpid(child, &status, 0);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (to.empty()) outcome.out = ReadBytes(outFile);
    outcome.err = ReadBytes(errFile);
    return outcome;
  }
#endif
  TempFolder output;  // outside the data folder, which must stay untouched
};

TEST_F(ExportCommand, PrintsTheWorkedExampleAsJson) {
  WriteBytes(DataPath(), WorkedExampleText());
  const Outcome result = Run({"--now", "2011-06-19 11:00:00", DataPath().string()});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(
      result.out,
      "{\"settings\": {\"MaxIdleSeconds\": 60, \"HotKey\": 84, \"ShowAtStartup\": true, "
      "\"SortBy\": 0, \"ReturnFromIdleMinutes\": 5, \"ForgottenTimerReminder\": false, "
      "\"ReminderActiveMinutes\": 10, \"LongMeasurementHours\": 4}, "
      "\"tasks\": [{\"Name\": \"Weekly report\", \"Description\": \"\", \"Category\": "
      "\"(unassigned)\", "
      "\"Priority\": 192, \"WorkTime\": 5520, \"Created\": \"2011-06-17 08:30:12\", \"Active\": "
      "true, "
      "\"Counts\": [{\"Start\": \"2011-06-17 08:31:00\", \"Time\": 3900, \"WorkTime\": 3720}, "
      "{\"Start\": \"2011-06-19 10:02:44\", \"Time\": 1860, \"WorkTime\": 1800}]}, "
      "{\"Name\": \"Code review\", \"Description\": \"Check the parser\", \"Category\": \"Work\", "
      "\"Priority\": 128, \"WorkTime\": 0, \"Created\": \"2011-06-18 14:05:09\", \"Active\": "
      "false, "
      "\"Counts\": []}], "
      "\"efficiencies\": [{\"Date\": \"2011-06-17\", \"Time\": 7200, \"PauseTime\": 900, "
      "\"WorkTime\": 3720}], "
      "\"today\": {\"Date\": \"2011-06-19\", \"Time\": 4100, \"PauseTime\": 60, \"WorkTime\": "
      "1800}, "
      "\"archived\": []}\n");
}

// What the statistics window draws: days counted from 1970-01-01 (2011-06-17 is day 15142),
// the second interval's as the step from the first's, seconds of the day, the records after
// the tasks; nothing written anywhere.
TEST_F(ExportCommand, PrintsWhatTheStatisticsWindowDraws) {
  WriteBytes(DataPath(), WorkedExampleText());
  const Outcome result = Run({"--statistics", "--now", "2011-06-19 11:00:00", DataPath().string()});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out,
            "{\"format\": \"horalog-statistics-2\", \"tasks\": ["
            "{\"name\": \"Weekly report\", \"description\": \"\", \"category\": \"(unassigned)\", "
            "\"priority\": 192, "
            "\"workTime\": 5520, \"archived\": false}, "
            "{\"name\": \"Code review\", \"description\": \"Check the parser\", \"category\": "
            "\"Work\", \"priority\": 128, "
            "\"workTime\": 0, \"archived\": false}], "
            "\"intervals\": [0,2,15142,30660,3900,3720,2,36164,1860,1800], \"clockChanges\": [], "
            "\"records\": [15142,7200,900,3720,15144,4100,60,1800]}\n");
  EXPECT_EQ(FilesIn(folder.Path), std::set<std::string>{"Horalog.xml"});
}

// An archive written twice over by earlier versions (ended between archiving and the save
// that follows): each task and each record counts once, a task by its last copy.
TEST_F(ExportCommand, TheStatisticsCountWhatTheArchiveHoldsTwiceOnce) {
  WriteBytes(DataPath(), DataFile("<TaskList/><EfficiencyList/>"));
  fs::create_directory(folder.Path / "Archive");
  const std::string task =
      "<Task Name=\"Old\" Description=\"\" Category=\"(unassigned)\" Priority=\"128\" "
      "Created=\"2011-01-01 08:00:00\" WorkTime=";
  const std::string record =
      "<Efficiency Date=\"2011-01-03\" Time=\"100\" PauseTime=\"10\" WorkTime=\"60\"/>";
  WriteBytes(
      folder.Path / "Archive" / "HoralogArchive.xml",
      "<Horalog ArchiveTasks=\"True\"><TaskList>" + task +
          "\"60\"><Count Start=\"2011-01-03 09:00:00\" Time=\"100\" WorkTime=\"60\"/></Task>" +
          task +
          "\"90\"><Count Start=\"2011-01-03 09:00:00\" Time=\"100\" WorkTime=\"60\"/>"
          "<Count Start=\"2011-01-04 09:00:00\" Time=\"30\" WorkTime=\"30\"/></Task></TaskList>"
          "<EfficiencyList>" +
          record + record + "</EfficiencyList></Horalog>");
  const Outcome result = Run({"--statistics", "--now", "2011-06-19 11:00:00", DataPath().string()});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(
      result.out.find(
          "\"tasks\": [{\"name\": \"Old\", \"description\": \"\", \"category\": \"(unassigned)\", "
          "\"priority\": 128, \"workTime\": 90, \"archived\": true}], "
          "\"intervals\": [0,2,14977,32400,100,60,1,32400,30,30], "),
      std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find("\"records\": [14977,100,10,60]}"), std::string::npos) << result.out;
}

TEST_F(ExportCommand, TwoYearsLaterEverythingWouldBeArchivedYetNothingIsWritten) {
  WriteBytes(DataPath(), WorkedExampleText());
  const Outcome result = Run({"--now", "2013-06-19 13:00:00", DataPath().string()});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(
      result.out.find(
          "\"efficiencies\": [], \"today\": null, \"archived\": "
          "[{\"Date\": \"2011-06-17\", \"Time\": 7200, \"PauseTime\": 900, \"WorkTime\": 3720}, "
          "{\"Date\": \"2011-06-19\", \"Time\": 4100, \"PauseTime\": 60, \"WorkTime\": 1800}]}\n"),
      std::string::npos)
      << result.out;
  EXPECT_EQ(FilesIn(folder.Path), std::set<std::string>{"Horalog.xml"});
  EXPECT_EQ(ReadBytes(DataPath()), WorkedExampleText());
}

TEST_F(ExportCommand, EscapesTextsAndPrintsCsvRows) {
  WriteBytes(
      DataPath(),
      DataFile("<TaskList><Task Name=\"Say &quot;hi&quot;, then\" Description=\"a&#10;b\\c&#9;\" "
               "Category=\"Été\" Priority=\"1\" WorkTime=\"7\" Created=\"2011-06-17 08:00:00\">"
               "<Count Start=\"2011-06-17 09:00:00\" Time=\"5\" WorkTime=\"4\"/>"
               "<Count Start=\"2011-06-18 09:00:00\" Time=\"3\" WorkTime=\"3\"/></Task>"
               "<Task Name=\"plain\" Category=\"line&#10;break\" Priority=\"1\" WorkTime=\"0\" "
               "Created=\"2011-06-17 08:00:00\"><Count Start=\"2011-06-17 10:00:00\" Time=\"1\" "
               "WorkTime=\"1\"/></Task></TaskList>",
               " SortBy=\"Name\""));
  const Outcome json = Run({"--now", "2011-06-19 11:00:00", DataPath().string()});
  EXPECT_NE(
      json.out.find("\"Name\": \"Say \\\"hi\\\", then\", \"Description\": \"a\\r\\nb\\\\c\\t\", "
                    "\"Category\": \"Été\""),
      std::string::npos)
      << json.out;
  const Outcome csv = Run({"--csv", "--now", "2011-06-19 11:00:00", DataPath().string()});
  EXPECT_EQ(csv.status, 0) << csv.err;
  EXPECT_EQ(csv.out,
            "Task,Category,Start,Time,WorkTime\r\n"
            "\"Say \"\"hi\"\", then\",Été,2011-06-17 09:00:00,5,4\r\n"
            "\"Say \"\"hi\"\", then\",Été,2011-06-18 09:00:00,3,3\r\n"
            "plain,\"line\nbreak\",2011-06-17 10:00:00,1,1\r\n");
}

// Texts that a spreadsheet would run as formulas are written as text, also where a reader
// that splits at a semicolon (many locales), a tab or a line break, or that drops leading
// spaces, would begin a cell with one; numbers stay numbers.
TEST_F(ExportCommand, CsvKeepsSpreadsheetsFromRunningTextsAsFormulas) {
  const struct {
    const char* stored;  // as the data file holds it
    const char* field;   // as the CSV writes it
  } cases[] = {
      {"=1+1", "'=1+1"},
      {"+31 20 555", "'+31 20 555"},
      {"-x", "'-x"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"&#9;tab", "'\ttab"},
      {"&#13;cr", "\"'\rcr\""},
      {"=A1,B1", "\"'=A1,B1\""},
      {"a=b", "a=b"},
      {"", ""},
      {" =1+1", "\"' =1+1\""},
      {"  @x", "\"'  @x\""},
      {"&#9; -1", "'\t -1"},
      {"a;=1+1", "\"'a;=1+1\""},
      {"a, +1", "\"'a, +1\""},
      {"a&#9;-1", "'a\t-1"},
      {"a&#10;@x", "\"'a\n@x\""},
      {"a;b", "\"a;b\""},
      {" x", "\" x\""},
      {"x-y; a+b", "\"x-y; a+b\""},
  };
  for (const auto& c : cases) {
    WriteBytes(
        DataPath(),
        DataFile(
            std::string("<TaskList><Task Name=\"") + c.stored + "\" Category=\"" + c.stored +
            "\" Priority=\"1\" WorkTime=\"0\" Created=\"2011-06-17 08:00:00\">"
            "<Count Start=\"2011-06-17 09:00:00\" Time=\"5\" WorkTime=\"4\"/></Task></TaskList>"));
    const Outcome csv = Run({"--csv", "--now", "2011-06-19 11:00:00", DataPath().string()});
    EXPECT_EQ(csv.out, std::string("Task,Category,Start,Time,WorkTime\r\n") + c.field + ',' +
                           c.field + ",2011-06-17 09:00:00,5,4\r\n")
        << c.stored;
  }
}

TEST_F(ExportCommand, WithoutNowTheLocalTimeDecidesToday) {
  WriteBytes(DataPath(),
             DataFile("<EfficiencyList><Efficiency Date=\"today\" Time=\"9\" PauseTime=\"0\" "
                      "WorkTime=\"0\"/></EfficiencyList>"));
  const Outcome result = Run({DataPath().string()});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.out.find("\"efficiencies\": [], \"today\": {\"Date\": \""), std::string::npos)
      << result.out;
}

TEST_F(ExportCommand, FailsWithTheReasonAndPrintsNothing) {
  WriteBytes(DataPath(), "<?xml version=\"1.0\"?>\r\n<Horalog>\r\n<TaskList>\r\n</Horalog>\r\n");
  const Outcome damaged = Run({DataPath().string()});
  EXPECT_EQ(damaged.status, 1);
  EXPECT_EQ(damaged.out, "");
  EXPECT_NE(damaged.err.find("Horalog.xml, line 4: "), std::string::npos) << damaged.err;

  WriteBytes(DataPath(),
             DataFile("<TaskList><Task Name=\"a\" Category=\"c\" Priority=\"1\" WorkTime=\"0\" "
                      "Created=\"2011-13-01 08:00:00\"/></TaskList>"));
  const Outcome impossible = Run({"--csv", DataPath().string()});
  EXPECT_EQ(impossible.status, 1);
  EXPECT_EQ(impossible.out, "");
  EXPECT_NE(impossible.err.find("2011-13-01 08:00:00"), std::string::npos) << impossible.err;

  const Outcome missing = Run({(folder.Path / "absent.xml").string()});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_NE(missing.err.find("absent.xml"), std::string::npos) << missing.err;

  EXPECT_EQ(FilesIn(folder.Path), std::set<std::string>{"Horalog.xml"});  // no copy kept aside
}

// One task with a description longer than the output's buffer and many intervals: the output
// is written in many pieces, which must join into exactly the rows and the text there are.
TEST_F(ExportCommand, PrintsOutputsLargerThanItsBufferWhole) {
  const std::string description(300000, 'd');
  std::string counts, rows, intervals;
  for (int i = 0; i < 20000; ++i) {
    char start[20];
    std::snprintf(start, sizeof start, "2011-%02d-%02d %02d:%02d:%02d", 1 + i % 12, 1 + i % 28,
                  i % 24, i % 60, (i * 7) % 60);
    counts += std::string("<Count Start=\"") + start + "\" Time=\"" + std::to_string(i * 13) +
              "\" WorkTime=\"" + std::to_string(i) + "\"/>";
    rows += std::string("n,c,") + start + ',' + std::to_string(i * 13) + ',' + std::to_string(i) +
            "\r\n";
    intervals += std::string(i ? ", " : "") + "{\"Start\": \"" + start +
                 "\", \"Time\": " + std::to_string(i * 13) +
                 ", \"WorkTime\": " + std::to_string(i) + "}";
  }
  WriteBytes(DataPath(), DataFile("<TaskList><Task Name=\"n\" Description=\"" + description +
                                  "\" Category=\"c\" Priority=\"1\" WorkTime=\"0\" "
                                  "Created=\"2011-01-01 08:00:00\">" +
                                  counts + "</Task></TaskList>"));
  const Outcome csv = Run({"--csv", "--now", "2011-12-31 11:00:00", DataPath().string()});
  EXPECT_EQ(csv.status, 0) << csv.err;
  EXPECT_TRUE(csv.out == "Task,Category,Start,Time,WorkTime\r\n" + rows) << csv.out.size();

  const Outcome json = Run({"--now", "2011-12-31 11:00:00", DataPath().string()});
  EXPECT_EQ(json.status, 0) << json.err;
  EXPECT_NE(json.out.find("\"Description\": \"" + description + "\", \"Category\": \"c\""),
            std::string::npos);
  EXPECT_NE(json.out.find("\"Counts\": [" + intervals +
                          "]}], \"efficiencies\": [], \"today\": null, "
                          "\"archived\": []}\n"),
            std::string::npos);
}

// POSIX only: /dev/full (the Windows build leaves it out).
#ifndef _WIN32
// A full disk, found at the last flush of a short output or while a long one is still being
// made: one message, exit code 1.
TEST_F(ExportCommand, FailsWhenTheOutputCannotBeWritten) {
  std::string counts;
  for (int i = 0; i < 10000; ++i)
    counts += "<Count Start=\"2011-06-17 09:00:00\" Time=\"5\" WorkTime=\"4\"/>";
  const std::string shortFile = WorkedExampleText();
  const std::string longFile = DataFile(
      "<TaskList><Task Name=\"t\" Category=\"c\" Priority=\"1\" WorkTime=\"0\" "
      "Created=\"2011-06-17 08:00:00\">" +
      counts + "</Task></TaskList>");
  for (const std::string* file : {&shortFile, &longFile}) {
    WriteBytes(DataPath(), *file);
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--now", "2011-06-19 11:00:00", DataPath().string()},
          {"--csv", "--now", "2011-06-19 11:00:00", DataPath().string()}}) {
      const Outcome result = Run(arguments, "/dev/full");
      EXPECT_EQ(result.status, 1) << arguments[0] << ' ' << file->size();
      EXPECT_EQ(result.err, std::string("horalog-export: ") + std::strerror(ENOSPC) + "\n");
    }
  }
}

#endif  // !_WIN32

// Three tasks (in the list's order) with intervals on both sides of midnight around the days the
// filters name, past daily records, today's record (21 June) and one that leaves for the archive.
std::string FilterFixture() {
  const auto task = [](const char* name, std::initializer_list<const char*> starts) {
    std::string text = std::string("<Task Name=\"") + name +
                       "\" Category=\"Work\" Priority=\"1\" WorkTime=\"99\" "
                       "Created=\"2009-01-01 08:00:00\">";
    for (const char* start : starts)
      text += std::string("<Count Start=\"") + start + "\" Time=\"5\" WorkTime=\"4\"/>";
    return text + "</Task>";
  };
  const auto record = [](const char* date) {
    return std::string("<Efficiency Date=\"") + date +
           "\" Time=\"9\" PauseTime=\"1\" WorkTime=\"8\"/>";
  };
  return DataFile("<TaskList>" +
                  task("Weekly report", {"2011-06-16 23:59:59", "2011-06-17 00:00:00",
                                         "2011-06-19 23:59:59", "2011-06-20 00:00:00"}) +
                  task("Weekly reports", {"2011-06-18 13:00:00"}) +
                  task("Été", {"2011-06-18 12:00:00"}) + "</TaskList><EfficiencyList>" +
                  record("2009-06-01") + record("2011-06-16") + record("2011-06-17") +
                  record("2011-06-19") + record("2011-06-21") + "</EfficiencyList>");
}
constexpr const char* FilterNow = "2011-06-21 11:00:00";

// The intervals each choice of options keeps, as CSV rows (task and start).
TEST_F(ExportCommand, FromToAndTaskKeepTheirIntervals) {
  WriteBytes(DataPath(), FilterFixture());
  const struct {
    std::vector<std::string> options;
    std::vector<std::string> rows;  // Task,Start
  } cases[] = {
      {{},
       {"Weekly report,2011-06-16 23:59:59", "Weekly report,2011-06-17 00:00:00",
        "Weekly report,2011-06-19 23:59:59", "Weekly report,2011-06-20 00:00:00",
        "Weekly reports,2011-06-18 13:00:00", "Été,2011-06-18 12:00:00"}},
      // both ends are whole days, included
      {{"--from", "2011-06-17", "--to", "2011-06-19"},
       {"Weekly report,2011-06-17 00:00:00", "Weekly report,2011-06-19 23:59:59",
        "Weekly reports,2011-06-18 13:00:00", "Été,2011-06-18 12:00:00"}},
      {{"--from", "2011-06-18", "--to", "2011-06-18"},
       {"Weekly reports,2011-06-18 13:00:00", "Été,2011-06-18 12:00:00"}},
      {{"--from", "2011-06-20"}, {"Weekly report,2011-06-20 00:00:00"}},
      {{"--to", "2011-06-16"}, {"Weekly report,2011-06-16 23:59:59"}},
      {{"--from", "2012-01-01"}, {}},
      // the whole name, case folded; "Weekly reports" is another task
      {{"--task", "weekly REPORT"},
       {"Weekly report,2011-06-16 23:59:59", "Weekly report,2011-06-17 00:00:00",
        "Weekly report,2011-06-19 23:59:59", "Weekly report,2011-06-20 00:00:00"}},
      {{"--task", "ÉTÉ"}, {"Été,2011-06-18 12:00:00"}},
      {{"--task", "Weekly"}, {}},
      {{"--task", "Weekly report", "--from", "2011-06-19", "--to", "2011-06-21"},
       {"Weekly report,2011-06-19 23:59:59", "Weekly report,2011-06-20 00:00:00"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments{"--csv", "--now", FilterNow};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    arguments.push_back(DataPath().string());
    std::string expected = "Task,Category,Start,Time,WorkTime\r\n";
    for (const std::string& row : c.rows) {
      const size_t comma = row.find(',');
      expected += row.substr(0, comma) + ",Work" + row.substr(comma) + ",5,4\r\n";
    }
    const Outcome result = Run(arguments);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, expected) << testing::PrintToString(c.options);
  }
}

// In JSON the range also keeps the daily records of its days (today's and the archive's
// too); --task leaves the records and the task's own WorkTime alone.
TEST_F(ExportCommand, JsonFiltersTasksIntervalsAndDailyRecords) {
  WriteBytes(DataPath(), FilterFixture());
  const Outcome combined = Run({"--now", FilterNow, "--task", "weekly report", "--from",
                                "2011-06-17", "--to", "2011-06-19", DataPath().string()});
  EXPECT_EQ(combined.status, 0) << combined.err;
  EXPECT_EQ(
      combined.out,
      "{\"settings\": {\"MaxIdleSeconds\": 60, \"HotKey\": 84, \"ShowAtStartup\": true, "
      "\"SortBy\": 0, \"ReturnFromIdleMinutes\": 5, \"ForgottenTimerReminder\": false, "
      "\"ReminderActiveMinutes\": 10, \"LongMeasurementHours\": 4}, "
      "\"tasks\": [{\"Name\": \"Weekly report\", \"Description\": \"\", \"Category\": \"Work\", "
      "\"Priority\": 1, \"WorkTime\": 99, \"Created\": \"2009-01-01 08:00:00\", \"Active\": false, "
      "\"Counts\": [{\"Start\": \"2011-06-17 00:00:00\", \"Time\": 5, \"WorkTime\": 4}, "
      "{\"Start\": \"2011-06-19 23:59:59\", \"Time\": 5, \"WorkTime\": 4}]}], "
      "\"efficiencies\": [{\"Date\": \"2011-06-17\", \"Time\": 9, \"PauseTime\": 1, \"WorkTime\": "
      "8}, "
      "{\"Date\": \"2011-06-19\", \"Time\": 9, \"PauseTime\": 1, \"WorkTime\": 8}], "
      "\"today\": null, \"archived\": []}\n");

  // A range keeps the tasks whose intervals all lie outside it, with no intervals.
  const Outcome late = Run({"--now", FilterNow, "--from", "2011-06-20", DataPath().string()});
  EXPECT_NE(
      late.out.find(
          "\"Name\": \"Été\", \"Description\": \"\", \"Category\": \"Work\", \"Priority\": 1, "
          "\"WorkTime\": 99, \"Created\": \"2009-01-01 08:00:00\", \"Active\": false, \"Counts\": "
          "[]}"),
      std::string::npos)
      << late.out;
  EXPECT_NE(
      late.out.find("\"efficiencies\": [], \"today\": {\"Date\": \"2011-06-21\", \"Time\": 9, "
                    "\"PauseTime\": 1, \"WorkTime\": 8}, \"archived\": []}\n"),
      std::string::npos)
      << late.out;

  const Outcome early =
      Run({"--now", FilterNow, "--task", "Été", "--to", "2011-06-16", DataPath().string()});
  EXPECT_NE(early.out.find("\"Name\": \"Été\""), std::string::npos) << early.out;
  EXPECT_EQ(early.out.find("\"Name\": \"Weekly"), std::string::npos) << early.out;
  EXPECT_NE(early.out.find(
                "\"efficiencies\": [{\"Date\": \"2011-06-16\", \"Time\": 9, \"PauseTime\": 1, "
                "\"WorkTime\": 8}], \"today\": null, \"archived\": [{\"Date\": \"2009-06-01\", "
                "\"Time\": 9, \"PauseTime\": 1, \"WorkTime\": 8}]}\n"),
            std::string::npos)
      << early.out;
}

// --help and --version answer on standard output with status 0, whatever else the command
// line holds; --help prints the same options that a refused command line gets on stderr.
TEST_F(ExportCommand, HelpAndVersionGoToStandardOutput) {
  WriteBytes(DataPath(), WorkedExampleText());
  std::string usage = Run({}).err;
#ifdef _WIN32
  std::erase(usage, '\r');  // standard error is written as text there, standard output as bytes
#endif
  ASSERT_EQ(usage.rfind("usage: horalog-export", 0), 0u) << usage;
  const std::string version = std::string("horalog-export ") + HORALOG_PROJECT_VERSION + "\n";
  const struct {
    std::vector<std::string> arguments;
    const std::string& out;
  } cases[] = {
      {{"--help"}, usage},
      {{"-h"}, usage},
      {{"--csv", "--help", DataPath().string()}, usage},
      {{"--version"}, version},
      {{DataPath().string(), "--version"}, version},
  };
  for (const auto& c : cases) {
    const Outcome result = Run(c.arguments);
    EXPECT_EQ(result.status, 0) << testing::PrintToString(c.arguments);
    EXPECT_EQ(result.out, c.out) << testing::PrintToString(c.arguments);
    EXPECT_EQ(result.err, "") << testing::PrintToString(c.arguments);
  }
}

// The settings object as the export prints it for a root with these attributes.
TEST_F(ExportCommand, WritesEverySettingOfTheRoot) {
  const struct {
    const char* root;      // the root's attributes in the file
    const char* settings;  // the JSON's settings
  } cases[] = {
      {"",
       "{\"MaxIdleSeconds\": 60, \"HotKey\": 84, \"ShowAtStartup\": true, \"SortBy\": 0, "
       "\"ReturnFromIdleMinutes\": 5, \"ForgottenTimerReminder\": false, "
       "\"ReminderActiveMinutes\": 10, \"LongMeasurementHours\": 4}"},
      {" MaxIdleSeconds=\"300\" HotKey=\"75\" ShowAtStartup=\"false\" SortBy=\"Category\" "
       "ReturnFromIdleMinutes=\"12\" ForgottenTimerReminder=\"true\" ReminderActiveMinutes=\"25\" "
       "LongMeasurementHours=\"7\"",
       "{\"MaxIdleSeconds\": 300, \"HotKey\": 75, \"ShowAtStartup\": false, \"SortBy\": 2, "
       "\"ReturnFromIdleMinutes\": 12, \"ForgottenTimerReminder\": true, "
       "\"ReminderActiveMinutes\": 25, \"LongMeasurementHours\": 7}"},
      // a later version's settings, kept as the file has them, after the known ones
      {" Later=\"say &quot;yes&quot;\" SortBy=\"Name\" Öfter=\"3\"",
       "{\"MaxIdleSeconds\": 60, \"HotKey\": 84, \"ShowAtStartup\": true, \"SortBy\": 1, "
       "\"ReturnFromIdleMinutes\": 5, \"ForgottenTimerReminder\": false, "
       "\"ReminderActiveMinutes\": 10, \"LongMeasurementHours\": 4, "
       "\"Later\": \"say \\\"yes\\\"\", \"Öfter\": \"3\"}"},
  };
  for (const auto& c : cases) {
    WriteBytes(DataPath(), DataFile("<TaskList/><EfficiencyList/>", c.root));
    const Outcome result = Run({"--now", "2011-06-19 11:00:00", DataPath().string()});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out.rfind(std::string("{\"settings\": ") + c.settings + ", \"tasks\": ", 0),
              0u)
        << c.root << "\n"
        << result.out;
  }
}

// Every attribute the program writes on the root of its data file is a setting of the JSON,
// and the JSON has no other.
TEST_F(ExportCommand, TheSettingsAreTheAttributesTheProgramWrites) {
  ASSERT_TRUE(list->Save());
  pugi::xml_document saved;
  ASSERT_TRUE(saved.load_file(DataPath().c_str()));
  std::set<std::string> written;
  for (const pugi::xml_attribute& attribute : saved.document_element().attributes())
    written.insert(attribute.name());
  ASSERT_GE(written.size(), 8u);

  const Outcome result = Run({"--now", "2011-06-19 11:00:00", DataPath().string()});
  ASSERT_EQ(result.status, 0) << result.err;
  const size_t end = result.out.find("}, \"tasks\": ");
  ASSERT_NE(end, std::string::npos) << result.out;
  const std::string settings = result.out.substr(0, end);
  std::set<std::string> exported;
  const std::regex key("[{,] ?\"([^\"]+)\": ");
  for (auto match = std::sregex_iterator(settings.begin(), settings.end(), key);
       match != std::sregex_iterator(); ++match)
    exported.insert((*match)[1]);
  exported.erase("settings");
  EXPECT_EQ(exported, written) << settings;
}

TEST_F(ExportCommand, RefusesABadCommandLine) {
  WriteBytes(DataPath(), WorkedExampleText());
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{},
        {"--now", "2011-06-19", DataPath().string()},
        {"--now", "2011-02-30 10:00:00", DataPath().string()},
        {"--json", DataPath().string()},
        {DataPath().string(), DataPath().string()},
        // dates are yyyy-mm-dd, real and in order; every option needs its value
        {"--from", "2011-6-17", DataPath().string()},
        {"--from", "2011-02-29", DataPath().string()},
        {"--to", "2011-06-17 10:00:00", DataPath().string()},
        {"--to", "17.06.2011", DataPath().string()},
        {"--from", "2011-06-19", "--to", "2011-06-18", DataPath().string()},
        {DataPath().string(), "--from"},
        {DataPath().string(), "--to"},
        {DataPath().string(), "--task"},
        {"--task", "--csv"},
        // what the statistics window draws is all of it, in its own form
        {"--statistics", "--csv", DataPath().string()},
        {"--statistics", "--from", "2011-06-17", DataPath().string()}}) {
    const Outcome result = Run(arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("usage"), std::string::npos);
  }
}

}  // namespace
