// One tick of the running program's drawing work with 50 tasks while one is measured:
// the model's redraw (clock, booking, the measured row and the gauge) and the window's
// repaint (row pictures, buttons, tray icon), on the offscreen platform. Then the start-up
// with a long list (the data file loaded, the window made, drawn and shown) with the
// resident memory while it is shown, and the drawing of a row whose name is huge.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ProcessMemory.h"
#include "TempFolder.h"
#include "TestWindow.h"
#include "storage/XmlTaskStore.h"

namespace fs = std::filesystem;

namespace {

// 50 tasks, the window scrolled to the middle, the task in its third row measured.
void PrepareMeasuring(TestWindow& t) {
  t.AddMany(50);
  t.Model.SetFirstVisible(20);
  t.Show();
  t.Model.SelectRow(2);
  t.Model.StartMeasuring();
  t.Tick(1);
}

void BM_TickRedrawAndRepaint(benchmark::State& state) {
  TestWindow t;
  PrepareMeasuring(t);
  for (auto _ : state) {
    t.Source.Advance(1000);
    t.Model.Redraw();
    t.Window.RepaintRows();
  }
  state.counters["work_seconds"] = t.Model.GetActiveTask()->CurrentWorkSeconds;
}
BENCHMARK(BM_TickRedrawAndRepaint);

// The same tick with the window shown, including the painting of what changed on screen.
void BM_TickWithScreenPainting(benchmark::State& state) {
  TestWindow t;
  PrepareMeasuring(t);
  t.Window.show();
  QCoreApplication::processEvents();
  for (auto _ : state) {
    t.Source.Advance(1000);
    t.Model.Redraw();
    t.Window.RepaintRows();
    t.Window.repaint();  // paints now, as the event loop would after the tick
  }
}
BENCHMARK(BM_TickWithScreenPainting);

// A data file of the given number of tasks in 20 categories, with varied priorities and
// stored times; the first task is the active one.
fs::path ManyTasksFile(int64_t tasks) {
  static TempFolder folder;
  const fs::path file = folder.Path / ("tasks-" + std::to_string(tasks) + ".xml");
  if (fs::exists(file)) return file;
  std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<Horalog MaxIdleSeconds=\"60\" HotKey=\"84\" ShowAtStartup=\"true\" SortBy=\"Priority\">\n"
      "\t<TaskList>\n";
  for (int64_t i = 0; i < tasks; ++i) {
    text += "\t\t<Task Name=\"Task " + std::to_string(i * 7919 % tasks) +
            " of the quarterly plan\" Description=\"\" Category=\"Category " +
            std::to_string(i % 20) + "\" Priority=\"" + std::to_string(64 * (i % 4)) +
            "\" WorkTime=\"" + std::to_string(i * 37 % 100000) +
            "\" Created=\"2026-03-01 08:00:00\"" + (i == 0 ? " Active=\"True\"" : "") + " />\n";
  }
  text += "\t</TaskList>\n\t<EfficiencyList />\n</Horalog>\n";
  std::ofstream(file, std::ios::binary) << text;
  return file;
}

// What the program does from its start to the first sight of the window: the data file
// read into the model, the rows drawn, the window made, filled and painted.
void BM_LoadAndShowTasks(benchmark::State& state) {
  const fs::path file = ManyTasksFile(state.range(0));
  static CQtRowRenderer renderer;  // the fonts are loaded once per process
  FakeClockSource source(At(2026, 3, 10, 9, 0, 0));
  CClock clock(source);
  for (auto _ : state) {
    clock.Refresh();
    CXmlTaskStore store = CXmlTaskStore::ReadOnly(file);
    auto model = std::make_unique<CTaskList>(clock);
    model->SetRenderer(&renderer);
    model->SetStore(&store);
    if (!model->Init(TfrmMain::TaskRowCount).Read() || model->TaskCount() != state.range(0))
      state.SkipWithError("load failed");
    auto window = std::make_unique<TfrmMain>(*model);
    window->InitWindowFromModel();
    window->show();
    window->repaint();
    QCoreApplication::processEvents();

    state.PauseTiming();
    state.counters["resident_MB"] = ResidentMegabytes();
    window.reset();
    model.reset();
    state.ResumeTiming();
  }
  state.counters["peak_resident_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_LoadAndShowTasks)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Drawing the row of a task whose name has the given number of bytes, as after an edit.
void BM_DrawRowWithHugeName(benchmark::State& state) {
  TestWindow t;
  CTask* task = t.Add("short", "Work");
  task->Name.assign(static_cast<size_t>(state.range(0)), 'W');
  for (auto _ : state) task->Invalidate();
}
BENCHMARK(BM_DrawRowWithHugeName)
    ->Arg(1000)
    ->Arg(10 << 20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
