// One tick of the running program's drawing work with 50 tasks while one is measured:
// the model's redraw (clock, booking, the measured row and the gauge) and the window's
// repaint (row pictures, buttons, tray icon), on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "TestWindow.h"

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

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
