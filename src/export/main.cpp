// horalog-export [--csv] [--now "yyyy-mm-dd hh:nn:ss"] FILE
// Prints a data file as the program's loader sees it, writing nothing anywhere. The output is
// written as it is made, through a large buffer, never held whole.
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "DataFileError.h"
#include "ExportClock.h"
#include "ExportFormats.h"
#include "SystemClock.h"
#include "XmlTaskStore.h"

namespace {

int Usage() {
  std::fputs("usage: horalog-export [--csv] [--now \"yyyy-mm-dd hh:nn:ss\"] FILE\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool csv = false;
  std::optional<CDateTime> now;
  const char* file = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--csv") {
      csv = true;
    } else if (arg == "--now") {
      if (++i == argc || !(now = ParseMoment(argv[i]))) return Usage();
    } else if (arg.starts_with("--") || file) {
      return Usage();
    } else {
      file = argv[i];
    }
  }
  if (!file) return Usage();

  std::unique_ptr<IClockSource> source;
  if (now)
    source = std::make_unique<CFixedClockSource>(*now);
  else
    source = std::make_unique<CSystemClock>();
  CClock clock(*source);
  clock.Refresh();
  CTaskList list(clock);
  CXmlTaskStore store = CXmlTaskStore::ReadOnly(file);
  list.SetStore(&store);
  try {
    if (!list.Load()) {
      std::fprintf(stderr, "horalog-export: %s\n", store.LastLoad().Problem.c_str());
      return 1;
    }
  } catch (const CDataFileError& error) {
    std::fprintf(stderr, "horalog-export: %s\n", error.what());
    return 1;
  }
  COutput out(stdout);
  if (csv)
    ExportCsv(out, list);
  else
    ExportJson(out, list, store.LastLoad());
  if (!out.Finish()) {
    std::fprintf(stderr, "horalog-export: %s\n", std::strerror(out.Error()));
    return 1;
  }
  return 0;
}
