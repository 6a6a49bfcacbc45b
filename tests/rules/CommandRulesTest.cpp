// The commands for scripts and status bars: what the words ask for, and the lines written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/rules/CommandRules.h"

namespace {

using Words = std::vector<std::string>;

// Every case must parse without a problem. When no interval is given the expected value is 60, and
// the bare --toggle and --help give no command at all.
TEST(CommandRules, ReadsTheCommandsAndTheirOptions) {
  struct Case {
    Words words;
    ECommand command;
    std::string task;
    bool json, follow;
    std::string format;
    int interval;
  };
  // The word -- ends the options, so --odd name is taken as the task name, and 3 stays a name
  // rather than a number.
  const Case cases[] = {
      {{}, ECommand::None, "", false, false, "", 60},
      {{"--toggle"}, ECommand::None, "", false, false, "", 60},
      {{"--help"}, ECommand::None, "", false, false, "", 60},
      {{"start", "Email"}, ECommand::Start, "Email", false, false, "", 60},
      {{"start", "--", "--odd name"}, ECommand::Start, "--odd name", false, false, "", 60},
      {{"start", "3"}, ECommand::Start, "3", false, false, "", 60},
      {{"stop"}, ECommand::Stop, "", false, false, "", 60},
      {{"toggle"}, ECommand::Toggle, "", false, false, "", 60},
      {{"status"}, ECommand::Status, "", false, false, "", 60},
      {{"status", "--json", "--follow"}, ECommand::Status, "", true, true, "", 60},
      {{"status", "--format", "{task} {elapsed}"},
       ECommand::Status,
       "",
       false,
       false,
       "{task} {elapsed}",
       60},
      {{"status", "--format={state}"}, ECommand::Status, "", false, false, "{state}", 60},
      {{"status", "--follow", "--interval", "5"}, ECommand::Status, "", false, true, "", 5},
      {{"status", "--interval=86400"}, ECommand::Status, "", false, false, "", 86400},
      {{"list", "--json"}, ECommand::List, "", true, false, "", 60},
  };
  for (const Case& c : cases) {
    const CCommandLine line = ParseCommandLine(c.words);
    const std::string what = c.words.empty() ? "(nothing)" : c.words.front();
    EXPECT_EQ(line.Problem, EUsageProblem::None) << what << " " << line.Offending;
    EXPECT_EQ(line.Command, c.command) << what;
    EXPECT_EQ(line.Task, c.task) << what;
    EXPECT_EQ(line.Json, c.json) << what;
    EXPECT_EQ(line.Follow, c.follow) << what;
    EXPECT_EQ(line.Format, c.format) << what;
    // HasFormat must be set exactly when a format was given; every format in these cases is
    // non-empty.
    EXPECT_EQ(line.HasFormat, !c.format.empty()) << what;
    EXPECT_EQ(line.IntervalSeconds, c.interval) << what;
  }
}

// Each bad line must name the word at fault in Offending. For --json=yes only the option part is
// named, and for a bad field the field is named with its braces. A missing task, or --json
// together with --format, names nothing.
TEST(CommandRules, RefusesWordsACommandDoesNotTakeNamingTheFirst) {
  struct Case {
    Words words;
    EUsageProblem problem;
    std::string offending;
  };
  const Case cases[] = {
      {{"start"}, EUsageProblem::MissingTask, ""},
      {{"start", ""}, EUsageProblem::MissingTask, ""},
      {{"start", "Email", "Mail"}, EUsageProblem::ExtraArgument, "Mail"},
      {{"stop", "Email"}, EUsageProblem::ExtraArgument, "Email"},
      {{"stop", "--json"}, EUsageProblem::UnknownOption, "--json"},
      {{"toggle", "--follow"}, EUsageProblem::UnknownOption, "--follow"},
      {{"list", "--follow"}, EUsageProblem::UnknownOption, "--follow"},
      {{"status", "--jsn"}, EUsageProblem::UnknownOption, "--jsn"},
      {{"status", "--json=yes"}, EUsageProblem::UnknownOption, "--json"},
      {{"status", "--format"}, EUsageProblem::MissingValue, "--format"},
      {{"status", "--interval"}, EUsageProblem::MissingValue, "--interval"},
      {{"status", "--interval", "0"}, EUsageProblem::BadInterval, "0"},
      {{"status", "--interval", "5s"}, EUsageProblem::BadInterval, "5s"},
      {{"status", "--interval", "86401"}, EUsageProblem::BadInterval, "86401"},
      {{"status", "--interval", "-3"}, EUsageProblem::BadInterval, "-3"},
      {{"status", "--format", "{task} {project}"}, EUsageProblem::UnknownField, "{project}"},
      {{"status", "--json", "--format", "{task}"}, EUsageProblem::JsonWithFormat, ""},
  };
  // The messages quote the last word, since every case here has at least one.
  for (const Case& c : cases) {
    const CCommandLine line = ParseCommandLine(c.words);
    EXPECT_EQ(line.Problem, c.problem) << c.words.back();
    EXPECT_EQ(line.Offending, c.offending) << c.words.back();
  }
}

// Builds task 2, Email in Work, with 3:10:59 of work today. A measuring state started at second
// 1,000,000, and a stopped one has 0 as its start.
CTrackerState Measured(bool measuring, bool paused) {
  CTrackerState state;
  state.Measuring = measuring;
  state.Paused = paused;
  state.ActiveTaskId = 2;
  state.ActiveTask = "Email";
  state.ActiveCategory = "Work";
  state.MeasuringSince = measuring ? 1'000'000 : 0;
  state.TodayWorkSeconds = 3 * 3600 + 10 * 60 + 59;
  return state;
}

TEST(CommandRules, StatusFactsCountTheRunFromItsStart) {
  struct Case {
    const char* what;
    CTrackerState state;
    int64_t now;
    EStatusState status;
    int64_t elapsed;
  };
  // Elapsed time is now minus the start: 1,000,100 − 1,000,000 = 100 for the paused case. A clock
  // at 999,000, behind the start, gives 0 rather than a negative span, and a stopped run also
  // gives 0.
  const Case cases[] = {
      {"measuring", Measured(true, false), 1'000'000 + 12 * 60 + 30, EStatusState::Measuring,
       12 * 60 + 30},
      {"paused", Measured(true, true), 1'000'100, EStatusState::Paused, 100},
      {"stopped", Measured(false, false), 1'000'100, EStatusState::Stopped, 0},
      {"a clock behind the start", Measured(true, false), 999'000, EStatusState::Measuring, 0},
  };
  for (const Case& c : cases) {
    const CStatusFacts facts = StatusFactsOf(c.state, c.now);
    EXPECT_EQ(facts.State, c.status) << c.what;
    EXPECT_EQ(facts.ElapsedSeconds, c.elapsed) << c.what;
    EXPECT_EQ(facts.TodaySeconds, c.state.TodayWorkSeconds) << c.what;
    EXPECT_EQ(facts.Task, "Email") << c.what;
  }
}

TEST(CommandRules, TemplatesFillTheirFieldsAndKeepOtherBraces) {
  // An elapsed 12:59 reads as 0:12 and a day of 27 hours 5 minutes as 27:05, because durations are
  // cut to whole minutes and the hours do not wrap at 24.
  const CStatusFacts facts{.State = EStatusState::Measuring,
                           .Task = "Email",
                           .Category = "Work",
                           .ElapsedSeconds = 12 * 60 + 59,
                           .TodaySeconds = 27 * 3600 + 5 * 60};
  struct Case {
    const char* format;
    const char* line;
  };
  // Only the five known fields in braces are filled. A lone brace, an unknown field and an
  // unclosed {task stay as written, and {state} takes the word passed as the third argument.
  const Case cases[] = {
      {"{task} {elapsed} · {today} today", "Email 0:12 · 27:05 today"},
      {"[{category}] {state}", "[Work] running"},
      {"{task}{task}", "EmailEmail"},
      {"{ {task} }", "{ Email }"},
      {"{unknown} {task", "{unknown} {task"},
      {"no fields", "no fields"},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FillStatusTemplate(c.format, facts, "running"), c.line) << c.format;
  EXPECT_EQ(UnknownStatusField("{task} {elapsed} {today} {state} {category}"), "");
  // Field names are case-sensitive, and this function returns the unknown field without its
  // braces.
  EXPECT_EQ(UnknownStatusField("{task} {Task}"), "Task");
}

TEST(CommandRules, DurationsAreHoursAndMinutes) {
  struct Case {
    int64_t seconds;
    const char* text;
  };
  // Minutes are cut, not rounded: 59 seconds reads 0:00 and 3599 reads 0:59. A negative span reads
  // 0:00, and 100 hours plus 61 seconds reads 100:01.
  const Case cases[] = {{0, "0:00"},    {59, "0:00"},   {60, "0:01"},
                        {3599, "0:59"}, {3600, "1:00"}, {100 * 3600 + 61, "100:01"},
                        {-5, "0:00"}};
  for (const Case& c : cases) EXPECT_EQ(HoursMinutes(c.seconds), c.text) << c.seconds;
}

TEST(CommandRules, JsonEscapesWhatWouldBreakTheLine) {
  struct Case {
    std::string text;
    const char* json;
  };
  const Case cases[] = {
      {"Email", R"("Email")"},
      {R"(say "hi" \o/)", R"("say \"hi\" \\o/")"},
      {"two\nlines\tand\x01", R"("two\nlines\tand\u0001")"},
      {"Bücher · ✓", "\"Bücher · ✓\""},
  };
  for (const Case& c : cases) EXPECT_EQ(JsonString(c.text), c.json) << c.text;
  // A paused state sets both class and alt to paused, and the fields come in the order text,
  // tooltip, class, alt.
  EXPECT_EQ(WaybarJson("Email 0:12", "Email (Work)", EStatusState::Paused),
            R"j({"text":"Email 0:12","tooltip":"Email (Work)","class":"paused","alt":"paused"})j");
}

TEST(CommandRules, TaskListsNameEveryTaskOnce) {
  // The first task sets no RunSeconds, Active or Measuring, so it is written with 0 and false for
  // them.
  const std::vector<CListedTask> tasks = {
      {.Id = 1, .Name = "Report", .Category = "Work", .Priority = 128, .TotalSeconds = 3600},
      {.Id = 2,
       .Name = "Mail \"inbox\"",
       .Category = "(unassigned)",
       .Priority = 64,
       .RunSeconds = 61,
       .TotalSeconds = 121,
       .Active = true,
       .Measuring = true},
  };
  EXPECT_EQ(TaskListJson(tasks),
            R"([{"id":1,"name":"Report","category":"Work","priority":128,"run_seconds":0,)"
            R"("total_seconds":3600,"active":false,"measuring":false},)"
            R"j({"id":2,"name":"Mail \"inbox\"","category":"(unassigned)","priority":64,)j"
            R"("run_seconds":61,"total_seconds":121,"active":true,"measuring":true}])");
  // Rows are tab-separated: id, name, category, total as hours:minutes, and a mark column. For
  // example, 121 seconds shows as 0:02, the active measuring task is marked *> and the other
  // task's mark is empty. Each row ends in a newline.
  EXPECT_EQ(TaskListText(tasks),
            "1\tReport\tWork\t1:00\t\n2\tMail \"inbox\"\t(unassigned)\t0:02\t*>\n");
  // With no tasks the result is an empty array.
  EXPECT_EQ(TaskListJson({}), "[]");
}

}  // namespace
