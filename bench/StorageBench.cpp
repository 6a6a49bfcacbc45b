// Loading and saving a heavy data file (2,000 tasks of 100 intervals each, ten years of
// daily records, about 14 MB), each beside its floor: pugixml alone parsing the same bytes
// and walking every attribute, and pugixml alone building and writing the same tree. Then
// loading a file of many categories, one task each, which is all lookups of category names.
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "FakeClock.h"
#include "ProcessMemory.h"
#include "model/TaskList.h"
#include "storage/DataValues.h"
#include "storage/XmlTaskStore.h"

namespace fs = std::filesystem;

namespace {

const CDateTime Now = At(2026, 3, 10, 9, 0, 0);

FakeClockSource& Source() {
  static FakeClockSource source(Now);
  return source;
}
CClock& Clock() {
  static CClock clock(Source());
  clock.Refresh();
  return clock;
}

fs::path Folder() {
  static const fs::path folder = [] {
    std::string pattern = (fs::temp_directory_path() / "horalog-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return fs::path(pattern);
  }();
  return folder;
}

// The heavy list: varied names, categories, priorities and descriptions, 100 intervals a
// task going back from today, and one record a day for ten years up to yesterday.
CTaskList& HeavyList() {
  static CTaskList* list = [] {
    auto* made = new CTaskList(Clock());
    made->SortBy = 2;
    const int64_t today = Now.ToSeconds();
    for (int t = 0; t < 2000; ++t) {
      auto task = made->NewTask();
      task->Name = "Task " + std::to_string(t * 7919 % 2000) + " of the quarterly plan";
      task->Description = "Step one\r\nStep two for task " + std::to_string(t);
      task->Priority = static_cast<uint8_t>(64 * (t % 5) - (t % 5 == 4));
      task->Created = CDateTime::FromSeconds(today - (3650 - t) * 86400LL);
      task->SetCategory(made->ResolveCategory("Category " + std::to_string(t % 20)));
      for (int c = 0; c < 100; ++c) {
        const int32_t time = 600 + (t * 31 + c * 17) % 7200;
        task->Counts.push_back(
            CCount{CDateTime::FromSeconds(today - (100 - c) * 86400LL - t * 13), time, time - c});
        task->StoredWorkSeconds += static_cast<uint32_t>(time - c);
      }
      made->AddTask(std::move(task));
    }
    for (int d = 3650; d >= 1; --d)
      made->Efficiencies.push_back(
          CEfficiency{CDateTime::FromSeconds(today - d * 86400LL), 28800, 900, 21600});
    return made;
  }();
  return *list;
}

// The heavy file, written once by the store itself.
fs::path HeavyFile() {
  static const fs::path file = [] {
    CXmlTaskStore store(Folder());
    if (!store.Save(HeavyList())) std::abort();
    return store.DataFile();
  }();
  return file;
}

void BM_Load(benchmark::State& state) {
  const fs::path file = HeavyFile();
  CXmlTaskStore store(Folder());
  for (auto _ : state) {
    CTaskList list(Clock());
    list.SetStore(&store);
    if (!list.Load().Read() || list.TaskCount() != 2000) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(list.Tasks.data());
    state.PauseTiming();
    fs::remove_all(Folder() / "Archive");  // every load moves the same old records there
    state.ResumeTiming();
  }
  state.counters["archived_records"] = static_cast<double>(store.LastLoad().Archived.size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(file)));
}

// The same load through a read-only store: parsing and building the list alone, the old
// records only listed instead of written to the archive with its flushes to disk.
void BM_LoadWithoutArchive(benchmark::State& state) {
  const fs::path file = HeavyFile();
  CXmlTaskStore store = CXmlTaskStore::ReadOnly(file);
  for (auto _ : state) {
    CTaskList list(Clock());
    list.SetStore(&store);
    if (!list.Load().Read() || list.TaskCount() != 2000) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(list.Tasks.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(file)));
}

void BM_LoadFloor(benchmark::State& state) {
  const fs::path file = HeavyFile();
  for (auto _ : state) {
    pugi::xml_document document;
    if (!document.load_file(file.c_str())) state.SkipWithError("parse failed");
    size_t characters = 0;
    for (pugi::xml_node list : document.document_element().children())
      for (pugi::xml_node entry : list.children()) {
        for (pugi::xml_attribute a : entry.attributes()) characters += std::strlen(a.value());
        for (pugi::xml_node count : entry.children())
          for (pugi::xml_attribute a : count.attributes()) characters += std::strlen(a.value());
      }
    benchmark::DoNotOptimize(characters);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(file)));
}

void BM_Save(benchmark::State& state) {
  CXmlTaskStore store(Folder());
  const CTaskList& list = HeavyList();
  for (auto _ : state)
    if (!store.Save(list)) state.SkipWithError("save failed");
  state.SetBytesProcessed(
      static_cast<int64_t>(state.iterations() * fs::file_size(store.DataFile())));
}

// The same tree and the same values (dates by the same formatter) through pugixml's own
// calls, saved with its own writer: no line-end conversion, no flush to disk, no rename.
void BM_SaveFloor(benchmark::State& state) {
  const CTaskList& list = HeavyList();
  const fs::path file = Folder() / "floor.xml";
  for (auto _ : state) {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = document.append_child("Horalog");
    root.append_attribute("MaxIdleSeconds") = list.MaxIdleSeconds;
    root.append_attribute("HotKey") = static_cast<int>(list.HotKey);
    root.append_attribute("ShowAtStartup") = "true";
    root.append_attribute("SortBy") = "Category";
    pugi::xml_node tasks = root.append_child("TaskList");
    for (const auto& task : list.Tasks) {
      pugi::xml_node element = tasks.append_child("Task");
      element.append_attribute("Name") = task->Name.c_str();
      element.append_attribute("Description") = task->Description.c_str();
      element.append_attribute("Category") = task->GetCategoryName().c_str();
      element.append_attribute("Priority") = task->Priority;
      element.append_attribute("WorkTime") = task->TotalSeconds();
      element.append_attribute("Created") = DateTimeText(task->Created).Text;
      for (const CCount& count : task->Counts) {
        pugi::xml_node c = element.append_child("Count");
        c.append_attribute("Start") = DateTimeText(count.Start).Text;
        c.append_attribute("Time") = count.Time;
        c.append_attribute("WorkTime") = count.WorkTime;
      }
    }
    pugi::xml_node days = root.append_child("EfficiencyList");
    for (const CEfficiency& record : list.Efficiencies) {
      pugi::xml_node day = days.append_child("Efficiency");
      day.append_attribute("Date") = DateText(record.Date).Text;
      day.append_attribute("Time") = record.Time;
      day.append_attribute("PauseTime") = record.PauseTime;
      day.append_attribute("WorkTime") = record.WorkTime;
    }
    if (!document.save_file(file.c_str(), "\t", pugi::format_indent))
      state.SkipWithError("save failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(file)));
}

// A data file of the given number of tasks, each in a category of its own whose name
// differs from the others' only in its number; every second name is written in capitals,
// so that the lookup folds letters beyond ASCII.
fs::path ManyCategoriesFile(int64_t categories) {
  const fs::path file = Folder() / ("categories-" + std::to_string(categories) + ".xml");
  if (fs::exists(file)) return file;
  std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<Horalog MaxIdleSeconds=\"60\" HotKey=\"84\" ShowAtStartup=\"true\" SortBy=\"Category\">\n"
      "\t<TaskList>\n";
  for (int64_t i = 0; i < categories; ++i) {
    const std::string number = std::to_string(i);
    const std::string category = i % 2 ? "\xC3\x9C"
                                         "BERSICHT PROJEKT " +
                                             number  // "ÜBERSICHT"
                                       : "\xC3\xBC"
                                         "bersicht Projekt " +
                                             number;  // "übersicht"
    text += "\t\t<Task Name=\"Task " + number + "\" Description=\"\" Category=\"" + category +
            "\" Priority=\"128\" WorkTime=\"0\" Created=\"2026-03-01 08:00:00\" />\n";
  }
  text += "\t</TaskList>\n\t<EfficiencyList />\n</Horalog>\n";
  std::ofstream(file, std::ios::binary) << text;
  return file;
}

// The core's load of such a file through a read-only store, as horalog-export reads it.
void BM_LoadManyCategories(benchmark::State& state) {
  const fs::path file = ManyCategoriesFile(state.range(0));
  CXmlTaskStore store = CXmlTaskStore::ReadOnly(file);
  for (auto _ : state) {
    CTaskList list(Clock());
    list.SetStore(&store);
    if (!list.Load().Read() || int64_t{list.CategoryCount()} != state.range(0))
      state.SkipWithError("load failed");
    benchmark::DoNotOptimize(list.GetCategory(0));
    state.counters["resident_MB"] = ResidentMegabytes();
  }
}

BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadWithoutArchive)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadFloor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveFloor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadManyCategories)
    ->Arg(4000)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Prints each measurement's ratio to its floor after the usual table: of the medians when
// the runs are repeated, else of the single runs.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (median || (run.run_type == Run::RT_Iteration && run.repetitions <= 1))
        Seconds[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const auto& [name, floor] : {std::pair{"BM_Load", "BM_LoadFloor"},
                                      {"BM_LoadWithoutArchive", "BM_LoadFloor"},
                                      {"BM_Save", "BM_SaveFloor"}})
      if (Seconds.count(name) && Seconds.count(floor))
        std::printf("%s / floor: %.2f\n", name, Seconds[name] / Seconds[floor]);
  }

 private:
  std::map<std::string, double> Seconds;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  HeavyFile();
  std::printf("heavy file: %.1f MB\n", static_cast<double>(fs::file_size(HeavyFile())) / 1e6);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::error_code ignored;
  fs::remove_all(Folder(), ignored);
  return 0;
}
