// horalog-export [--csv] [--now "yyyy-mm-dd hh:nn:ss"] [--from yyyy-mm-dd] [--to yyyy-mm-dd]
//                [--task NAME] FILE
// horalog-export --statistics [--now "yyyy-mm-dd hh:nn:ss"] FILE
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
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "DataFileError.h"
#include "ExportClock.h"
#include "ExportFormats.h"
#include "PageData.h"
#include "SystemClock.h"
#include "XmlTaskStore.h"

namespace {

int Usage() {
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
      "  --statistics   what the statistics window draws, the archive beside FILE included\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool csv = false;
  bool statistics = false;
  std::optional<CDateTime> now;
  CExportFilter filter;
  const char* file = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--csv") {
      csv = true;
    } else if (arg == "--statistics") {
      statistics = true;
    } else if (arg == "--now") {
      if (++i == argc || !(now = ParseMoment(argv[i]))) return Usage();
    } else if (arg == "--from") {
      if (++i == argc || !(filter.From = ParseDay(argv[i]))) return Usage();
    } else if (arg == "--to") {
      if (++i == argc || !(filter.To = ParseDay(argv[i]))) return Usage();
    } else if (arg == "--task") {
      if (++i == argc) return Usage();
      filter.Task = argv[i];
    } else if (arg.starts_with("--") || file) {
      return Usage();
    } else {
      file = argv[i];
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
    const std::string problem = WriteStatistics(out, clock, file, nullptr, &archiveProblem);
    if (!archiveProblem.empty()) std::fprintf(stderr, "horalog-export: the archive is left out: %s\n", archiveProblem.c_str());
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
  CXmlTaskStore store = CXmlTaskStore::ReadOnly(file);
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
