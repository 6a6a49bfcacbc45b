#include "app/TrayProgram.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSystemTrayIcon>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>

#include "SkinArt.h"
#include "app/ExitRequests.h"
#include "app/MainWindow.h"
#include "app/Placement.h"
#include "app/TrackerService.h"
#include "app/TrayMenu.h"
#include "app/rules/StateRules.h"
#include "app/rules/TrayRules.h"
#include "forms/FormNewTask.h"
#include "forms/FormOptions.h"
#include "forms/ModelText.h"
#include "forms/PlainMessage.h"
#include "l10n/StorageText.h"
#include "l10n/Translations.h"
#include "model/ShownText.h"
#include "platform/Autostart.h"
#include "platform/DataFolder.h"
#include "platform/HotKey.h"
#include "platform/Notifications.h"
#include "platform/ProgramParts.h"
#include "platform/SessionEnd.h"
#include "platform/SingleInstance.h"
#include "platform/SuspendNotice.h"
#include "platform/TaskbarHiding.h"
#include "platform/TerminationSignals.h"
#include "platform/TrayHost.h"
#include "platform/UserActivity.h"
#include "platform/clock/SystemClock.h"
#include "storage/FileAccess.h"
#include "storage/XmlTaskStore.h"
#include "viewer/ViewerProcess.h"

namespace {

CClock& Refreshed(CClock& clock) {
  clock.Refresh();  // the model's counters start at this snapshot
  return clock;
}

void ShowError(const QString& message) {
  ShowPlainMessage(QMessageBox::Critical, QStringLiteral("Horalog"), message);
}

// A problem that the program has dealt with and runs on from, with what it did about it.
void ShowWarning(const QString& message) {
  ShowPlainMessage(QMessageBox::Warning, QStringLiteral("Horalog"), message);
}

// What the choice of the data folder has to tell: data moved out of the program folder, or
// why it could not be.
void ShowDataFolderNotice(const CDataFolderChoice& choice) {
  std::fprintf(stderr, "%s\n", qPrintable(choice.Notice));
  ShowPlainMessage(choice.CannotSave ? QMessageBox::Warning : QMessageBox::Information,
                   QStringLiteral("Horalog"), choice.Notice);
}

CExitSave::EAnswer AskWhatToDoWithoutSave(const QString& reason) {
  const std::unique_ptr<QMessageBox> box = MakePlainMessage(
      QMessageBox::Warning, QStringLiteral("Horalog"),
      reason + CTrayProgram::tr("\n\nThe time measured since the last save is lost if Horalog ends "
                                "now. Keep running to make room and exit again later."),
      QMessageBox::Retry | QMessageBox::Cancel);
  QPushButton* exitAnyway =
      box->addButton(CTrayProgram::tr("Exit without saving"), QMessageBox::DestructiveRole);
  box->button(QMessageBox::Cancel)->setText(CTrayProgram::tr("Keep running"));
  box->setDefaultButton(QMessageBox::Retry);
  box->setEscapeButton(QMessageBox::Cancel);
  box->exec();
  if (box->clickedButton() == exitAnyway) return CExitSave::EAnswer::ExitAnyway;
  return box->standardButton(box->clickedButton()) == QMessageBox::Retry
             ? CExitSave::EAnswer::Retry
             : CExitSave::EAnswer::KeepRunning;
}

void ShowStatisticsError(const QString& text) {
  ShowPlainMessage(QMessageBox::Warning, CTrayProgram::tr("Statistics"), text);
}

}  // namespace

void KeepWindowsOffTaskbar(TfrmMain& window) {
  // The state has to be there each time before a window is mapped.
  const auto keepOff = [](QWidget* shown) {
    KeepOffTaskbar(static_cast<uintptr_t>(shown->winId()));
  };
  QObject::connect(&window, &TfrmMain::Showing, &window, [&window, keepOff] { keepOff(&window); });
  for (SkinnedFrame* frame : window.SecondaryWindows())
    QObject::connect(frame, &SkinnedFrame::Showing, frame, [frame, keepOff] { keepOff(frame); });
}

CProgramServices::CProgramServices() = default;
CProgramServices::CProgramServices(CProgramServices&&) noexcept = default;
CProgramServices::~CProgramServices() = default;

CProgramServices SystemServices() { return SystemServices(DataFolder()); }

CProgramServices SystemServices(CDataFolderChoice dataFolder) {
  CProgramServices services;
  services.ClockSource = std::make_unique<CSystemClock>();
  services.Activity = CreateUserActivity();
  services.HotKey = CreateHotKey();
  services.SuspendNotice = CreateSuspendNotice();
  services.Notifications = CreateNotifications();
  services.DataFolder = std::move(dataFolder);
  services.TrayAvailable = [] { return TrayHostPresent(); };
  services.CatchSignals = [] { return CatchTerminationSignals(); };
  services.SessionEndNotice = [] { return CreateSessionEndNotice(); };
  services.SetAutostart = [](bool wanted) {
    return wanted ? RegisterAutostart() : RemoveAutostart();
  };
  return services;
}

CTrayProgram::CTrayProgram(CProgramServices services)
    : Services(std::move(services)),
      Clock(*Services.ClockSource),
      Model(Refreshed(Clock)),
      Balloons(
          [this](const QString& title, const QString& body, QSystemTrayIcon::MessageIcon icon) {
  if (tiMain) tiMain->showMessage(ShownAsTyped(title), ShownAsTyped(body), icon);
          },
          Services.Notifications.get(),
          [this] { return tiMain && IconPlaceKnown(tiMain->geometry(), ScreenGeometries()); }) {
  Model.SetRenderer(&Renderer);
  // The user counts as active at the start.
  LastInputTick = Clock.Tick();
  frmMain = std::make_unique<TfrmMain>(Model);
  frmMain->TakeHotKey = [this](char letter) { return RegisterHotKey(letter); };
  connect(frmMain.get(), &TfrmMain::Repainted, this, &CTrayProgram::UpdateTrayIcon);
  // Any show, also the one at start-up, puts the window where later shows keep it.
  connect(frmMain.get(), &TfrmMain::Showing, this, [this] { WindowShownBefore = true; });
  connect(frmMain.get(), &TfrmMain::StatisticsRequested, this, &CTrayProgram::OpenStatistics);
  connect(frmMain.get(), &TfrmMain::StatisticsHideRequested, this, [this] {
    if (StatisticsViewer) StatisticsViewer->Hide();
  });
  // What the user changes is on disk at once: a stopped interval, a deleted task (already in
  // the archive), a new task survive a crash or a kill.
  connect(frmMain.get(), &TfrmMain::Changed, this, &CTrayProgram::SaveData);
  // Turned on or off in the options window: the entry follows at once.
  connect(frmMain.get(), &TfrmMain::Changed, this, [this] {
    if (AutostartApplied && *AutostartApplied != Model.StartWithDesktop) ApplyAutostart();
  });
}

CTrayProgram::~CTrayProgram() {
  FormDestroy();
  frmMain.reset();  // its task editor and options window with it, before the model goes
}

// --- Start-up ---

QString CTrayProgram::FormCreate() {
  // The tray menu is there from the start on, also when the load fails; the icon as soon as
  // a tray is there.
  pmMain = std::make_unique<QMenu>();
  CTrayMenu::CActions actions;
  actions.StartStop = [this] { ToggleNow(); };
  actions.ChooseTask = [this](uint32_t taskId) { ChooseTask(taskId); };
  actions.StartedMinutesAgo = [this](uint32_t minutes) { StartedMinutesAgo(minutes); };
  actions.Statistics = [this] { OpenStatistics(); };
  actions.Options = [this] { miOptionsClick(); };
  actions.Reminders = [this] { miRemindersClick(); };
  actions.Show = [this] { miShowClick(); };
  actions.Exit = [this] { miExitClick(); };
  Menu = std::make_unique<CTrayMenu>(*pmMain, Model, Clock, std::move(actions));
  if (Services.Notifications) {
    Services.Notifications->ActionInvoked = [this](uint32_t id, const std::string& key) {
      OnBalloonAction(Balloons.Invoked(id, key));
    };
    Services.Notifications->Closed = [this](uint32_t id) { Balloons.Closed(id); };
  }
  // Qt chooses the kind of tray at the first icon: the icon waits until a tray is there
  // (the state timer asks again), so that a tray that comes later gets it too.
  if (!Services.TrayAvailable || Services.TrayAvailable()) MakeTrayIcon();

  tmrUpdateState = new QTimer(this);
  tmrUpdateState->setInterval(StateTimerInterval);
  connect(tmrUpdateState, &QTimer::timeout, this, &CTrayProgram::tmrUpdateStateTimer);
  tmrUpdateState->start();

  if (Services.HotKey) {
    Services.HotKey->Pressed = [this] { ToggleMeasuring(); };
    Services.HotKey->ReachChanged = [this] { OnHotKeyReachChanged(); };
  }
  if (Services.SuspendNotice) Services.SuspendNotice->Suspending = [this] { OnPowerBroadcast(); };

  // Without a data folder the program runs with nothing stored, and the first save says so.
  const QString& dataFolder = Services.DataFolder.Folder;
  if (!dataFolder.isEmpty()) {
    Store = std::make_unique<CXmlTaskStore>(NativePath(dataFolder));
    std::error_code madeNot;  // without it the archive's writes fail, and say so
    std::filesystem::create_directory(Store->ArchiveFile().parent_path(), madeNot);
    Model.SetStore(Store.get());
  }

  // The data file, then the pictures. A file that could not be loaded leaves the window in
  // its first place, with no hot key and no show at start-up; the rows are drawn when the
  // window shows. The task editor and the options window are made all the same. A data file
  // that is there but cannot be read (no permission to read it, a read error) is told the
  // same way, never taken for a first start with an empty list; the store has kept it aside
  // already.
  const CLoadOutcome load = Model.Init(TfrmMain::TaskRowCount);
  QString loadError;
  switch (load.Kind) {
    case ELoadKind::Loaded:
    case ELoadKind::PartlyRead:  // Run tells it (PartlyReadNotice)
    case ELoadKind::NoFile:
      frmMain->InitWindowFromModel();
      break;
    case ELoadKind::Unreadable:
      loadError = StorageText(load.Reason) + KeptCopyText();
      break;
    case ELoadKind::Damaged:
      loadError = DamageText(load) + KeptCopyText();
      break;
    case ELoadKind::NotAFile:
      loadError = NotAFileText(load) + KeptCopyText();
      break;
  }
  frmMain->InitSecondaryWindows();
  frmMain->frmOptions->ShowDataFolder(Services.DataFolder.Folder, Services.DataFolder.MovedFrom,
                                      Services.DataFolder.CannotSave);
  frmMain->frmOptions->ShowIdleSource(
      Services.Activity
          ? QCoreApplication::translate("UserActivity", Services.Activity->Name().c_str())
          : QStringLiteral("none"));
  KeepWindowsOffTaskbar(*frmMain);
  BookLeftJournal();  // into what was read, also from a damaged file
  if (!loadError.isEmpty()) return loadError;
  // Daily records the load moved to the archive leave the data file at once: a program
  // killed before its first save would archive them again at the next start.
  if (Store && !Store->LastLoad().Archived.empty()) SaveData();

  if (Services.Activity && !Services.Activity->Read().LastInputTick) TellIdleUnknown();
  RegisterHotKey(Model.HotKey);                        // refused: the hot key simply does not work
  Service = std::make_unique<CTrackerService>(*this);  // scripts reach the program from now on
  LastHotKeyTick = Services.ClockSource->TickCount();  // a press within the first second is ignored
  if (Model.ShowAtStartup) frmMain->tmrShowHide->start();
  return QString();
}

bool CTrayProgram::RegisterHotKey(char letter) {
  const bool taken = Services.HotKey && Services.HotKey->Register(letter);
  ShowHotKeyReach();
  return taken;
}

void CTrayProgram::ShowHotKeyReach() {
  if (!frmMain->frmOptions) return;
  const EHotKeyReach reach = Services.HotKey ? Services.HotKey->Reach() : EHotKeyReach::Nowhere;
  const QString keys = QStringLiteral("WIN + %1").arg(QChar(Model.HotKey ? Model.HotKey : '?'));
  QString line;
  QString tip;
  switch (reach) {
    case EHotKeyReach::Everywhere:
    case EHotKeyReach::Nowhere:  // the notice tells
      break;
    case EHotKeyReach::AskingPortal:
      line = tr("%1: waiting for the desktop to take the key").arg(keys);
      tip = tr("Horalog asked the desktop's global shortcuts service for %1; until it answers, "
               "the key works while a Horalog window is active.")
                .arg(keys);
      break;
    case EHotKeyReach::Portal: {
      const QString trigger = ShownAsTyped(QString::fromStdString(Services.HotKey->Trigger()));
      line = trigger.isEmpty() ? tr("Hot key set in the desktop's shortcut settings")
                               : tr("Hot key from the desktop: %1").arg(trigger);
      tip =
          tr("The desktop gives the key to Horalog (global shortcuts); its keyboard settings "
             "can change it. It starts and stops measuring the active task whatever window is "
             "active.");
      break;
    }
    case EHotKeyReach::KdeShortcuts:
      line = tr("Hot key from KDE's shortcuts: %1")
                 .arg(ShownAsTyped(QString::fromStdString(Services.HotKey->Trigger())));
      tip =
          tr("KDE's global shortcut service gives the key to Horalog; System Settings → "
             "Shortcuts → Horalog can change it. It starts and stops measuring the active task "
             "whatever window is active.");
      break;
    case EHotKeyReach::OwnWindowsOnly:
      line = tr("For all windows, bind “horalog --toggle” to a key");
      tip =
          tr("In this session %1 reaches Horalog only while one of its windows is active. To start "
             "and stop measuring from anywhere, bind the command “horalog --toggle” to a "
             "key in the desktop's keyboard settings.")
              .arg(keys);
      break;
  }
  frmMain->frmOptions->ShowHotKeyReach(line, tip);
}

void CTrayProgram::OnHotKeyReachChanged() {
  if (!frmMain->frmOptions) return;
  if (Services.HotKey && Services.HotKey->Reach() == EHotKeyReach::Nowhere)
    frmMain->frmOptions->ShowHotKeyNotice(Model.HotKey);
  else
    frmMain->frmOptions->ClearHotKeyNotice();
  ShowHotKeyReach();
}

int CTrayProgram::Run(CSingleInstance& instance, CStartRequest request) {
  // The program lives in the tray: closing or hiding its last window does not end it.
  QApplication::setQuitOnLastWindowClosed(false);
  QGuiApplication::setDesktopFileName(QStringLiteral(HORALOG_APP_ID));

  // From here on a termination signal ends the program like Exit; one that comes during
  // the start-up waits until the event loop (or the error message) runs.
  CExitRequests exitRequests(Services.CatchSignals ? Services.CatchSignals() : nullptr,
                             Services.SessionEndNotice ? Services.SessionEndNotice() : nullptr);
  exitRequests.Terminate = [this] {
    Terminated = true;
    miExitClick();
  };
  exitRequests.SaveRequested = [this] { SaveData(); };
  exitRequests.SessionEnding = [this] { ExitNow(); };
  exitRequests.EndWithin(TerminationGraceMs, [this] { KeepMeasurementAtLastResort(); });

  if (!ExitSave.Ask) ExitSave.Ask = AskWhatToDoWithoutSave;
  QApplication::setWindowIcon(SkinArt::ProgramIcon());
  int exitCode = 0;
  try {
    const QString loadError = FormCreate();
    // Written at every start while the data file asks for it; a failure changes nothing.
    // Not after a failed load: what it asks for was not read.
    if (loadError.isEmpty()) ApplyAutostart();
    // Not after a failed load: the hot key does nothing then too.
    if (loadError.isEmpty() && request.Toggle) ToggleNow();
    // Where the data is comes before what is wrong with it. An exit asked for while a
    // message is up leaves the next one out. A data file that could not be loaded: the
    // message once, then the program runs on with what was read.
    if (!Services.DataFolder.Notice.isEmpty() && !Exiting)
      ShowDataFolderNotice(Services.DataFolder);
    if (!loadError.isEmpty() && !Exiting) ShowError(loadError);
    // A file read only partly loads all the same: said once, as a damaged one is.
    if (loadError.isEmpty() && !Exiting) {
      const QString partlyRead = PartlyReadNotice();
      if (!partlyRead.isEmpty()) ShowWarning(partlyRead);
    }
    instance.ShowRequested = [this] { ShowMainWindow(); };
    instance.ToggleRequested = [this] { ToggleMeasuring(); };
    if (request.Show) ShowMainWindow();
    // An exit asked for during the start-up (a signal while the error message was up)
    // ends the program without entering the loop. The save is made with a running
    // measurement as an open interval; when it fails, the user may go back to the program.
    do {
      if (!Exiting) QCoreApplication::exec();
    } while (!SaveOnTheWayOut());
  } catch (const std::exception& error) {
    // Something the program did not foresee: what was measured is saved, the user is told,
    // and the process ends with a failure.
    SaveData();
    ShowError(UnexpectedFailureText(error.what()));
    exitCode = UnexpectedFailureExitCode;
  } catch (...) {
    SaveData();
    ShowError(UnexpectedFailureText(""));
    exitCode = UnexpectedFailureExitCode;
  }
  instance.ShowRequested = nullptr;
  instance.ToggleRequested = nullptr;
  // Stops the measurement and saves once more, while the termination signals are still
  // caught; the single-instance lock and the data folder's lock (main.cpp) are released only
  // after that, so that a new start never reads a file being written.
  FormDestroy();
  return exitCode;
}

QString CTrayProgram::UnexpectedFailureText(const char* what) {
  if (what && *what) return QString::fromUtf8(what);
  return tr("Horalog stopped after an unexpected error.");
}

QString CTrayProgram::KeptCopyText() const {
  if (!Store) return QString();
  const CLoadReport& load = Store->LastLoad();
  if (!load.SetAsideCopy.empty())
    return tr("\n\nThe file is kept unchanged as %1.")
        .arg(QString::fromStdU16String(load.SetAsideCopy.u16string()));
  if (load.PassedOver > 0)
    return tr(
        "\n\nNo copy of it could be made yet: Horalog saves nothing over it until one "
        "can be made.");
  return QString();
}

QString CTrayProgram::PartlyReadNotice() const {
  if (!Store || Store->LastLoad().PassedOver == 0) return QString();
  const CLoadReport& load = Store->LastLoad();
  return PartlyReadText(load.Source, load.PassedOver) + KeptCopyText();
}

// --- The state timer ---

void CTrayProgram::tmrUpdateStateTimer() {
  if (Model.IsMeasuring()) {
    const bool wasPaused = Model.IsPaused();
    const CUserActivity activity = Services.Activity ? Services.Activity->Read() : CUserActivity{};
    if (activity.ScreenSaverRunning) {
      Model.PauseMeasuring();
    } else {
      // A system that cannot tell when the user was last active never makes the
      // measurement pause: unknown is not idle.
      if (activity.LastInputTick) {
        LastInputTick = *activity.LastInputTick;
      } else {
        LastInputTick = Services.ClockSource->TickCount();
        TellIdleUnknown();
      }
      if (IsIdle(Services.ClockSource->TickCount(), LastInputTick, Model.MaxIdleSeconds))
        Model.PauseMeasuring();
      else
        Model.ResumeMeasuring();
    }
    if (wasPaused && !Model.IsPaused()) OfferReturnFromIdle();
  }
  RemindOfForgottenTimer();
  ++TicksSinceStart;
  if (TicksSinceStart == NoTrayCheckTicks && Services.TrayAvailable && !Services.TrayAvailable())
    ShowWithoutTray();
  if (TicksSinceStart == BalloonWaitTicks) Balloons.IconPlaced();
  if (!tiMain && Services.TrayAvailable && Services.TrayAvailable()) MakeTrayIcon();
  // The seconds of the hint are those of the previous tick's update.
  const QString hint = ShownAsTyped(QString::fromStdString(TrayHint(Model, TranslateRuleText)));
  if (tiMain && tiMain->toolTip() != hint) tiMain->setToolTip(hint);

  if (Saves.PeriodicSaveDue()) SaveData();
  // Drawing is for the eyes: while the window is hidden the tick only books the time, and
  // the window draws the rows and the gauge before it appears again.
  if (frmMain->isVisible()) {
    Model.Redraw();
    frmMain->RepaintRows();
  } else {
    Model.UpdateNow();
    UpdateTrayIcon();  // the icon in the tray is seen all the same
  }
  Menu->RefreshTitle();  // an open tray menu's time goes on with the rows'
  // At midnight the day's record joins the list of records: saved at once, the journal
  // then counts the new day from nothing.
  if (Saves.NewDayBegun(Model.DayEfficiency.StartTime)) SaveData();
  KeepJournal();
  const std::lock_guard lock(LastResortLock);
  RefreshLastResortEntry();
}

void CTrayProgram::ApplyAutostart() {
  AutostartApplied = Model.StartWithDesktop;
  if (Services.SetAutostart) Services.SetAutostart(Model.StartWithDesktop);
}

void CTrayProgram::KeepJournal() {
  if (!Journal || !Model.IsMeasuring()) return;
  switch (Journal->Due(Services.ClockSource->TickCount())) {
    case CJournalKeeper::EDue::Nothing:
      return;
    case CJournalKeeper::EDue::Save:
      SaveData();
      return;
    case CJournalKeeper::EDue::Journal: {
      const std::lock_guard lock(LastResortLock);
      if (!LastResortTaken) Journal->WriteJournal();
      return;
    }
  }
}

void CTrayProgram::RefreshLastResortEntry() {
  LastResortEntry.reset();
  if (ShutDown || !Store || !Journal) return;
  LastResortEntry = Journal->Entry();
  LastResortDataFile = Store->DataFile();
}

void CTrayProgram::KeepMeasurementAtLastResort() {
  std::unique_lock lock(LastResortLock, std::defer_lock);
  if (!lock.try_lock_for(std::chrono::seconds(1)) || !LastResortEntry) return;
  LastResortTaken = CJournalFile(LastResortDataFile).Write(*LastResortEntry);
}

void CTrayProgram::ShowBalloon(const QString& title, const QString& body,
                               QSystemTrayIcon::MessageIcon icon, CBalloons::EKind kind,
                               const CBalloonOffer& offer) {
  Balloons.Show(title, body, icon, kind, offer);
}

void CTrayProgram::OfferReturnFromIdle() {
  const CTask* active = Model.GetActiveTask();
  const auto balloon = ReturnFromIdleBalloon(
      Model.PauseJustLeft(), Model.ReturnFromIdleMinutes,
      active ? std::string_view(active->Name) : std::string_view(), TranslateRuleText);
  if (!balloon) return;
  ShowBalloon(QString::fromStdString(balloon->Title), QString::fromStdString(balloon->Body),
              QSystemTrayIcon::Information, CBalloons::EKind::ReturnFromIdle,
              {.PauseBegan = Model.PauseJustLeft()->Began});
}

void CTrayProgram::RemindOfForgottenTimer() {
  const CTask* active = Model.GetActiveTask();
  CReminderInput input;
  input.Enabled = Model.ForgottenTimerReminder;
  input.HasActiveTask = active != nullptr;
  input.Measuring = Model.IsMeasuring();
  input.Paused = Model.IsPaused();
  input.NowTick = Services.ClockSource->TickCount();
  input.ActiveMinutes = Model.ReminderActiveMinutes;
  input.LongHours = Model.LongMeasurementHours;
  // Unknown input counts as away here: a reminder needs a user who is there.
  if (input.Enabled && !input.Measuring && Services.Activity) {
    const CUserActivity activity = Services.Activity->Read();
    input.UserActive = activity.LastInputTick && !activity.ScreenSaverRunning &&
                       !IsIdle(input.NowTick, *activity.LastInputTick, Model.MaxIdleSeconds);
  }
  const EReminder reminder = NextReminder(Reminders, input);
  if (reminder == EReminder::Nothing) return;
  const CBalloonText balloon = ReminderBalloon(
      reminder, Model.HotKey, active ? std::string_view(active->Name) : std::string_view(),
      Model.LongMeasurementHours, TranslateRuleText);
  const bool nothingMeasured = reminder == EReminder::NothingMeasured;
  ShowBalloon(
      QString::fromStdString(balloon.Title), QString::fromStdString(balloon.Body),
      QSystemTrayIcon::Information,
      nothingMeasured ? CBalloons::EKind::NothingMeasured : CBalloons::EKind::LongMeasurement,
      {.TaskId = nothingMeasured && active ? active->Id : 0,
       .TaskName = active ? QString::fromStdString(ShownName(active->Name)) : QString()});
}

void CTrayProgram::OnBalloonAction(const CBalloons::CAction& action) {
  using EDo = CBalloons::CAction::EDo;
  switch (action.Do) {
    case EDo::Nothing:
      return;
    case EDo::StartTask:
      ChooseTask(action.TaskId);
      return;
    case EDo::StopMeasuring:
      if (Model.IsMeasuring()) ToggleNow();
      return;
    case EDo::SaveAgain:
      SaveFailureShown = false;  // a failure again is told again
      SaveData();
      return;
    case EDo::CountAsWork:
      break;
  }
  // A shorter pause that ended since (not offered) is not the one the balloon named.
  const auto& pause = Model.PauseJustLeft();
  if (!pause || !(pause->Began == action.PauseBegan)) return;
  if (Model.BookPauseAsWork() != EIntervalRefusal::Allowed) {
    ShowBalloon(tr("Time away not counted"), tr("The interval it fell into was changed since."),
                QSystemTrayIcon::Warning);
    return;
  }
  SaveData();
  frmMain->RepaintRows();
}

void CTrayProgram::ShowWithoutTray() {
  ShowMainWindow();
  if (NoTrayTold) return;
  NoTrayTold = true;
  const QString text =
      tr("This desktop shows no tray icons, so Horalog keeps its window open. "
         "To get the icon, turn on the desktop's tray (on GNOME: the "
         "AppIndicator extension). A closed window comes back with "
         "\"horalog --show\"; \"horalog --toggle\" starts and stops the measurement.");
  // Without a data folder nothing is remembered: the message comes at every start.
  const QString& folder = Services.DataFolder.Folder;
  const std::unique_ptr<QSettings> state =
      folder.isEmpty()
          ? nullptr
          : std::make_unique<QSettings>(QDir(folder).filePath(QLatin1String(NoTrayStateFile)),
                                        QSettings::IniFormat);
  const QString seen = QStringLiteral("NoTrayMessageSeen");
  if (state && state->value(seen).toBool() && Services.Notifications &&
      Services.Notifications->ServiceRuns()) {
    ShowBalloon(tr("No tray icon"), text, QSystemTrayIcon::Information, CBalloons::EKind::NoTray);
    return;
  }
  if (state) state->setValue(seen, true);
  OpenPlainMessage(QMessageBox::Information, QStringLiteral("Horalog"),
                   text);  // the program goes on meanwhile
}

void CTrayProgram::TellIdleUnknown() {
  if (IdleUnknownTold) return;
  IdleUnknownTold = true;
  ShowBalloon(
      tr("Idle pausing is off"),
      tr("This desktop does not tell Horalog when you last used the keyboard or mouse, so a "
         "measurement goes on while you are away. Stop it yourself when you leave."),
      QSystemTrayIcon::Warning);
}

void CTrayProgram::MakeTrayIcon() {
  tiMain = std::make_unique<QSystemTrayIcon>(SkinArt::TrayIcon(std::max(ShownTrayIcon, 0)));
  tiMain->setToolTip(ShownAsTyped(QString::fromStdString(TrayHint(Model, TranslateRuleText))));
  tiMain->setContextMenu(pmMain.get());
  connect(tiMain.get(), &QSystemTrayIcon::activated, this,
          [this](QSystemTrayIcon::ActivationReason reason) {
    if (reason == QSystemTrayIcon::Trigger) tiMainClick();
  });
  connect(tiMain.get(), &QSystemTrayIcon::messageClicked, this,
          [this] { OnBalloonAction(Balloons.Clicked()); });
  tiMain->show();
}

void CTrayProgram::UpdateTrayIcon() {
  if (Service) Service->StateMayHaveChanged();
  const int trayIcon = TrayIconIndex(Model);
  if (tiMain && trayIcon != ShownTrayIcon) {
    tiMain->setIcon(SkinArt::TrayIcon(trayIcon));
    ShownTrayIcon = trayIcon;
  }
}

// --- Hot key, suspend, tray ---

void CTrayProgram::ToggleMeasuring() {
  const uint32_t now = Services.ClockSource->TickCount();
  // Held keys repeat the press; only the first one within a second acts.
  if (HotKeyPressActs(now, LastHotKeyTick)) ToggleNow();
  LastHotKeyTick = now;
}

void CTrayProgram::ToggleNow() {
  const CBalloonText balloon =
      HotKeyBalloon(Model, TranslateRuleText);  // the times as they were before
  if (Model.IsMeasuring())
    Model.StopMeasuring();
  else
    Model.StartMeasuring();  // does nothing without an active task
  ShowBalloon(QString::fromStdString(balloon.Title), QString::fromStdString(balloon.Body),
              QSystemTrayIcon::Information, CBalloons::EKind::Toggled);
  SaveData();              // on disk before the icon tells of it
  frmMain->RepaintRows();  // the tray icon, the start/stop button and its hint follow
}

void CTrayProgram::OnPowerBroadcast() {
  // Nothing starts the measurement again after the computer wakes.
  if (!Model.IsMeasuring()) return;
  Model.StopMeasuring();
  frmMain->RepaintRows();
  SaveData();  // the computer may not wake again
}

void CTrayProgram::ShowMainWindow() {
  if (frmMain->isVisible()) return;
  // Beside the tray icon, on its screen, where the tray tells where the icon is: at the first
  // show only, and again when the screens changed so that none holds the kept place. Else
  // the window comes back where the user put it.
  if (!WindowShownBefore || !OnSomeScreen(frmMain->geometry(), ScreenGeometries())) {
    const QRect icon = tiMain ? tiMain->geometry() : QRect();
    frmMain->PlaceBesideTaskbar(icon.isValid() && !icon.isEmpty() ? icon.center() : QCursor::pos());
  }
  frmMain->show();
}

void CTrayProgram::tiMainClick() { ShowMainWindow(); }

void CTrayProgram::ChooseTask(uint32_t taskId) {
  CTask* chosen = Model.TaskById(taskId);
  if (!chosen) return;  // deleted while the menu was open
  // The model selects by row: the task comes into view first, as the window shows it.
  Model.ScrollToTask(chosen);
  for (uint32_t row = 0; row < Model.VisibleRowCount(); ++row)
    if (Model.GetRowTask(row) == chosen) Model.SelectRow(row);
  if (!chosen->Active) return;
  Model.StartMeasuring();
  SaveData();
  frmMain->RefreshRows();
}

void CTrayProgram::StartedMinutesAgo(uint32_t minutesAgo) {
  const EIntervalRefusal refusal = Model.BeginMinutesAgo(minutesAgo);
  if (refusal != EIntervalRefusal::Allowed) {
    ShowBalloon(tr("Start not moved"),
                QString::fromStdString(BeginEarlierRefusalText(refusal, TranslateRuleText)),
                QSystemTrayIcon::Warning);
    return;
  }
  SaveData();
  frmMain->RepaintRows();
}

void CTrayProgram::miOptionsClick() {
  ShowMainWindow();
  frmMain->OpenOptions();
}

void CTrayProgram::miRemindersClick() {
  ShowMainWindow();
  frmMain->OpenReminders();
}

void CTrayProgram::miShowClick() { ShowMainWindow(); }

// --- Saving and statistics ---

bool CTrayProgram::SaveOnTheWayOut() {
  const bool ends = ExitSave.Run([this] { return SaveData(); }, [this] { return Terminated; },
                                 [this] { return SaveProblemText(); });
  if (!ends) Exiting = false;  // back to the running program
  return ends;
}

QString CTrayProgram::StatisticsDataFile() const {
  // Without a data folder nothing is saved: the page finds no file beside the program.
  const std::filesystem::path file =
      Store ? Store->DataFileAsNamed()
            : CXmlTaskStore::DataFileIn(NativePath(QCoreApplication::applicationDirPath()));
  return QString::fromStdU16String(file.u16string());
}

QString CTrayProgram::SaveProblemText() const {
  const QString& dataFolder = Services.DataFolder.Folder;
  const QString folder =
      dataFolder.isEmpty() ? tr("any folder") : QDir::toNativeSeparators(dataFolder);
  QString text = tr("Horalog could not write its data file in %1").arg(folder);
  if (Store && !Store->LastSaveProblem().empty()) {
    // The reason names the file; within the data folder its name alone is enough.
    QString problem = StorageText(Store->LastSaveProblemReason());
    const QString inFolder =
        QString::fromStdString((Store->DataFile().parent_path() / "").string());
    if (problem.startsWith(inFolder)) problem.remove(0, inFolder.size());
    text += QStringLiteral(" (%1)").arg(problem);
  }
  return text + QLatin1Char('.');
}

bool CTrayProgram::SaveData() {
  if (ShutDown) return true;  // the last save has been made; the model is empty now
  std::unique_lock lock(LastResortLock);
  if (LastResortTaken) return false;
  const bool saved = Model.Save();
  // A save whose folder could not be flushed has put its file in place all the same: the
  // next journal counts from it, but the journal on disk stays until a save is on disk for
  // certain.
  if (Journal)
    Journal->Saved(saved, saved || (Store && Store->LastSaveInPlace()),
                   Services.ClockSource->TickCount());
  RefreshLastResortEntry();
  lock.unlock();
  // One warning per run of failures; the next save that works ends the run. The balloon
  // comes from the event loop, never from within the save: a save that failed for want of
  // file descriptors or memory returns first, a save on the way out (after the loop) shows
  // none, and one that works before the loop gets there takes the warning back.
  if (!saved && !SaveFailureShown) {
    const QString body =
        SaveProblemText() + tr(" It keeps the data and tries again at the next save.");
    const auto warn = [this, body] {
      if (SaveFailureShown && !ShutDown)
        ShowBalloon(tr("Data not saved"), body, QSystemTrayIcon::Warning,
                    CBalloons::EKind::SaveFailed);
    };
    QMetaObject::invokeMethod(this, warn, Qt::QueuedConnection);
  }
  if (saved) Balloons.Withdraw(CBalloons::EKind::SaveFailed);  // no longer true
  SaveFailureShown = !saved;
  return saved;
}

void CTrayProgram::BookLeftJournal() {
  Saves = CSavePolicy(Model.DayEfficiency.StartTime);
  if (!Store) return;
  Journal = std::make_unique<CJournalKeeper>(Model, Store->DataFile(),
                                             Services.ClockSource->TickCount(), JournalInterval);
  if (Journal->BookLeftJournal(Clock)) SaveData();
}

void CTrayProgram::OpenStatistics() {
  // The viewer horalog-stats and the page stats.html come with the program (beside it or in
  // its installation prefix); the page reads the data file as it is saved now.
  const QString programFolder = QCoreApplication::applicationDirPath();
  ViewerArguments arguments;
  arguments.Page = FindProgramPart(programFolder, EProgramPart::Page);
  arguments.DataFile = StatisticsDataFile();
  arguments.Geometry = frmMain->PlaceChartsWindow();

  SaveData();  // a failed save does not stop the opening
  frmMain->hide();
  frmMain->HideSecondaryWindows();

  const QString viewer = FindProgramPart(programFolder, EProgramPart::Viewer);
  if (viewer.isEmpty() || arguments.Page.isEmpty()) {
    ShowStatisticsError(
        (viewer.isEmpty()
             ? tr("The statistics viewer horalog-stats is missing; Horalog looks for it beside %1 "
                  "and in the folders of its installation.")
             : tr("The statistics page stats.html is missing; Horalog looks for it beside %1 and "
                  "in the folders of its installation."))
            .arg(QDir::toNativeSeparators(QCoreApplication::applicationFilePath())));
    return;
  }
  if (!StatisticsViewer) {
    // A child of the program: the viewer ends when the program does.
    StatisticsViewer = new ViewerProcess(this);
    connect(StatisticsViewer, &ViewerProcess::Crashed, this, &ShowStatisticsError);
  }
  // Opening again replaces the running viewer, which reloads the page.
  const QString error = StatisticsViewer->Open(viewer, arguments);
  if (!error.isEmpty()) ShowStatisticsError(error);
}

// --- The way out ---

void CTrayProgram::miExitClick() {
  Exiting = true;
  frmMain->hide();
  frmMain->HideSecondaryWindows();
  // A message that still waits for an answer (a damaged data file at start-up) goes too.
  if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  // The event loop ends; Run then saves, and saves again in FormDestroy.
  QCoreApplication::exit(0);
}

void CTrayProgram::ExitNow() {
  miExitClick();
  SaveData();
  FormDestroy();
}

void CTrayProgram::FormDestroy() {
  if (ShutDown) return;
  const std::lock_guard lock(LastResortLock);
  ShutDown = true;
  RefreshLastResortEntry();  // nothing for it from now on
  if (tmrUpdateState) tmrUpdateState->stop();
  if (Services.HotKey) Services.HotKey->Unregister();
  Balloons.WithdrawOffers();  // nothing would act on their buttons
  if (!LastResortTaken)
    Model.Shutdown();  // stops and books the measurement, saves, frees everything
}
