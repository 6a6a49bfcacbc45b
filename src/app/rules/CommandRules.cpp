/*
 * Turns the words after the program's name into a CCommandLine, and writes the texts that the
 * status and list commands print. ParseCommandLine reads the first word as the command and each
 * later word as a task name or an option. It stops at the first problem and records it in Problem
 * and Offending through Refused; checks that need every word, such as a missing task or --json
 * with --format, run after the loop. StatusFactsOf gathers the tracker's state into CStatusFacts,
 * which FillStatusTemplate expands. HoursMinutes, JsonString and StateClass supply the pieces that
 * the status-bar JSON and the task-list writers put together.
 */
#include "app/rules/CommandRules.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace {

// The match is exact and case-sensitive. Any other word, including an option such as --help, gives
// None, so the caller leaves it to the program's own parser.
ECommand CommandNamed(std::string_view word) {
  if (word == "start") return ECommand::Start;
  if (word == "stop") return ECommand::Stop;
  if (word == "toggle") return ECommand::Toggle;
  if (word == "status") return ECommand::Status;
  if (word == "list") return ECommand::List;
  return ECommand::None;
}

// Takes the line by value, so the fields parsed before the problem stay set in the returned copy.
CCommandLine Refused(CCommandLine line, EUsageProblem problem, std::string word) {
  line.Problem = problem;
  line.Offending = std::move(word);
  return line;
}

// A lone "-" is no option, so for start it is taken as a task name.
bool IsOption(std::string_view word) { return word.size() > 1 && word.front() == '-'; }

}  // namespace

CCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CCommandLine line;
  if (arguments.empty()) return line;
  line.Command = CommandNamed(arguments.front());
  if (line.Command == ECommand::None) return line;
  // Only start takes a task; a second plain word after it is refused as ExtraArgument.
  bool taskGiven = false;
  for (size_t i = 1; i < arguments.size(); ++i) {
    std::string word = arguments[i];
    std::string value;
    bool hasValue = false;
    // --option=value as well as --option value
    if (const size_t equals = word.find('='); IsOption(word) && equals != std::string::npos) {
      value = word.substr(equals + 1);
      word.resize(equals);
      // The value counts as given even when it is empty. For example, "--json=1" becomes word
      // "--json" with a value, so the --json branch refuses it and it ends as UnknownOption.
      hasValue = true;
    }
    // Uses the inline value if there is one, else consumes the next argument whatever it looks
    // like, so "--format --json" takes "--json" as the template. Returns false only at the end of
    // the list.
    const auto takeValue = [&]() -> bool {
      if (hasValue) return true;
      if (i + 1 >= arguments.size()) return false;
      value = arguments[++i];
      return true;
    };
    const bool reads = line.Command == ECommand::Status || line.Command == ECommand::List;
    // After "--" the next word is the task even if it starts with '-', as in "start -- -x". A
    // trailing "--", or "--" for any other command, is itself an option and ends as UnknownOption.
    if (word == "--" && line.Command == ECommand::Start && !taskGiven && i + 1 < arguments.size()) {
      line.Task = arguments[++i];
      taskGiven = true;
    } else if (!IsOption(word)) {
      // A plain word for stop, toggle, status or list, or a second plain word for start, ends
      // parsing with that word named.
      if (line.Command != ECommand::Start || taskGiven)
        return Refused(line, EUsageProblem::ExtraArgument, arguments[i]);
      line.Task = word;
      taskGiven = true;
    } else if (reads && word == "--json" && !hasValue) {
      line.Json = true;
    } else if (line.Command == ECommand::Status && word == "--follow" && !hasValue) {
      line.Follow = true;
    } else if (line.Command == ECommand::Status && word == "--format") {
      if (!takeValue()) return Refused(line, EUsageProblem::MissingValue, word);
      line.HasFormat = true;
      line.Format = value;
    } else if (line.Command == ECommand::Status && word == "--interval") {
      if (!takeValue()) return Refused(line, EUsageProblem::MissingValue, word);
      int seconds = 0;
      // from_chars accepts a leading minus but no '+' or spaces. The end check refuses trailing
      // text such as "10s", an out-of-range number sets error, and the bounds refuse 0 and
      // anything over a day.
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
      if (error != std::errc() || end != value.data() + value.size() || seconds < 1 ||
          seconds > 86400)
        return Refused(line, EUsageProblem::BadInterval, value);
      line.IntervalSeconds = seconds;
    } else {
      // Options of another command also land here, e.g. list --follow.
      return Refused(line, EUsageProblem::UnknownOption, word);
    }
  }
  // Checked after the loop because the task may come anywhere. An empty word given as the task,
  // "", also counts as missing.
  if (line.Command == ECommand::Start && (!taskGiven || line.Task.empty()))
    return Refused(line, EUsageProblem::MissingTask, {});
  // Checked after all words, so the order of --json and --format does not matter.
  if (line.HasFormat && line.Json) return Refused(line, EUsageProblem::JsonWithFormat, {});
  if (line.HasFormat) {
    // A template with an unknown {name} is refused here rather than reaching FillStatusTemplate,
    // which would leave it as written.
    if (std::string field = UnknownStatusField(line.Format); !field.empty())
      return Refused(line, EUsageProblem::UnknownField, "{" + field + "}");
  }
  return line;
}

CStatusFacts StatusFactsOf(const CTrackerState& state, int64_t nowUnixSeconds) {
  CStatusFacts facts;
  // Measuring is tested first, so a Paused flag without a measurement still reads as Stopped.
  facts.State = !state.Measuring ? EStatusState::Stopped
                : state.Paused   ? EStatusState::Paused
                                 : EStatusState::Measuring;
  facts.Task = state.ActiveTask;
  facts.Category = state.ActiveCategory;
  // A start at or below 0 leaves ElapsedSeconds at 0. A clock behind the start is clamped: now 100
  // with since 160 gives 0, not -60.
  if (state.Measuring && state.MeasuringSince > 0)
    facts.ElapsedSeconds = std::max<int64_t>(0, nowUnixSeconds - state.MeasuringSince);
  facts.TodaySeconds = state.TodayWorkSeconds;
  return facts;
}

std::string HoursMinutes(int64_t seconds) {
  // Seconds are truncated, not rounded, and hours do not wrap: 3659 gives "1:00", and 97500 gives
  // "27:05".
  seconds = std::max<int64_t>(0, seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60));
  return text;
}

std::string_view StateClass(EStatusState state) {
  switch (state) {
    case EStatusState::Measuring:
      return "measuring";
    case EStatusState::Paused:
      return "paused";
    case EStatusState::Stopped:
      // Breaks out to share the final return, which also covers any value outside the enum.
      break;
  }
  return "stopped";
}

namespace {

// The value of a field for the template; false when the name is no field.
bool FieldValue(std::string_view name, const CStatusFacts& facts, std::string_view stateWord,
                std::string& value) {
  if (name == "task")
    value = facts.Task;
  else if (name == "category")
    value = facts.Category;
  else if (name == "elapsed")
    value = HoursMinutes(facts.ElapsedSeconds);
  else if (name == "today")
    value = HoursMinutes(facts.TodaySeconds);
  else if (name == "state")
    value = stateWord;
  else
    return false;
  return true;
}

}  // namespace

std::string FillStatusTemplate(std::string_view format, const CStatusFacts& facts,
                               std::string_view stateWord) {
  std::string line;
  size_t at = 0;
  while (at < format.size()) {
    const size_t open = format.find('{', at);
    // Without a '{', close is npos as well, so the rest is copied unchanged. A '{' with no later
    // '}' is copied the same way.
    const size_t close = open == std::string_view::npos ? open : format.find('}', open);
    if (close == std::string_view::npos) {
      line.append(format.substr(at));
      break;
    }
    line.append(format.substr(at, open - at));
    std::string value;
    // An unknown name writes only its '{' and resumes just after it. So in "{a{task}" the inner
    // {task} is still filled, giving "{a" followed by the task.
    if (FieldValue(format.substr(open + 1, close - open - 1), facts, stateWord, value)) {
      line.append(value);
      at = close + 1;
    } else {
      line.push_back('{');
      at = open + 1;
    }
  }
  return line;
}

std::string UnknownStatusField(std::string_view format) {
  for (size_t open = format.find('{'); open != std::string_view::npos;
       open = format.find('{', open + 1)) {
    const size_t close = format.find('}', open);
    // An unclosed '{' and all text after it go unchecked, just as FillStatusTemplate copies them
    // unchanged.
    if (close == std::string_view::npos) break;
    const std::string_view name = format.substr(open + 1, close - open - 1);
    if (std::find(std::begin(StatusFields), std::end(StatusFields), name) == std::end(StatusFields))
      return std::string(name);
  }
  return {};
}

std::string JsonString(std::string_view text) {
  std::string json = "\"";
  for (const char c : text) {
    // The cast keeps bytes from 0x80 up, which are negative where char is signed, from comparing
    // below 0x20. Those bytes reach the last branch unchanged, so UTF-8 passes through.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json.push_back('\\');
      json.push_back(c);
    } else if (c == '\n') {
      json.append("\\n");
    } else if (c == '\t') {
      json.append("\\t");
    } else if (byte < 0x20 || byte == 0x7f) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      json.append(escaped);
    } else {
      json.push_back(c);
    }
  }
  json.push_back('"');
  return json;
}

std::string WaybarJson(std::string_view text, std::string_view tooltip, EStatusState state) {
  // Built once and used for both class and alt, which always carry the same word.
  const std::string stateClass = JsonString(StateClass(state));
  return "{\"text\":" + JsonString(text) + ",\"tooltip\":" + JsonString(tooltip) +
         ",\"class\":" + stateClass + ",\"alt\":" + stateClass + "}";
}

std::string TaskListJson(const std::vector<CListedTask>& tasks) {
  std::string json = "[";
  for (const CListedTask& task : tasks) {
    // Writes a comma before every object but the first, since the string holds only "[" until an
    // object is added.
    if (json.size() > 1) json.push_back(',');
    json += "{\"id\":" + std::to_string(task.Id) + ",\"name\":" + JsonString(task.Name) +
            ",\"category\":" + JsonString(task.Category) +
            ",\"priority\":" + std::to_string(task.Priority) +
            ",\"run_seconds\":" + std::to_string(task.RunSeconds) +
            ",\"total_seconds\":" + std::to_string(task.TotalSeconds) +
            ",\"active\":" + (task.Active ? "true" : "false") +
            ",\"measuring\":" + (task.Measuring ? "true" : "false") + "}";
  }
  return json + "]";
}

std::string TaskListText(const std::vector<CListedTask>& tasks) {
  std::string text;
  for (const CListedTask& task : tasks) {
    // A task that is neither active nor measured has an empty marker, so its line ends in a tab
    // before the newline.
    text += std::to_string(task.Id) + '\t' + task.Name + '\t' + task.Category + '\t' +
            HoursMinutes(task.TotalSeconds) + '\t' +
            (task.Measuring ? "*>"
             : task.Active  ? "*"
                            : "") +
            '\n';
  }
  return text;
}
