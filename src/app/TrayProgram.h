#pragma once
// The running program: it owns the model, the data file, the main window, the tray icon
// with its menu, the one-second state timer, the global hot key, the suspend notice, the
// statistics viewer and the way out (Exit, termination signals, the session's end).
//
// Everything it reads from the system comes through CProgramServices: the tick and the
// local time, the user's last input and the screen saver, the hot key, the suspend notice,
// the data folder, the termination signals, the session's end and the autostart entry. The
// running program takes the system's own; tests give fakes, so that the state timer's
// decisions and the whole run take milliseconds of fake time without a display.
//
// The parts with decisions of their own are classes beside it: the tray menu (TrayMenu.h),
// the balloons (Balloons.h), when to save (SavePolicy.h; the journal's CJournalKeeper), and
// the save on the way out (ExitSave.h). This object wires them to the model and the window.
#include <QObject>
#include <QString>
#include <QSystemTrayIcon>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "app/Balloons.h"
#include "app/ExitSave.h"
#include "app/QtRowRenderer.h"
#include "app/SavePolicy.h"
#include "app/rules/TrayRules.h"
#include "model/Clock.h"
#include "model/TaskList.h"
#include "platform/DataFolder.h"
#include "storage/JournalKeeper.h"

class CSingleInstance;
class CTrackerService;
class CTrayMenu;
class CXmlTaskStore;
class IHotKey;
class INotifications;
class ISessionEnd;
class ISuspendNotice;
class ITerminationSignals;
class IUserActivity;
class QMenu;
class QTimer;
class TfrmMain;
class ViewerProcess;

struct CProgramServices {
  std::unique_ptr<IClockSource> ClockSource;      // the millisecond tick and the local time
  std::unique_ptr<IUserActivity> Activity;        // the user's last input, the screen saver
  std::unique_ptr<IHotKey> HotKey;                // Super + the HotKey letter
  std::unique_ptr<ISuspendNotice> SuspendNotice;  // the computer is about to sleep
  // The desktop's notification service, which shows the balloons where it runs; none: the
  // tray icon's balloons only.
  std::unique_ptr<INotifications> Notifications;
  // Where the data file and the archive folder live (Folder empty when there is no such
  // folder: the program then runs with nothing stored, and every save fails), where the
  // data was moved from, and what the start has to tell about it.
  CDataFolderChoice DataFolder;
  // Whether the desktop shows tray icons now (asked before the tray icon is made, and at
  // each tick until it is); none counts as yes.
  std::function<bool()> TrayAvailable;
  // Called once as Run begins: the termination signals caught from then on
  // (CatchTerminationSignals), and the notice of the session's end (CreateSessionEndNotice).
  // None, or a null result: not caught, no notice.
  std::function<std::unique_ptr<ITerminationSignals>()> CatchSignals;
  std::function<std::unique_ptr<ISessionEnd>()> SessionEndNotice;
  // Writes the autostart entry when `wanted` (RegisterAutostart), removes this copy's when
  // not (RemoveAutostart): once the data file is read, from its setting, and again whenever
  // the user changes that. False when it could not, which changes nothing. None: no entry.
  std::function<bool(bool wanted)> SetAutostart;

  CProgramServices();
  CProgramServices(CProgramServices&&) noexcept;
  ~CProgramServices();
};

// The system's own services: the monotonic tick and the local time, the window system's
// input and screen-saver state, the global hot key, the suspend notice, the termination
// signals, the session's end, the autostart entry, and the data folder beside the
// executable when it is writable, else the user's, where a data file found beside the
// executable is copied first (ChooseDataFolder). Needs the application object.
CProgramServices SystemServices();
// The same with the data folder chosen already (DataFolder() in DataFolder.h), so that it
// is chosen once per start: its notice is told only the first time.
CProgramServices SystemServices(CDataFolderChoice dataFolder);

// Keeps the main window, and its task editor and options window once they exist, out of
// the taskbar and the pager each time they are shown.
void KeepWindowsOffTaskbar(TfrmMain& window);

// What the command line asks of the first copy besides running: start or stop measuring
// once the start-up is done (--toggle), show the window whatever the settings (--show).
struct CStartRequest {
  bool Toggle = false;
  bool Show = false;
};

class CTrayProgram final : public QObject {
  Q_OBJECT
 public:
  // Takes the first clock snapshot and makes the model and the main window, both empty and
  // hidden. Needs the application object (QApplication).
  explicit CTrayProgram(CProgramServices services);
  // The last save, when Run has not made it yet (FormDestroy).
  ~CTrayProgram() override;
  CTrayProgram(const CTrayProgram&) = delete;
  CTrayProgram& operator=(const CTrayProgram&) = delete;

  // The whole run of the first copy of the program: catches the requests to end it, writes
  // the autostart entry, starts (the data folder's notice, such as data moved out of the
  // program folder, is shown in a message and on stderr; so is a data file that cannot be
  // loaded, and the program runs on with what was read), lets a later start show the
  // window, runs the event loop until Exit, a termination signal or the session's end, and
  // saves on the way out, twice (FormDestroy). Returns the process's exit code: 0, or
  // UnexpectedFailureExitCode after a failure the program did not foresee (an error raised
  // out of the start or the event loop), which is saved after and shown first.
  int Run(CSingleInstance& instance, CStartRequest request = {});
  static constexpr int UnexpectedFailureExitCode = 1;

 private:
  friend struct CTrayProgramProbe;  // the tests' view of the inside
  friend class CTrackerService;     // the session bus's service reaches the program's actions

  static constexpr int StateTimerInterval = 1000;  // ms
  // While a measurement runs, the journal is written when this long has passed since the
  // last save or journal, so that a kill loses at most a minute of it.
  static constexpr uint32_t JournalInterval = CJournalKeeper::DefaultInterval;  // ms

  // --- Start-up and the way out ---
  // The tray icon and its menu, the state timer, the hot key and suspend notice, the data
  // store, the model's load, the window drawn with the task editor and the options window,
  // the hot key taken, and the window shown at start-up when the settings ask for it. A
  // data file that cannot be loaded (unreadable, damaged, no file under its name) leaves out
  // the window's drawing, the hot key and the showing; the model keeps what was read, and
  // the message for the user, with where the file was kept, is returned. Empty otherwise
  // (a partly read file is told by PartlyReadNotice).
  QString FormCreate();
  // After a start whose load read the data file only partly: how much was passed over and
  // where the file was kept, for the user; Run shows it once, after the start. Empty after a
  // whole load (the next start's, once a save has written what was read).
  QString PartlyReadNotice() const;
  // The tray menu's Exit: hides the windows, closes a message that waits for an answer and
  // ends the event loop; Run then saves (SaveOnTheWayOut).
  void miExitClick();
  // The save on the way out of the event loop (CExitSave): true when the program ends,
  // false when the user goes back to it after a failed save.
  bool SaveOnTheWayOut();
  // The desktop session is ending and may end the process as soon as this returns: Exit's
  // whole way out runs at once (measurement stopped and booked, data file saved twice).
  void ExitNow();
  // Stops the state timer, releases the hot key, stops and books the measurement, saves
  // and empties the model. Runs once; saves after it do nothing.
  void FormDestroy();
  // Run's way out after a termination signal has TerminationGraceMs; when it hangs (the
  // user-interface thread never gets there or never finishes), this runs on the signals'
  // watchdog thread before the process ends: the running measurement as the last state
  // tick or save left it goes into the journal, for the next start to book; no save or
  // journal is written after it (the process ends). Nothing when no measurement runs, after
  // FormDestroy, while a booked journal waits for its save, or when a save or journal being
  // written holds the lock for longer than a second.
  void KeepMeasurementAtLastResort();

  // --- The state timer, hot key, suspend notice and tray ---
  // Every second: pauses or resumes a running measurement by the idle rule and the screen
  // saver, sets the tray hint, saves when CSavePolicy says, books the seconds and draws
  // (only while the window is shown; the tray icon always follows), and keeps the journal.
  void tmrUpdateStateTimer();
  // The hot key (and horalog --toggle from a later start): starts or stops the measurement
  // of the active task as ToggleNow does; a press within a second of the previous one (a
  // held key) does nothing.
  void ToggleMeasuring();
  // Starts or stops the measurement of the active task, tells so in a balloon and saves.
  void ToggleNow();
  // The computer is about to suspend: a running measurement stops, is booked and saved.
  void OnPowerBroadcast();
  void tiMainClick();
  void miShowClick();
  // A recent task chosen in the tray menu: it becomes the active task (a measurement of
  // another task stops and is booked) and is measured; saved at once.
  void ChooseTask(uint32_t taskId);
  // "Started earlier": the running measurement begins earlier so that it started that many
  // minutes ago; a refusal is told in a balloon with the reason.
  void StartedMinutesAgo(uint32_t minutesAgo);
  // The tray menu's Options and Reminders…: the main window shows with that window over it.
  void miOptionsClick();
  void miRemindersClick();
  // A balloon was clicked, or a button of its notification: what it offered. The pause just
  // left counts as work (booked, saved, drawn; refused when it is not the pause offered any
  // more), the reminder's task starts or the measurement stops, the data file is saved
  // again; a balloon that offers nothing does nothing.
  void OnBalloonAction(const CBalloons::CAction& action);
  // Every tick while ForgottenTimerReminder is on: a balloon when the user has been active
  // for ReminderActiveMinutes with nothing measured, and when a measurement has run for
  // more than LongMeasurementHours without a pause (NextReminder).
  void RemindOfForgottenTimer();
  // Shows the main window, when it is hidden: the tray icon, its Show item and a later
  // start of the program. The first show places it beside the taskbar; later ones keep
  // where it was (where the user dragged it), unless no screen holds that place any more.
  void ShowMainWindow();
  // Takes Super + the letter as the global hot key, releasing the one taken before; false
  // when it could not be taken (another program holds it, no window system). The options
  // window then tells how the key works in this session.
  bool RegisterHotKey(char letter);

  // Some seconds after the start (a panel started at the same login may come later): with
  // no tray to hold the icon, the main window shows, and a message says how to get the icon
  // and that "horalog --show" brings the window back: a message box the first time (then
  // remembered in NoTrayStateFile beside the data file), a notification at later starts
  // where the notification service runs.
  static constexpr int NoTrayCheckTicks = 5;
  static constexpr const char* NoTrayStateFile = "Horalog.state.ini";
  void ShowWithoutTray();
  // Balloons asked for in the first seconds wait until the tray host has placed the icon.
  static constexpr int BalloonWaitTicks = 2;

  // --- Data file and statistics ---
  // Saves the data file. A failure is told once in a balloon until a save works again
  // (shown from the event loop, after the save has returned, unless a save worked meanwhile);
  // after FormDestroy nothing is saved (the model is empty) and the result is true. A save
  // that works makes the journal needless and deletes it.
  bool SaveData();
  // Books the journal that a run which ended without its last save left beside the data
  // file, and saves. A journal that cannot be booked (unreadable, its task not in the list)
  // is kept aside under a new name, so that this run's journal does not replace it.
  void BookLeftJournal();
  // While a measurement runs: writes the journal once JournalInterval has passed since the
  // last save or journal (saves instead while a booked journal waits for its save).
  void KeepJournal();
  // Writes or removes the autostart entry as the model's StartWithDesktop says
  // (CProgramServices::SetAutostart), and remembers what it applied.
  void ApplyAutostart();
  // Saves, hides the program's windows and opens the statistics viewer over the work area;
  // a failure to start it is shown in a message.
  void OpenStatistics();
  // The data file the statistics page reads: the store's, under the name it was given (a
  // symbolic link stays the link, beside which the archive lies).
  QString StatisticsDataFile() const;

  // Makes the tray icon with its menu, showing the measurement's state.
  void MakeTrayIcon();
  // The tray icon follows the measurement: stopped, measuring or paused.
  void UpdateTrayIcon();
  // A balloon at the tray icon (CBalloons), the texts as typed (ShownAsTyped).
  void ShowBalloon(const QString& title, const QString& body, QSystemTrayIcon::MessageIcon icon,
                   CBalloons::EKind kind = CBalloons::EKind::Other,
                   const CBalloonOffer& offer = {});
  // A measurement has just resumed after an idle pause: the balloon that offers it as work
  // when it lasted at least ReturnFromIdleMinutes.
  void OfferReturnFromIdle();
  // Once a run: the system cannot tell when the user was last active, so measurements do
  // not pause by themselves; a balloon says so.
  void TellIdleUnknown();
  // The options window's line on how the hot key works now (portal, own windows only, ...).
  void ShowHotKeyReach();
  // The desktop answered later (a portal): the line, and the notice when nothing took the key.
  void OnHotKeyReachChanged();
  // What Run shows after an unexpected failure: the error's own words, or a sentence of its
  // own when they are empty.
  static QString UnexpectedFailureText(const char* what);
  // Where the file that failed to load, or loaded only partly, was kept (or that it could
  // not be kept yet), to follow the message.
  QString KeptCopyText() const;
  // Where the data file is and why the last save failed, for the user.
  QString SaveProblemText() const;
  // What KeepMeasurementAtLastResort writes, as the user-interface thread last left it;
  // LastResortLock is held while the data file or the journal is written.
  void RefreshLastResortEntry();  // with the lock held

  // --- Fields ---
  CProgramServices Services;
  CClock Clock;                          // the snapshot every time computation of the model reads
  CQtRowRenderer Renderer;               // draws the model's pictures
  std::unique_ptr<CXmlTaskStore> Store;  // the data file and the archive; none without a folder
  std::unique_ptr<CJournalKeeper> Journal;  // beside the data file; none without a store
  CTaskList Model;
  std::unique_ptr<TfrmMain> frmMain;
  std::unique_ptr<QMenu> pmMain;
  std::unique_ptr<CTrayMenu> Menu;          // fills pmMain; goes before it
  std::unique_ptr<QSystemTrayIcon> tiMain;  // destroyed before its menu
  CBalloons Balloons;
  CSavePolicy Saves;
  CExitSave ExitSave;
  CReminderState Reminders;                   // the stretches the forgotten-timer reminders count
  QTimer* tmrUpdateState = nullptr;           // every 1000 ms from FormCreate on
  ViewerProcess* StatisticsViewer = nullptr;  // made at the first opening; ends with the program
  int TicksSinceStart = 0;
  uint32_t LastInputTick = 0;            // the last input the system reported, on the tick's scale
  std::optional<bool> AutostartApplied;  // what ApplyAutostart last asked for; none: not yet
  uint32_t LastHotKeyTick = 0;           // the last press of the hot key
  int ShownTrayIcon = -1;
  bool WindowShownBefore = false;  // the window has been shown once: it keeps its place
  bool SaveFailureShown = false;   // a balloon has told that the last save failed
  bool IdleUnknownTold = false;    // a balloon has told that idle pausing is off
  bool NoTrayTold = false;         // a message has told that there is no tray
  bool ShutDown = false;           // FormDestroy has run: the model is empty, nothing to save
  bool Exiting = false;            // Exit has been chosen: the event loop ends
  bool Terminated = false;         // a termination signal or the session manager asked for the end
  std::timed_mutex LastResortLock;
  std::optional<CJournalEntry> LastResortEntry;
  std::filesystem::path LastResortDataFile;  // the journal's data file
  // The last resort wrote the journal: no save or journal may follow, or the next start
  // would count its entry twice.
  bool LastResortTaken = false;
  std::unique_ptr<CTrackerService> Service;  // on the session bus once the data file is read
};
