// The running program with a task whose name has 100 MB (beside one of 16 bytes), measured:
// one tick of the state timer while the window is hidden and while it is shown (the tray
// hint, the tray icon, the booking, the rows), and a start or stop as the hot key makes it (the
// balloon, the save of the data file that holds the name, the rows). The program runs on the
// offscreen platform with fake services and a real data file (prints figures; run it by hand).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSystemTrayIcon>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "FakeClock.h"
#include "FakePlatform.h"
#include "TempFolder.h"
#include "TrayProgramProbe.h"
#include "app/MainWindow.h"
#include "app/TrayProgram.h"

namespace {

constexpr size_t HugeNameBytes = 100u << 20;

// The program started on a data file of one task, active and measured, named with `bytes`
// letters; the state timer only runs when Tick calls it.
struct HugeNameProgram {
  explicit HugeNameProgram(size_t bytes) {
    std::ofstream(Folder.Path / "Horalog.xml", std::ios::binary)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<Horalog MaxIdleSeconds=\"9999\" HotKey=\"84\" ShowAtStartup=\"false\" "
           "SortBy=\"Priority\">\n"
           "<TaskList><Task Name=\""
        << std::string(bytes, 'N')
        << "\" Description=\"\" Category=\"Work\" Priority=\"128\" WorkTime=\"60\" "
           "Created=\"2025-01-02 09:00:00\" "
           "Active=\"True\"/></TaskList><EfficiencyList/></Horalog>\n";
    CProgramServices services;
    services.ClockSource = std::make_unique<FakeClockSource>(At(2026, 3, 10, 9, 0, 0));
    services.Activity = std::make_unique<FakeUserActivity>();
    services.HotKey = std::make_unique<FakeHotKey>();
    services.SuspendNotice = std::make_unique<FakeSuspendNotice>();
    services.DataFolder.Folder = QString::fromStdString(Folder.Path.string());
    services.TrayAvailable = [] { return true; };
    Source = static_cast<FakeClockSource*>(services.ClockSource.get());
    Activity = static_cast<FakeUserActivity*>(services.Activity.get());
    Program = std::make_unique<CTrayProgram>(std::move(services));
    Inside().FormCreate();
    Inside().tmrUpdateState().stop();
    Tick();
    Tick();  // past the balloons' wait at start-up
    Inside().Model().StartMeasuring();
  }
  void Tick() {
    Source->Advance(1000);
    Activity->InputAt(Source->TickCount());
    Inside().tmrUpdateStateTimer();
  }

  CTrayProgramProbe Inside() const { return {*Program}; }

  TempFolder Folder;
  FakeClockSource* Source;
  FakeUserActivity* Activity;
  std::unique_ptr<CTrayProgram> Program;
};

// The name's bytes, and whether the window is shown. Once a minute of fake time the tick
// writes the journal, which holds the whole name (it tells the task on the next start).
void BM_TrayTickWithHugeName(benchmark::State& state) {
  HugeNameProgram p(static_cast<size_t>(state.range(0)));
  if (state.range(1)) p.Inside().frmMain().show();
  for (auto _ : state) p.Tick();
  state.counters["hint_chars"] = double(p.Inside().tiMain().toolTip().size());
}
BENCHMARK(BM_TrayTickWithHugeName)
    ->ArgNames({"name_bytes", "window_shown"})
    ->ArgsProduct({{16, HugeNameBytes}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A start or a stop: every iteration toggles once, half of them stops that book an interval.
void BM_ToggleWithHugeName(benchmark::State& state) {
  HugeNameProgram p(HugeNameBytes);
  for (auto _ : state) {
    p.Source->Advance(1500);
    p.Inside().ToggleNow();
  }
}
BENCHMARK(BM_ToggleWithHugeName)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(6);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
