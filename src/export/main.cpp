// horalog-export [--csv] [--now "yyyy-mm-dd hh:nn:ss"] [--from yyyy-mm-dd] [--to yyyy-mm-dd]
//                [--task NAME] FILE
// horalog-export --statistics [--now "yyyy-mm-dd hh:nn:ss"] FILE
// horalog-export --help | --version
// Prints a data file as the program's loader sees it, writing nothing anywhere. The output is
// written as it is made, through a large buffer, never held whole.
//
// Filters (the same for JSON and CSV):
// - --from and --to keep the intervals that start on a day of the range and the daily records
//   (past days, today, those leaving for the archive) of its days; both ends are included,
//   either may be left out. A --from after the --to is refused.
// - --task keeps the tasks whose whole name is NAME, case ignored the way category names are
//   matched (Unicode simple case folding: "weekly REPORT" finds "Weekly report"). The daily
//   records are not a task's and stay (within the range, if one is given).
// A task that is kept keeps its own fields as stored, its WorkTime too (all its time, not
// only the intervals written); with a range it is listed even when none of its intervals
// fall in it. The settings are always written whole.
//
// --statistics writes what the statistics window draws (PageData.h): the data file and the
// archive beside it, in the compact form the statistics viewer hands its page.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <windows.h>  // lean, without min and max: see the top CMakeLists.txt

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
#endif

#include "export/ExportClock.h"
#include "export/ExportFormats.h"
#include "export/PageData.h"
#include "platform/clock/SystemClock.h"
#include "storage/DataFileError.h"
#include "storage/XmlTaskStore.h"

namespace {

// The options, on standard output when asked for (--help), else on standard error after a
// command line that is refused. Gives the exit status: 0 asked for, 2 refused.
int Usage(bool asked = false) {
  std::fputs(
      "usage: horalog-export [--csv] [--now \"yyyy-mm-dd hh:nn:ss\"] [--from yyyy-mm-dd]\n"
      "                      [--to yyyy-mm-dd] [--task NAME] FILE\n"
      "  --csv          one row per interval (Task,Category,Start,Time,WorkTime) instead of JSON\n"
      "  --now          the present moment, which decides today (default: the system clock)\n"
      "  --from, --to   only the intervals that start on these days and the daily records of\n"
      "                 these days, both ends included (--from not after --to)\n"
      "  --task NAME    only the tasks of that whole name, case ignored; daily records stay\n"
      "A task keeps its own WorkTime (all its time) however its intervals are filtered.\n"
      "       horalog-export --statistics [--now \"yyyy-mm-dd hh:nn:ss\"] FILE\n"
      "  --statistics   what the statistics window draws, the archive beside FILE included\n"
      "       horalog-export --help | --version\n"
      "  --help         print these options and end\n"
      "  --version      print the version and end\n",
      asked ? stdout : stderr);
  return asked ? 0 : 2;
}

// The command line's arguments in UTF-8, the program's name first. On Windows main's argv is
// in the ANSI code page, which cannot hold every name: the arguments are read again from the
// wide command line.
std::vector<std::string> Arguments(int argc, char** argv) {
#ifdef _WIN32
  (void)argc;
  (void)argv;
  std::vector<std::string> arguments;
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  for (int i = 0; wide && i < count; ++i) {
    const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
    std::string argument(bytes > 0 ? static_cast<size_t>(bytes) : 1, '\0');
    if (bytes > 0)
      ::WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, argument.data(), bytes, nullptr, nullptr);
    argument.pop_back();  // the closing NUL
    arguments.push_back(std::move(argument));
  }
  if (wide) ::LocalFree(wide);
  return arguments;
#else
  return std::vector<std::string>(argv, argv + argc);
#endif
}

// The path that the UTF-8 text names (on Windows a path is UTF-16; elsewhere the bytes).
std::filesystem::path PathFromUtf8(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  // The output's bytes as they are made: no CR put before each LF.
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  const std::vector<std::string> args = Arguments(argc, argv);
  const int count = static_cast<int>(args.size());
  bool csv = false;
  bool statistics = false;
  std::optional<CDateTime> now;
  CExportFilter filter;
  const char* file = nullptr;
  for (int i = 1; i < count; ++i) {
    const std::string_view arg = args[i];
    if (arg == "--help" || arg == "-h") return Usage(true);
    if (arg == "--version") {
      std::fputs("horalog-export " HORALOG_EXPORT_VERSION "\n", stdout);
      return 0;
    }
    if (arg == "--csv") {
      csv = true;
    } else if (arg == "--statistics") {
      statistics = true;
    } else if (arg == "--now") {
      if (++i == count || !(now = ParseMoment(args[i]))) return Usage();
    } else if (arg == "--from") {
      if (++i == count || !(filter.From = ParseDay(args[i]))) return Usage();
    } else if (arg == "--to") {
      if (++i == count || !(filter.To = ParseDay(args[i]))) return Usage();
    } else if (arg == "--task") {
      if (++i == count) return Usage();
      filter.Task = args[i];
    } else if (arg.starts_with("--") || file) {
      return Usage();
    } else {
      file = args[i].c_str();
    }
  }
  if (!file) return Usage();
  if (statistics && (csv || filter.From || filter.To || filter.Task)) return Usage();
  if (filter.From && filter.To && !filter.KeepsDay(*filter.From)) return Usage();

  std::unique_ptr<IClockSource> source;
  const CSystemClock systemZone;
  if (now)
    source = std::make_unique<CFixedClockSource>(*now, systemZone);
  else
    source = std::make_unique<CSystemClock>();
  CClock clock(*source);
  clock.Refresh();
  if (statistics) {
    COutput out(stdout);
    std::string archiveProblem;
    const std::string problem =
        WriteStatistics(out, clock, PathFromUtf8(file), nullptr, &archiveProblem);
    if (!archiveProblem.empty())
      std::fprintf(stderr, "horalog-export: the archive is left out: %s\n", archiveProblem.c_str());
    if (!problem.empty()) {
      std::fprintf(stderr, "horalog-export: %s\n", problem.c_str());
      return 1;
    }
    if (!out.Finish()) {
      std::fprintf(stderr, "horalog-export: %s\n", std::strerror(out.Error()));
      return 1;
    }
    return 0;
  }
  CTaskList list(clock);
  CXmlTaskStore store = CXmlTaskStore::ReadOnly(PathFromUtf8(file));
  list.SetStore(&store);
  if (!list.Load().Read()) {
    std::fprintf(stderr, "horalog-export: %s\n", store.LastLoad().Problem.c_str());
    return 1;
  }
  COutput out(stdout);
  if (csv)
    ExportCsv(out, list, filter);
  else
    ExportJson(out, list, store.LastLoad(), filter);
  if (!out.Finish()) {
    std::fprintf(stderr, "horalog-export: %s\n", std::strerror(out.Error()));
    return 1;
  }
  return 0;
}
