// The program's entry point: one running copy per user, the autostart entry, the windows
// and the model, the event loop, and the saves on the way out.
#include <QApplication>
#include <QMessageBox>
#include <exception>
#include <memory>

#include "Autostart.h"
#include "ExitRequests.h"
#include "MainWindow.h"
#include "SingleInstance.h"
#include "SkinArt.h"
#include "SystemClock.h"
#include "XmlTaskStore.h"

namespace {

void ShowError(const QString& message) {
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Horalog"), message, QMessageBox::Ok);
  box.exec();
}

// The loader's message, and where the damaged file was kept: no save replaces it.
QString LoadErrorText(const TfrmMain& window, const std::exception& error) {
  QString text = QString::fromStdString(error.what());
  if (const auto* store = dynamic_cast<const CXmlTaskStore*>(window.Store.get())) {
    const auto& kept = store->LastLoad().SetAsideCopy;
    if (!kept.empty())
      text += QStringLiteral("\n\nThe file is kept unchanged as %1.").arg(QString::fromStdU16String(kept.u16string()));
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The program lives in the tray: closing or hiding its last window does not end it.
  QApplication::setQuitOnLastWindowClosed(false);
  QGuiApplication::setDesktopFileName(QStringLiteral("horalog"));

  // A second start asks the running copy to show its window and ends at once: no window,
  // no autostart entry, no data file. A copy that is still starting is left alone.
  CSingleInstance instance;
  if (!instance.TryBecomePrimary()) return 0;

  // From here on a termination signal ends the program like Exit; one that comes during
  // the start-up waits until the event loop (or the error message) runs.
  CExitRequests exitRequests;

  RegisterAutostart();  // written at every start; a failure changes nothing
  QApplication::setWindowIcon(SkinArt::ProgramIcon());

  CSystemClock clockSource;
  CClock clock(clockSource);
  clock.Refresh();  // the model's counters start at this snapshot

  std::unique_ptr<TfrmMain> frmMain;
  try {
    frmMain = std::make_unique<TfrmMain>(clock);
    TfrmMain* window = frmMain.get();
    exitRequests.Terminate = [window] { window->miExitClick(); };
    exitRequests.SaveRequested = [window] { window->SaveData(); };
    exitRequests.SessionEnding = [window] { window->ExitNow(); };
    try {
      frmMain->FormCreate();
    } catch (const std::exception& error) {
      // A damaged data file: the message once, then the program runs on with what was read.
      ShowError(LoadErrorText(*frmMain, error));
    }
    frmMain->InitSecondaryWindows();  // the task editor and the options window
    instance.ShowRequested = [window] { window->ShowMainWindow(); };

    // An exit asked for during the start-up (a signal while the error message was up)
    // ends the program without entering the loop.
    if (!frmMain->Exiting) app.exec();
    frmMain->SaveData();  // with a running measurement as an open interval

    instance.ShowRequested = nullptr;
  } catch (const std::exception& error) {
    if (frmMain) frmMain->SaveData();
    ShowError(QString::fromStdString(error.what()));
  } catch (...) {
    if (frmMain) frmMain->SaveData();
    ShowError(QString());
  }
  exitRequests.Terminate = nullptr;
  exitRequests.SaveRequested = nullptr;
  exitRequests.SessionEnding = nullptr;
  // The window's end stops the measurement and saves once more; the single-instance lock
  // is released only after that, so that a new start never reads a file being written.
  frmMain.reset();
  return 0;
}
