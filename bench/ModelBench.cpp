// The cost of one tick of the model with a long list while one task is measured, and of
// folding a category name for the lookup by name.
#include <benchmark/benchmark.h>

#include "FakeClock.h"
#include "model/CaseFold.h"
#include "model/TaskList.h"

namespace {

// A picture with no pixels: the tick's drawing is measured elsewhere, this measures the
// model's bookkeeping and which rows it asks to draw.
struct NullBitmap : CBitmap {
  int Width() const override { return 538; }
  int Height() const override { return 41; }
};

struct CountingRenderer : IRowRenderer {
  int64_t RowsDrawn = 0;
  bool LoadSkinBitmaps(CTaskList& list) override {
    list.GaugeBitmap = std::make_unique<NullBitmap>();
    return true;
  }
  std::unique_ptr<CBitmap> CreateRowBitmap(const CTaskList&) override {
    return std::make_unique<NullBitmap>();
  }
  void DrawRow(const CTask&, CBitmap&) override { ++RowsDrawn; }
  void DrawGauge(CTaskList&) override {}
};

void BM_RedrawWhileMeasuring(benchmark::State& state) {
  FakeClockSource source(At(2026, 3, 10, 9, 0, 0));
  CClock clock(source);
  clock.Refresh();
  CTaskList list(clock);
  CountingRenderer renderer;
  list.SetRenderer(&renderer);
  list.Init(6);
  for (int64_t i = 0; i < state.range(0); ++i) {
    auto task = list.NewTask();
    task->Name = "Task " + std::to_string(i);
    list.AddTask(std::move(task));
  }
  list.StartMeasuring();
  list.Redraw();
  renderer.RowsDrawn = 0;
  for (auto _ : state) {
    source.Advance(1000);
    list.Redraw();
  }
  state.counters["rows_drawn_per_tick"] =
      static_cast<double>(renderer.RowsDrawn) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RedrawWhileMeasuring)->Arg(50)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Every category lookup folds the typed name: one with ASCII, Latin, Vietnamese, Greek,
// Cyrillic and Georgian letters.
void BM_FoldCategoryName(benchmark::State& state) {
  const std::string name =
      "Project ÉTÉ – THƯƠNG MẠI / Ἀθῆναι Работа "
      "ᲡᲐᲥᲐᲠᲗᲕᲔᲚᲝ "
      "2026";
  for (auto _ : state) benchmark::DoNotOptimize(FoldCase(name));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * name.size()));
}
BENCHMARK(BM_FoldCategoryName);

}  // namespace

BENCHMARK_MAIN();
