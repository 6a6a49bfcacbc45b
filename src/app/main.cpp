// The program's entry point: the clock, the main window and its model with the data file
// beside the executable, shown beside the taskbar, with the model redrawn once a second.
#include <QApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>

#include "MainWindow.h"
#include "XmlTaskStore.h"

namespace {

// The system's millisecond tick and local time.
class SteadyClockSource final : public IClockSource {
 public:
  uint32_t TickCount() override {
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
  }
  CDateTime LocalNow() override {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec > 59 ? 59 : local.tm_sec};
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  SteadyClockSource clockSource;
  CClock clock(clockSource);
  clock.Refresh();  // the model's counters start at this snapshot

  CXmlTaskStore store(QCoreApplication::applicationDirPath().toStdU16String());
  TfrmMain frmMain(clock);
  frmMain.Model.SetStore(&store);
  try {
    frmMain.FormCreate();
  } catch (const std::exception& error) {
    // A damaged data file: the program runs on with what was read.
    std::fprintf(stderr, "horalog: %s\n", error.what());
  }

  QTimer stateTimer;
  QObject::connect(&stateTimer, &QTimer::timeout, &frmMain, &TfrmMain::tmrUpdateStateTimer);
  stateTimer.start(1000);
  return app.exec();
}
