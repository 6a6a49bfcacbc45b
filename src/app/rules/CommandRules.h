#pragma once
// The commands of `horalog` for scripts and status bars (start, stop, toggle, status,
// list), decided without the bus: what the words on the command line ask for, and how a
// status line and a task list are written (plain text, a template, Waybar's JSON).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/rules/TrackerRules.h"

enum class ECommand { None, Start, Stop, Toggle, Status, List };

// Why the words are not a command that can run (exit status 2); None when they are.
enum class EUsageProblem {
  None,
  MissingTask,     // start without a task
  ExtraArgument,   // a word the command takes none of (Offending)
  UnknownOption,   // an option the command does not know (Offending)
  MissingValue,    // --format or --interval at the end (Offending)
  BadInterval,     // --interval not a whole number of seconds from 1 to 86400 (Offending)
  UnknownField,    // a {field} in --format that is not one of StatusFields (Offending)
  JsonWithFormat,  // --json and --format together: the JSON's text has one wording
};

struct CCommandLine {
  ECommand Command = ECommand::None;
  std::string Task;          // start: the task's name or number, as given
  bool Json = false;         // status, list: JSON instead of plain text
  bool Follow = false;       // status: a line at every change
  bool HasFormat = false;    // status: --format given
  std::string Format;        // status: the template, with StatusFields in braces
  int IntervalSeconds = 60;  // status --follow: a line this often while measuring
  EUsageProblem Problem = EUsageProblem::None;
  std::string Offending;  // the word the problem names
};

// The fields a status template may name, each in braces: {task}, {category}, {elapsed}
// (this run, H:MM), {today} (today's work, H:MM), {state}.
inline constexpr std::string_view StatusFields[] = {"task", "category", "elapsed", "today",
                                                    "state"};

// Reads the words after the program's name. Command None when the first word is no
// command (the program's own options, --toggle, --show, --help, or nothing), so that the
// program's own parser takes them; else the command with its options, or the first
// problem found (Problem, Offending).
CCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

enum class EStatusState { Measuring, Paused, Stopped };

// What a status line tells, at one moment.
struct CStatusFacts {
  EStatusState State = EStatusState::Stopped;
  std::string Task;  // empty without an active task
  std::string Category;
  int64_t ElapsedSeconds = 0;  // of the running interval; 0 when stopped
  int64_t TodaySeconds = 0;    // today's work
};

// The facts from the service's properties read at nowUnixSeconds (a clock behind the
// interval's start counts nothing of it).
CStatusFacts StatusFactsOf(const CTrackerState& state, int64_t nowUnixSeconds);

// Whole hours and minutes, "0:12", "3:10", "27:05"; nothing below 0.
std::string HoursMinutes(int64_t seconds);

// The class and alt of Waybar's JSON: "measuring", "paused", "stopped".
std::string_view StateClass(EStatusState state);

// Fills a template's {fields} from the facts, {state} with stateWord; a brace that opens
// no known field stays as written.
std::string FillStatusTemplate(std::string_view format, const CStatusFacts& facts,
                               std::string_view stateWord);

// The first {name} in a template that is not one of StatusFields; empty when none is.
std::string UnknownStatusField(std::string_view format);

// Text as a JSON string, in quotes, with quotes, backslashes and control characters
// escaped; UTF-8 passes as it is.
std::string JsonString(std::string_view text);

// One line of Waybar's custom-module JSON: text, tooltip, class and alt (the state's class).
std::string WaybarJson(std::string_view text, std::string_view tooltip, EStatusState state);

// One task as `horalog list` writes it.
struct CListedTask {
  uint32_t Id = 0;
  std::string Name, Category;
  unsigned Priority = 0;
  int64_t RunSeconds = 0, TotalSeconds = 0;
  bool Active = false, Measuring = false;
};

// The tasks as one JSON array of objects: id, name, category, priority, run_seconds,
// total_seconds, active, measuring.
std::string TaskListJson(const std::vector<CListedTask>& tasks);

// The tasks one a line: number, name, category and work in all (H:MM) between tabs, then
// "*" for the active task ("*>" while it is measured).
std::string TaskListText(const std::vector<CListedTask>& tasks);
