// The main window's life cycle and the part of the program that works while the window is
// hidden: the one-second state timer, the tray icon with its menu and balloons, the global
// hot key, the suspend notice and the way out.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>
#include <filesystem>

#include "DataFolder.h"
#include "MainWindow.h"
#include "SkinArt.h"
#include "StateRules.h"
#include "SystemClock.h"
#include "UserActivity.h"
#include "XmlTaskStore.h"

namespace {

constexpr int StateTimerInterval = 1000;  // ms
constexpr int TicksBetweenSaves = 600;    // the save comes at the 601st tick

std::filesystem::path ToPath(const QString& folder) {
#ifdef Q_OS_WIN
  return std::filesystem::path(folder.toStdWString());
#else
  return std::filesystem::path(QFile::encodeName(folder).toStdString());
#endif
}

}  // namespace

// --- Start-up ---

void TfrmMain::FormCreate() {
  // The tray icon is there from the window's creation on, also when the load fails.
  tiMain = new QSystemTrayIcon(SkinArt::TrayIcon(0), this);
  tiMain->setToolTip(QString::fromStdString(TrayHint(Model)));
  pmMain = new QMenu(this);
  miShow = pmMain->addAction(QStringLiteral("Show"), this, &TfrmMain::miShowClick);
  pmMain->addSeparator();
  miExit = pmMain->addAction(QStringLiteral("Exit"), this, &TfrmMain::miExitClick);
  tiMain->setContextMenu(pmMain);
  connect(tiMain, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
    if (reason == QSystemTrayIcon::Trigger) tiMainClick();
  });
  tiMain->show();

  tmrUpdateState = new QTimer(this);
  tmrUpdateState->setInterval(StateTimerInterval);
  connect(tmrUpdateState, &QTimer::timeout, this, &TfrmMain::tmrUpdateStateTimer);
  tmrUpdateState->start();

  GlobalHotKey = CreateHotKey();
  GlobalHotKey->Pressed = [this] { ToggleMeasuring(); };
  SuspendNotice = CreateSuspendNotice();
  SuspendNotice->Suspending = [this] { OnPowerBroadcast(); };

  // The data file and the archive folder live beside the executable when the program may
  // write there, else in the user's data folder. Without either the program runs with
  // nothing stored, and the first save says so.
  DataFolderPath = DataFolder();
  if (!DataFolderPath.isEmpty()) {
    QDir::setCurrent(DataFolderPath);
    QDir(DataFolderPath).mkdir(QStringLiteral("Archive"));
    Store = std::make_unique<CXmlTaskStore>(ToPath(DataFolderPath));
    Model.SetStore(Store.get());
  }

  // A damaged data file raises here: the caller shows the message, and the window keeps
  // its first place, no hot key and no show at start-up; the rows are drawn when the
  // window shows.
  Model.Init(TaskRowCount);

  InitWindowFromModel();
  RegisterHotKey(Model.HotKey);  // refused: the hot key simply does not work
  LastHotKeyTick = SystemTickCount();  // a press within the first second is ignored
  if (Model.ShowAtStartup) tmrShowHide->start();
}

bool TfrmMain::RegisterHotKey(char letter) { return GlobalHotKey && GlobalHotKey->Register(letter); }

// --- The state timer ---

void TfrmMain::tmrUpdateStateTimer() {
  if (Model.IsMeasuring()) {
    const CUserActivity activity = ReadUserActivity();
    if (activity.ScreenSaverRunning) {
      Model.PauseMeasuring();
    } else {
      // When the system cannot tell, the last reading stands.
      if (activity.LastInputTick) LastInputTick = *activity.LastInputTick;
      if (IsIdle(SystemTickCount(), LastInputTick, Model.MaxIdleSeconds))
        Model.PauseMeasuring();
      else
        Model.ResumeMeasuring();
    }
  }
  // The seconds of the hint are those of the previous tick's update.
  const QString hint = QString::fromStdString(TrayHint(Model));
  if (tiMain && tiMain->toolTip() != hint) tiMain->setToolTip(hint);

  if (++SaveTickCount > TicksBetweenSaves) {
    SaveTickCount = 0;
    SaveData();
  }
  // Drawing is for the eyes: while the window is hidden the tick only books the time, and
  // showEvent draws the rows and the gauge before the window appears again.
  if (isVisible()) {
    Model.Redraw();
    RepaintRows();
  } else {
    Model.UpdateNow();
    UpdateTrayIcon();  // the icon in the tray is seen all the same
  }
}

// --- Hot key, suspend, tray ---

void TfrmMain::ToggleMeasuring() {
  const uint32_t now = SystemTickCount();
  // Held keys repeat the press; only the first one within a second acts.
  if (HotKeyPressActs(now, LastHotKeyTick)) {
    const CBalloonText balloon = HotKeyBalloon(Model);  // the times as they were before
    if (Model.IsMeasuring())
      Model.StopMeasuring();
    else
      Model.StartMeasuring();  // does nothing without an active task
    if (tiMain)
      tiMain->showMessage(QString::fromStdString(balloon.Title), QString::fromStdString(balloon.Body),
                          QSystemTrayIcon::Information);
    RepaintRows();  // the tray icon, the start/stop button and its hint follow
  }
  LastHotKeyTick = now;
}

void TfrmMain::OnPowerBroadcast() {
  // Nothing starts the measurement again after the computer wakes.
  if (!Model.IsMeasuring()) return;
  Model.StopMeasuring();
  RepaintRows();
}

void TfrmMain::ShowMainWindow() {
  if (!isVisible()) show();
}

void TfrmMain::tiMainClick() { ShowMainWindow(); }

void TfrmMain::miShowClick() { ShowMainWindow(); }

// --- Saving ---

bool TfrmMain::SaveData() {
  if (ShutDown) return true;  // the last save has been made; the model is empty now
  const bool saved = Model.Save();
  // One warning per run of failures; the next save that works ends the run.
  if (!saved && !SaveFailureShown && tiMain) {
    tiMain->showMessage(QStringLiteral("Data not saved"),
                        QStringLiteral("Horalog could not write its data file in %1. It keeps the data "
                                       "and tries again at the next save.")
                            .arg(DataFolderPath.isEmpty() ? QStringLiteral("any folder")
                                                          : QDir::toNativeSeparators(DataFolderPath)),
                        QSystemTrayIcon::Warning);
  }
  SaveFailureShown = !saved;
  return saved;
}

// --- The way out ---

void TfrmMain::FormClose(QCloseEvent* event) {
  if (Exiting) {
    event->accept();
    return;
  }
  // Closing only hides: the program goes on in the tray.
  event->ignore();
  hide();
  HideSecondaryWindows();
}

void TfrmMain::miExitClick() {
  Exiting = true;
  close();
  HideSecondaryWindows();
  // A message that still waits for an answer (a damaged data file at start-up) goes too.
  if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  // The event loop ends; the program then saves, and saves again when the window goes.
  QCoreApplication::exit(0);
}

void TfrmMain::ExitNow() {
  miExitClick();
  SaveData();
  FormDestroy();
}

void TfrmMain::FormDestroy() {
  if (ShutDown) return;
  ShutDown = true;
  if (tmrUpdateState) tmrUpdateState->stop();
  if (GlobalHotKey) GlobalHotKey->Unregister();
  Model.Shutdown();  // stops and books the measurement, saves, frees everything
}
