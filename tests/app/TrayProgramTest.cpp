// The running program's decisions in fake time: the idle pause and the resume, the screen
// saver, the hot key and its one-second guard, the suspend notice, the periodic save and the
// way out. The program runs on the offscreen platform with a real data file in a folder of
// its own; the clock, the user's input, the hot key and the suspend notice are played.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QSpinBox>
#include <QSystemTrayIcon>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>

#include "FakeClock.h"
#include "FakePlatform.h"
#include "FsyncFault.h"
#include "SkinArt.h"
#include "TaskBuilder.h"
#include "TempFolder.h"
#include "TrayProgramProbe.h"
#include "app/MainWindow.h"
#include "app/TrayProgram.h"
#include "app/rules/StateRules.h"
#include "forms/FormOptions.h"
#include "forms/FormReminders.h"
#include "platform/SingleInstance.h"

namespace {

// Report is the active task; the user counts as idle after 5 s.
const char* const DataFile = R"(<?xml version="1.0" encoding="UTF-8"?>
<Horalog MaxIdleSeconds="5" HotKey="84" ShowAtStartup="false" SortBy="Priority">
  <TaskList>
    <Task Name="Report" Description="" Category="Work" Priority="128" WorkTime="3600" Created="2025-01-02 09:00:00" Active="True"/>
    <Task Name="Mail" Description="" Category="Work" Priority="64" WorkTime="60" Created="2025-01-02 09:00:00"/>
  </TaskList>
  <EfficiencyList/>
</Horalog>
)";

// The program started on a data file, with every service played by the test. The state
// timer does not run by itself: Tick plays its seconds.
class TestProgram {
 public:
  // A data file, and the journal that a killed run left beside it when given.
  explicit TestProgram(const char* dataFile = DataFile, const char* journal = nullptr) {
    std::ofstream(Folder.Path / "Horalog.xml", std::ios::binary) << dataFile;
    if (journal) std::ofstream(Folder.Path / "Horalog.xml.journal", std::ios::binary) << journal;
    Start(At(2026, 3, 10, 9, 0, 0));
  }
  // The next start after `killed` was killed: its folder as it lies on disk at this moment
  // (no save at the way out), `seconds` later.
  TestProgram(const TestProgram& killed, int seconds) {
    std::filesystem::copy(killed.Folder.Path, Folder.Path,
                          std::filesystem::copy_options::recursive);
    Start(CDateTime::FromSeconds(killed.Source->LocalNow().ToSeconds() + seconds));
  }

  void Start(CDateTime now) {
    CProgramServices services;
    services.ClockSource = std::make_unique<FakeClockSource>(now);
    services.Activity = std::make_unique<FakeUserActivity>();
    services.HotKey = std::make_unique<FakeHotKey>();
    services.SuspendNotice = std::make_unique<FakeSuspendNotice>();
    services.Notifications = std::make_unique<FakeNotifications>();
    services.DataFolder.Folder = QString::fromStdString(Folder.Path.string());
    services.TrayAvailable = [this] { return TrayPresent; };
    Source = static_cast<FakeClockSource*>(services.ClockSource.get());
    Activity = static_cast<FakeUserActivity*>(services.Activity.get());
    HotKey = static_cast<FakeHotKey*>(services.HotKey.get());
    Suspend = static_cast<FakeSuspendNotice*>(services.SuspendNotice.get());
    Notifications = static_cast<FakeNotifications*>(services.Notifications.get());
    Notifications->Runs = ServiceRuns;
    Activity->InputAt(Source->TickCount());
    Program = std::make_unique<CTrayProgram>(std::move(services));
    Inside().FormCreate();
    Inside().tmrUpdateState().stop();
  }

  // Lets seconds pass with one state-timer tick each; the user gives input at every one
  // of them when busy.
  void Tick(int seconds = 1, bool busy = false) {
    for (int i = 0; i < seconds; ++i) {
      Source->Advance(1000);
      if (busy) Input();
      Inside().tmrUpdateStateTimer();
    }
  }
  void Input() { Activity->InputAt(Source->TickCount()); }
  std::string SavedFile(const char* name = "Horalog.xml") const {
    std::ifstream in(Folder.Path / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  bool Exists(const char* name) const { return std::filesystem::exists(Folder.Path / name); }
  CTrayProgramProbe Inside() const { return {*Program}; }
  CTaskList& Model() { return Inside().Model(); }
  CTask& Report() { return *TaskNamed(Inside().Model(), "Report"); }

  TempFolder Folder;
  bool TrayPresent = true;
  static inline bool ServiceRuns = false;  // the notification service of the next starts
  FakeClockSource* Source;
  FakeUserActivity* Activity;
  FakeHotKey* HotKey;
  FakeSuspendNotice* Suspend;
  FakeNotifications* Notifications;
  std::unique_ptr<CTrayProgram> Program;
};

// The disk as good as full while it lives: no file may grow beyond `bytes` (writes beyond
// fail with EFBIG instead of ending the process).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &Before);
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, Before.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() { Lift(); }
  void Lift() { setrlimit(RLIMIT_FSIZE, &Before); }

 private:
  rlimit Before{};
};

QImage IconImage(const QIcon& icon) { return icon.pixmap(22, 22).toImage(); }

// The picture of the active task's row, null when no shown row holds it.
QImage ActiveRowPicture(const TfrmMain& window) {
  for (const SkinImage* row : window.imgMain)
    if (!row->isHidden() && row->Tag >= 0 && window.Model.IsRowActive(uint32_t(row->Tag)))
      return row->Picture();
  return {};
}

// Three tasks measured before, Report active: Mail last measured yesterday, Call two days ago.
const char* const MeasuredTasksFile = R"(<?xml version="1.0" encoding="UTF-8"?>
<Horalog MaxIdleSeconds="5" HotKey="84" ShowAtStartup="false" SortBy="Priority">
  <TaskList>
    <Task Name="Report" Description="" Category="Work" Priority="128" WorkTime="3600" Created="2025-01-02 09:00:00" Active="True">
      <Count Start="2026-03-10 08:00:00" Time="600" WorkTime="500"/>
    </Task>
    <Task Name="Mail &amp; chat" Description="" Category="Work" Priority="64" WorkTime="60" Created="2025-01-02 09:00:00">
      <Count Start="2026-03-09 10:00:00" Time="60" WorkTime="60"/>
    </Task>
    <Task Name="Call" Description="" Category="Work" Priority="32" WorkTime="60" Created="2025-01-02 09:00:00">
      <Count Start="2026-03-08 10:00:00" Time="60" WorkTime="60"/>
    </Task>
    <Task Name="Idea" Description="" Category="Work" Priority="16" WorkTime="0" Created="2025-01-02 09:00:00"/>
  </TaskList>
  <EfficiencyList/>
</Horalog>
)";

QStringList Texts(const std::vector<QAction*>& actions) {
  QStringList texts;
  for (const QAction* action : actions) texts << action->text();
  return texts;
}

// The user's activity that cannot be read in a way no one foresaw: Read raises.
class FailingActivity final : public IUserActivity {
 public:
  explicit FailingActivity(std::function<void()> fail) : Fail(std::move(fail)) {}
  CUserActivity Read() override {
    Fail();
    return {};
  }
  std::string Name() const override { return "failing"; }

 private:
  std::function<void()> Fail;
};

}  // namespace

class TrayProgramTest : public QObject {
  Q_OBJECT
 private slots:
  void startsWithTheFileLoadedTheHotKeyTakenAndTheTimerRunning() {
    TestProgram p;
    QCOMPARE(p.Model().TaskCount(), 2u);
    QCOMPARE(p.HotKey->Letter, 'T');
    QVERIFY(!p.Inside().frmMain().isVisible());  // ShowAtStartup is off
    TestProgram running;
    running.Inside().tmrUpdateState().start();
    QVERIFY(running.Inside().tmrUpdateState().isActive());
    QCOMPARE(running.Inside().tmrUpdateState().interval(), 1000);
  }

  // Without input for MaxIdleSeconds the measurement pauses; the next input resumes it, and
  // only the time before the limit and after the input is booked as work.
  void idleLimitPausesAndInputResumes() {
    TestProgram p;
    p.Model().StartMeasuring();
    p.Tick(4);
    QVERIFY(!p.Model().IsPaused());
    p.Tick();  // 5 s without input
    QVERIFY(p.Model().IsPaused());
    QCOMPARE(p.Inside().tiMain().toolTip(),
             QStringLiteral("Horalog - \u2068Report\u2069 [0:00:04]"));
    p.Tick(10);
    QVERIFY(p.Model().IsPaused());
    p.Input();
    p.Tick();
    QVERIFY(!p.Model().IsPaused());
    p.Tick(3, true);
    p.Model().StopMeasuring();

    const CCount& interval = p.Report().Counts.back();
    QCOMPARE(interval.Time, 19);
    QCOMPARE(interval.WorkTime, 8);  // 4 before the pause, 4 after the input
    QCOMPARE(p.Report().TotalSeconds(), 3600u + 8u);
  }

  // The screen saver pauses at once, even with fresh input, and its end resumes.
  void screenSaverPausesWhateverTheInput() {
    TestProgram p;
    p.Model().StartMeasuring();
    p.Tick(2, true);
    p.Activity->Now.ScreenSaverRunning = true;
    p.Tick(1, true);
    QVERIFY(p.Model().IsPaused());
    p.Activity->Now.ScreenSaverRunning = false;
    p.Tick(1, true);
    QVERIFY(!p.Model().IsPaused());
  }

  // A system that cannot tell the last input never pauses the measurement (unknown is not
  // idle), and says so once; a reading that comes back counts again.
  void anUnknownLastInputNeverPausesAndIsToldOnce() {
    TestProgram p;
    p.Model().StartMeasuring();
    p.Tick(2, true);
    p.Activity->Now.LastInputTick.reset();
    QVERIFY(!p.Inside().IdleUnknownTold());
    p.Tick(30);
    QVERIFY(!p.Model().IsPaused());
    QVERIFY(p.Inside().IdleUnknownTold());
    QCOMPARE(p.Report().CurrentWorkSeconds, 32u);
    p.Activity->InputAt(p.Source->TickCount());
    p.Tick(5);
    QVERIFY(p.Model().IsPaused());
  }

  // The tray icon shows an idle pause also while the window is hidden, and so does the hint.
  void trayIconFollowsThePauseWhileTheWindowIsHidden() {
    TestProgram p;
    QVERIFY(!p.Inside().frmMain().isVisible());
    p.Model().StartMeasuring();
    p.Tick();
    QCOMPARE(IconImage(p.Inside().tiMain().icon()), IconImage(SkinArt::TrayIcon(2)));
    p.Tick(5);
    QVERIFY(p.Model().IsPaused());
    QCOMPARE(IconImage(p.Inside().tiMain().icon()), IconImage(SkinArt::TrayIcon(1)));
    p.Model().StopMeasuring();
    p.Tick();
    QCOMPARE(IconImage(p.Inside().tiMain().icon()), IconImage(SkinArt::TrayIcon(0)));
    QCOMPARE(p.Inside().tiMain().toolTip(), QStringLiteral("Horalog [stopped]"));
  }

  // Presses of the hot key, in milliseconds after the start-up; each one that acts toggles
  // the measurement. A press within a second of the one before does nothing, and a held key
  // keeps repeating within that second.
  void hotKeyActsOnlyAfterASecondOfQuiet_data() {
    QTest::addColumn<QVector<int>>("pressesAt");
    QTest::addColumn<QVector<bool>>("measuringAfter");
    QTest::newRow("within the first second after start-up")
        << QVector<int>{500} << QVector<bool>{false};
    QTest::newRow("exactly one second after start-up")
        << QVector<int>{1000} << QVector<bool>{false};
    QTest::newRow("after the first second") << QVector<int>{1001} << QVector<bool>{true};
    QTest::newRow("start and stop") << QVector<int>{1200, 2300} << QVector<bool>{true, false};
    QTest::newRow("a repeat within a second")
        << QVector<int>{1200, 1900} << QVector<bool>{true, true};
    QTest::newRow("a held key: every repeat renews the guard")
        << QVector<int>{1200, 1800, 2400, 3000, 4100}
        << QVector<bool>{true, true, true, true, false};
  }
  void hotKeyActsOnlyAfterASecondOfQuiet() {
    QFETCH(QVector<int>, pressesAt);
    QFETCH(QVector<bool>, measuringAfter);
    TestProgram p;
    int now = 0;
    for (int i = 0; i < pressesAt.size(); ++i) {
      p.Source->Advance(uint32_t(pressesAt[i] - now));
      now = pressesAt[i];
      p.HotKey->Press();
      QCOMPARE(p.Model().IsMeasuring(), measuringAfter[i]);
    }
  }

  // The hot key works on the active task and tells what it did, with the times from before.
  void hotKeyBalloonTellsTheTaskAndItsTimes() {
    TestProgram p;
    p.Tick(2, true);
    p.HotKey->Press();
    QVERIFY(p.Model().IsMeasuring());
    QCOMPARE(p.Model().GetActiveTask()->Name, std::string("Report"));
    p.Tick(3, true);
    p.HotKey->Press();
    QVERIFY(!p.Model().IsMeasuring());
    QCOMPARE(p.Report().Counts.size(), size_t(1));
    QCOMPARE(p.Report().Counts.back().WorkTime, 3);
    QVERIFY(p.Inside().frmMain().imgControl->Hint() == QStringLiteral("Start task"));
  }

  // The options change the letter: the program takes the new one; a refused one is not held.
  void theWindowAsksTheProgramForANewLetter() {
    TestProgram p;
    QVERIFY(p.Inside().frmMain().TakeHotKey('K'));
    QCOMPARE(p.HotKey->Letter, 'K');
    p.HotKey->Refuse = true;
    QVERIFY(!p.Inside().frmMain().TakeHotKey('M'));
    QCOMPARE(p.HotKey->Letter, '\0');
  }

  // Where the key works, as the desktop answers later: a line above the shortcut, or the
  // notice when nothing took the key; the key that works everywhere needs no line.
  void theOptionsWindowTellsWhereTheHotKeyWorks() {
    struct CCase {
      const char* What;
      EHotKeyReach Reach;
      std::string Trigger;
      QString Line;  // empty: no line
      bool Notice;
    };
    const CCase cases[] = {
        {"an X11 grab", EHotKeyReach::Everywhere, "", "", false},
        {"the portal's keys", EHotKeyReach::Portal, "Meta+T", "Hot key from the desktop: Meta+T",
         false},
        {"the portal without keys named", EHotKeyReach::Portal, "",
         "Hot key set in the desktop's shortcut settings", false},
        {"KDE's shortcut service", EHotKeyReach::KdeShortcuts, "Meta+T",
         "Hot key from KDE's shortcuts: Meta+T", false},
        {"the grab of XWayland", EHotKeyReach::OwnWindowsOnly, "", "horalog --toggle", false},
        {"nothing took it", EHotKeyReach::Nowhere, "", "", true},
    };
    for (const CCase& c : cases) {
      TestProgram p;
      p.HotKey->TakenReach = EHotKeyReach::AskingPortal;
      TfrmOptions& options = *p.Inside().frmMain().frmOptions;
      p.Inside().frmMain().OpenOptions();
      options.cbShortcut->setCurrentText(QStringLiteral("K"));
      options.btnExecute->click();
      QCOMPARE(p.HotKey->Letter, 'K');
      QVERIFY2(options.lblHotKeyReach->text().contains(QStringLiteral("WIN + K")), c.What);
      p.HotKey->Answer(c.Reach, c.Trigger);
      QCOMPARE(options.lblHotKeyReach->isVisibleTo(&options), !c.Line.isEmpty());
      if (!c.Line.isEmpty()) QVERIFY2(options.lblHotKeyReach->text().contains(c.Line), c.What);
      QCOMPARE(options.HotKeyNoticeShown(), c.Notice);
      if (c.Notice) QVERIFY(options.lblHotKeyNotice->text().contains(QStringLiteral("WIN + K")));
    }
  }

  // The suspend notice stops and books the measurement; nothing starts it again.
  void suspendStopsAndBooks() {
    TestProgram p;
    p.Model().StartMeasuring();
    p.Tick(3, true);
    p.Suspend->Suspend();
    QVERIFY(!p.Model().IsMeasuring());
    QCOMPARE(p.Report().Counts.size(), size_t(1));
    QCOMPARE(p.Report().Counts.back().WorkTime, 3);
    p.Tick(2, true);
    QVERIFY(!p.Model().IsMeasuring());
    p.Suspend->Suspend();  // not measuring: nothing more to book
    QCOMPARE(p.Report().Counts.size(), size_t(1));
  }

  // The data file is written at every 601st tick, with the running interval in it.
  void savesAtEvery601stTick() {
    TestProgram p;
    const std::string loaded = p.SavedFile();
    p.Model().StartMeasuring();
    p.Tick(600, true);
    QCOMPARE(p.SavedFile(), loaded);
    p.Tick(1, true);
    const std::string first = p.SavedFile();
    QVERIFY(first.find("<Count ") != std::string::npos);
    // The save comes before the tick books its second.
    QVERIFY(first.find("WorkTime=\"600\"") != std::string::npos);
    p.Tick(600, true);
    QCOMPARE(p.SavedFile(), first);
    p.Tick(1, true);
    QVERIFY(p.SavedFile().find("WorkTime=\"1201\"") != std::string::npos);
  }

  // What the user changes is in the data file at once, not at the next periodic save: a
  // kill right after loses nothing already stopped or deleted.
  void everyChangeOfTheUserIsSavedAtOnce() {
    TestProgram p;
    TfrmMain& window = p.Inside().frmMain();
    const auto intervals = [&p] {
      const std::string file = p.SavedFile();
      size_t count = 0;
      for (size_t at = file.find("<Count "); at != std::string::npos;
           at = file.find("<Count ", at + 1))
        ++count;
      return count;
    };
    window.imgMouseClick(*window.imgControl);  // start
    QCOMPARE(intervals(), size_t(1));          // the running interval
    p.Tick(3, true);
    window.imgMouseClick(*window.imgControl);  // stop
    QVERIFY(p.SavedFile().find("Time=\"3\" WorkTime=\"3\"") != std::string::npos);

    p.Tick(2, true);
    p.HotKey->Press();  // start
    p.Tick(2, true);
    p.HotKey->Press();  // stop
    QCOMPARE(intervals(), size_t(2));

    p.Tick(2, true);
    p.HotKey->Press();
    p.Tick(1, true);
    p.Suspend->Suspend();
    QCOMPARE(intervals(), size_t(3));

    const int mailRow = window.Model.GetRowTask(0)->Name == "Mail" ? 0 : 1;
    window.DeleteRowTask(mailRow);
    QVERIFY(p.SavedFile().find("Name=\"Mail\"") == std::string::npos);
  }

  // A kill while measuring loses at most the minute since the last journal or save: the next
  // start books the running interval, the task's total and the day's record, saves them and
  // drops the journal; a second kill right after books nothing twice.
  void aKillLosesAtMostAMinuteOfTheRunningInterval_data() {
    QTest::addColumn<int>("seconds");  // measured before the kill, the user busy throughout
    QTest::newRow("before the first journal") << 40;
    QTest::newRow("right after the first journal") << 60;
    QTest::newRow("after a few journals") << 200;
    QTest::newRow("after the periodic save") << 650;
  }
  void aKillLosesAtMostAMinuteOfTheRunningInterval() {
    QFETCH(int, seconds);
    TestProgram p;
    p.Tick(2, true);
    p.HotKey->Press();  // start: saved at once
    const CDateTime start = p.Inside().Model().Measurement.StartTime;
    p.Tick(seconds, true);

    TestProgram next(p, 5);
    QCOMPARE(next.Report().Counts.size(), size_t(1));
    const CCount booked = next.Report().Counts[0];
    QCOMPARE(booked.Start, start);
    QVERIFY2(booked.WorkTime >= seconds - 60 && booked.WorkTime <= seconds,
             std::to_string(booked.WorkTime).c_str());
    QCOMPARE(booked.Time, booked.WorkTime);
    QCOMPARE(next.Report().StoredWorkSeconds, 3600u + booked.WorkTime);
    QCOMPARE(next.Model().DayEfficiency.TotalWorkTime(), uint32_t(booked.WorkTime));
    QVERIFY(next.Model().DayEfficiency.TotalTime() >= uint32_t(booked.Time));
    QVERIFY(!next.Exists("Horalog.xml.journal"));
    QVERIFY(next.SavedFile().find("WorkTime=\"" + std::to_string(3600 + booked.WorkTime) + "\"") !=
            std::string::npos);

    TestProgram again(next, 5);
    QCOMPARE(again.Report().Counts.size(), size_t(1));
    QCOMPARE(again.Report().Counts[0].WorkTime, booked.WorkTime);
    QCOMPARE(again.Report().StoredWorkSeconds, next.Report().StoredWorkSeconds);
    QCOMPARE(again.Model().DayEfficiency.TotalWorkTime(),
             next.Model().DayEfficiency.TotalWorkTime());
    QCOMPARE(again.Model().DayEfficiency.TotalPauseTime(),
             next.Model().DayEfficiency.TotalPauseTime());
  }

  // The journal holds the running task's name: it is as private as the data file, from the
  // moment it exists, whatever the umask.
  void theJournalIsAsPrivateAsTheDataFile() {
    TestProgram p;
    const std::filesystem::path data = p.Folder.Path / "Horalog.xml";
    std::filesystem::permissions(
        data, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const mode_t umaskBefore = ::umask(022);
    p.Tick(2, true);
    p.HotKey->Press();
    p.Tick(70, true);
    ::umask(umaskBefore);
    QVERIFY(p.Exists("Horalog.xml.journal"));
    struct stat journal {};
    QCOMPARE(::stat((p.Folder.Path / "Horalog.xml.journal").c_str(), &journal), 0);
    QCOMPARE(journal.st_mode & 0777, mode_t(0600));
    QCOMPARE(std::filesystem::status(data).permissions(),
             std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  }

  // A way out that hangs after a termination signal: the watchdog's last resort, on a
  // thread of its own, leaves the running measurement as the last tick saw it in the
  // journal, and nothing is saved after it, so the next start books it once. After the
  // orderly way out it writes nothing.
  void aHungWayOutKeepsTheRunningMeasurementInTheJournal() {
    TestProgram p;
    p.Tick(2, true);
    p.HotKey->Press();  // start: saved at once
    const CDateTime start = p.Inside().Model().Measurement.StartTime;
    p.Tick(30, true);
    QVERIFY(!p.Exists("Horalog.xml.journal"));
    std::thread([&] { p.Inside().KeepMeasurementAtLastResort(); }).join();
    QVERIFY(p.Exists("Horalog.xml.journal"));
    QVERIFY(!p.Inside().SaveData());

    TestProgram next(p, 5);
    QCOMPARE(next.Report().Counts.size(), size_t(1));
    const CCount booked = next.Report().Counts[0];
    QCOMPARE(booked.Start, start);
    QVERIFY2(booked.WorkTime >= 29 && booked.WorkTime <= 30,
             std::to_string(booked.WorkTime).c_str());
    QCOMPARE(next.Report().StoredWorkSeconds, 3600u + booked.WorkTime);
    QCOMPARE(next.Model().DayEfficiency.TotalWorkTime(), uint32_t(booked.WorkTime));

    TestProgram orderly;
    orderly.Tick(2, true);
    orderly.HotKey->Press();
    orderly.Tick(30, true);
    orderly.Inside().FormDestroy();
    std::thread([&] { orderly.Inside().KeepMeasurementAtLastResort(); }).join();
    QVERIFY(!orderly.Exists("Horalog.xml.journal"));
  }

  // Stopped intervals are whole after a kill; the running one keeps its idle pause apart.
  void aKillKeepsStoppedIntervalsAndTheRunningPause() {
    TestProgram p;
    p.Tick(2, true);
    p.HotKey->Press();
    p.Tick(100, true);
    p.HotKey->Press();  // stop
    p.Tick(3, true);
    p.HotKey->Press();
    p.Tick(50, true);
    p.Tick(30);  // idle after 5 s: 25 s of pause
    p.Tick(40, true);
    const int paused = int(p.Model().Measurement.PausedSeconds);
    QVERIFY(paused >= 25);

    TestProgram next(p, 5);
    const auto& counts = next.Report().Counts;
    QCOMPARE(counts.size(), size_t(2));
    QCOMPARE(counts[0].WorkTime, 100);
    QCOMPARE(counts[1].Time - counts[1].WorkTime, paused);
    QVERIFY(counts[1].Time >= 120 - 60);
    QCOMPARE(next.Model().DayEfficiency.TotalPauseTime(), uint32_t(paused));
  }

  // Past midnight the data file is saved at once with the day that ended; the journal then
  // counts the new day, and a kill books the new day's interval on the new day.
  void midnightSavesAndTheJournalCountsTheNewDay() {
    TestProgram p;
    p.Source->SetNow(At(2026, 3, 10, 23, 58, 0));
    p.Tick(2, true);
    p.HotKey->Press();
    p.Tick(125, true);  // 23:58:02 to 00:00:07
    const std::string atMidnight = p.SavedFile();
    QVERIFY(atMidnight.find("<Efficiency Date=\"2026-03-10\"") != std::string::npos);
    QVERIFY(atMidnight.find("Start=\"2026-03-11 00:00:00\"") != std::string::npos);
    p.Tick(70, true);

    TestProgram next(p, 5);
    const auto& counts = next.Report().Counts;
    QCOMPARE(counts.size(), size_t(2));
    QCOMPARE(counts[0].WorkTime, 118);
    QVERIFY(counts[1].WorkTime >= 77 - 60);
    QCOMPARE(next.Model().DayEfficiency.TotalWorkTime(), uint32_t(counts[1].WorkTime));
    QCOMPARE(next.Model().Efficiencies.back().WorkTime, 118);
  }

  // A journal whose task is gone (or that cannot be read) is kept aside, never booked
  // and never replaced by the next one.
  void aJournalThatCannotBeBookedIsKeptAside_data() {
    QTest::addColumn<QString>("journal");
    QTest::newRow("task gone")
        << R"(<Journal Task="Gone" Created="2025-01-02 09:00:00" Start="2026-03-10 08:00:00" Time="60" WorkTime="60" Day="2026-03-10" DayTime="60" DayPauseTime="0" DayWorkTime="60"/>)";
    QTest::newRow("not well-formed") << "<Journal Task=";
    QTest::newRow("a value missing")
        << R"(<Journal Task="Report" Created="2025-01-02 09:00:00" Start="2026-03-10 08:00:00" Time="60"/>)";
  }
  void aJournalThatCannotBeBookedIsKeptAside() {
    QFETCH(QString, journal);
    const QByteArray text = journal.toUtf8();
    TestProgram p(DataFile, text.constData());
    QVERIFY(p.Report().Counts.empty());
    QVERIFY(!p.Exists("Horalog.xml.journal"));
    int keptAside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(p.Folder.Path))
      if (entry.path().filename().string().starts_with("Horalog.xml.journal.damaged-")) ++keptAside;
    QCOMPARE(keptAside, 1);
  }

  // A save whose folder cannot be flushed to disk is not done: the balloon says so, and the
  // journal stays until a save is on disk for certain. A kill meanwhile finds the new file
  // with the journal beside it and counts nothing twice.
  void aSaveThatCannotBeFlushedKeepsTheJournal() {
    TestProgram p;
    p.Tick(2, true);
    p.HotKey->Press();  // start: saved at once
    p.Tick(70, true);
    QVERIFY(p.Exists("Horalog.xml.journal"));
    {
      const FolderFlushFails fault(p.Folder.Path);
      QVERIFY2(fault.Active(), "run with LD_PRELOAD of the fsync fault");
      p.Model().StopMeasuring();
      QVERIFY(!p.Inside().SaveData());
      QTRY_COMPARE(p.Inside().Balloons().Title(),
                   QStringLiteral("Data not saved"));  // from the event loop
      QVERIFY(p.Exists("Horalog.xml.journal"));
      const CCount stopped = p.Report().Counts.back();
      QVERIFY(stopped.WorkTime >= 70);
      const std::string closed = "<Count Start=\"" + stopped.Start.FormatDateTime() + "\" Time=\"" +
                                 std::to_string(stopped.Time) + "\"";
      QVERIFY(p.SavedFile().find(closed) != std::string::npos);

      TestProgram next(p, 5);  // killed now; the copy's folder can be flushed
      QCOMPARE(next.Report().Counts.size(), size_t(1));
      QCOMPARE(next.Report().Counts[0].WorkTime, stopped.WorkTime);
      QCOMPARE(next.Report().StoredWorkSeconds, 3600u + stopped.WorkTime);
      QCOMPARE(next.Model().DayEfficiency.TotalWorkTime(), uint32_t(stopped.WorkTime));
      QVERIFY(!next.Exists("Horalog.xml.journal"));
    }
    QVERIFY(p.Inside().SaveData());
    QVERIFY(!p.Exists("Horalog.xml.journal"));
  }

  // A save that fails on the way out after the menu's Exit says where and why, leaves the
  // previous file whole, and lets the user go back to the program or try again.
  void aFailedSaveAtExitAsksAndRetries() {
    TestProgram p;
    p.Tick(2, true);
    p.HotKey->Press();
    p.Tick(5, true);
    const std::string before = p.SavedFile();
    using Answer = CExitSave::EAnswer;
    QStringList reasons;
    FileSizeLimit full(64);
    p.Inside().ExitSave().Ask = [&](const QString& reason) {
      reasons << reason;
      if (reasons.size() == 1) return Answer::KeepRunning;
      if (reasons.size() == 3) full.Lift();  // the user made room
      return Answer::Retry;
    };
    p.Inside().miExitClick();
    QVERIFY(!p.Inside().SaveOnTheWayOut());  // back to the program
    QVERIFY(!p.Inside().Exiting());
    QCOMPARE(p.SavedFile(), before);
    QVERIFY(p.Inside().SaveOnTheWayOut());  // Exit again: retried until it worked
    QCOMPARE(reasons.size(), 3);
    QVERIFY2(reasons[0].contains(QString::fromStdString(p.Folder.Path.string())),
             qPrintable(reasons[0]));
    QVERIFY2(reasons[0].contains(QStringLiteral("File too large")), qPrintable(reasons[0]));
    QVERIFY(p.SavedFile().find("Time=\"5\" WorkTime=\"5\"") != std::string::npos);
  }

  // The warning of a failed save is shown from the event loop, once the save has returned
  // (painting a window may block when the process has no file descriptor left); a save that
  // works before the loop gets there takes it back.
  void aFailedSaveWarnsFromTheEventLoop() {
    TestProgram p;
    p.Tick(3, true);
    {
      FileSizeLimit full(64);
      QVERIFY(!p.Inside().SaveData());
      QVERIFY(p.Inside().Balloons().Title().isEmpty());
      QTRY_COMPARE(p.Inside().Balloons().Title(), QStringLiteral("Data not saved"));
    }
    QVERIFY(p.Inside().SaveData());
    const int balloons = p.Inside().Balloons().Count();
    {
      FileSizeLimit full(64);
      QVERIFY(!p.Inside().SaveData());
      full.Lift();
      QVERIFY(p.Inside().SaveData());
    }
    QTest::qWait(50);
    QCOMPARE(p.Inside().Balloons().Count(), balloons);
  }

  // After a termination signal nobody may be there to answer: the program ends unasked;
  // "Exit without saving" ends it too.
  void aFailedSaveAtExitEndsWithoutAnswerWhenTerminatedOrChosen() {
    TestProgram p;
    FileSizeLimit full(64);
    int asked = 0;
    p.Inside().ExitSave().Ask = [&](const QString&) {
      ++asked;
      return CExitSave::EAnswer::ExitAnyway;
    };
    p.Model().StartMeasuring();
    p.Tick(3, true);
    QVERIFY(p.Inside().SaveOnTheWayOut());
    QCOMPARE(asked, 1);
    p.Inside().Terminated() = true;
    QVERIFY(p.Inside().SaveOnTheWayOut());
    QCOMPARE(asked, 1);
  }

  // A task name with markup shows its characters in the tray's tooltip: Qt's guess takes
  // the hint for plain text, and it reads as typed but for zero-width spaces.
  void theTrayHintShowsMarkupInANameAsTyped_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("heading") << "<h1 style=\"color:red\">Big</h1>";
    QTest::newRow("image") << "<img src=\"/tmp/x.png\">";
    QTest::newRow("link") << "see <a href=\"http://example.com\">this</a>";
    QTest::newRow("entity") << "a &lt;b&gt; &amp; c";
    QTest::newRow("doctype") << "<!DOCTYPE html><b>x</b>";
  }
  void theTrayHintShowsMarkupInANameAsTyped() {
    QFETCH(QString, name);
    TestProgram p;
    p.Report().Name = name.toStdString();
    p.Model().StartMeasuring();
    p.Tick(1, true);
    const QString hint = p.Inside().tiMain().toolTip();
    QVERIFY2(!Qt::mightBeRichText(hint), qPrintable(hint));
    QCOMPARE(QString(hint).remove(QChar(0x200B)),
             QStringLiteral("Horalog - \u2068%1\u2069 [0:00:00]").arg(name));
  }

  // Without a tray the window shows some seconds after the start whatever ShowAtStartup
  // says, and the user is told once; with a tray it stays hidden.
  void withoutATrayTheWindowShowsAndTheUserIsToldOnce() {
    for (const bool tray : {true, false}) {
      TestProgram p;
      p.TrayPresent = tray;
      p.Tick(CTrayProgramProbe::NoTrayCheckTicks - 1);
      QVERIFY(!p.Inside().frmMain().isVisible());
      p.Tick();
      QCOMPARE(p.Inside().frmMain().isVisible(), !tray);
      QCOMPARE(p.Inside().NoTrayTold(), !tray);
    }
  }

  // The no-tray message is a message box at the first start without a tray, remembered
  // beside the data file; later starts tell it in a notification where the service runs,
  // else in the box again.
  void withoutATrayTheMessageBoxComesOnceThenANotification() {
    const auto boxes = [] {
      int shown = 0;
      for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
          ++shown;
          box->close();
        }
      return shown;
    };
    boxes();  // those earlier tests left open
    TestProgram p;
    p.TrayPresent = false;
    p.Inside().frmMain().hide();
    p.Notifications->Runs = true;
    p.Tick(CTrayProgramProbe::NoTrayCheckTicks);
    QCOMPARE(boxes(), 1);  // the first time, though a service runs
    QVERIFY(p.Notifications->Sent.empty());
    QVERIFY(p.Exists(CTrayProgramProbe::NoTrayStateFile));
    p.Inside().FormDestroy();

    for (const bool service : {true, false}) {
      TestProgram::ServiceRuns = service;
      TestProgram next(p, 60);
      TestProgram::ServiceRuns = false;
      next.TrayPresent = false;
      next.Tick(CTrayProgramProbe::NoTrayCheckTicks);
      QVERIFY(next.Inside().frmMain().isVisible());
      QCOMPARE(boxes(), service ? 0 : 1);
      QCOMPARE(next.Notifications->Sent.size(), size_t(service ? 1 : 0));
      if (service) QCOMPARE(next.Inside().Balloons().NotificationId(CBalloons::EKind::NoTray), 1u);
    }
  }

  // Daily records two years old go to the archive at start-up and leave the data file at
  // once, so that a start killed before its first save does not archive them again.
  void recordsArchivedAtStartUpLeaveTheDataFileAtOnce() {
    TestProgram p(R"(<?xml version="1.0" encoding="UTF-8"?>
<Horalog MaxIdleSeconds="60" HotKey="84" ShowAtStartup="false" SortBy="Priority">
  <TaskList/>
  <EfficiencyList>
    <Efficiency Date="2020-01-02" Time="3600" PauseTime="60" WorkTime="1800"/>
    <Efficiency Date="2026-03-09" Time="7200" PauseTime="0" WorkTime="3600"/>
  </EfficiencyList>
</Horalog>
)");
    const std::string data = p.SavedFile();
    QVERIFY(data.find("2020-01-02") == std::string::npos);
    QVERIFY(data.find("2026-03-09") != std::string::npos);
    const std::string archive = p.SavedFile("Archive/HoralogArchive.xml");
    QVERIFY(archive.find("2020-01-02") != std::string::npos);
  }

  // Time booked while the window was hidden shows when it is shown again.
  void aWindowShownAgainShowsTheTimesOfWhileItWasHidden() {
    TestProgram p;
    TfrmMain& window = p.Inside().frmMain();
    window.show();
    p.Model().StartMeasuring();
    p.Tick(1, true);
    window.hide();
    const QImage whenHidden = ActiveRowPicture(window);
    QVERIFY(!whenHidden.isNull());
    p.Tick(2, true);
    QCOMPARE(ActiveRowPicture(window), whenHidden);  // nothing drawn while hidden
    window.show();
    QVERIFY(ActiveRowPicture(window) != whenHidden);
    QCOMPARE(p.Report().CurrentWorkSeconds, 3u);
  }

  // The first show places the window beside the taskbar; a window the user moved comes back
  // where it was at every later show, until no screen holds that place any more.
  void aMovedWindowComesBackWhereItWasUnlessOffEveryScreen() {
    TestProgram p;
    TfrmMain& window = p.Inside().frmMain();
    p.Inside().ShowMainWindow();
    const QPoint corner = window.pos();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const struct {
      const char* What;
      QPoint MovedTo;
      QPoint ShownAt;
    } cases[] = {
        {"moved on the screen", screen.topLeft() + QPoint(40, 30),
         screen.topLeft() + QPoint(40, 30)},
        {"partly off the screen", screen.topLeft() + QPoint(-300, 10),
         screen.topLeft() + QPoint(-300, 10)},
        {"where no screen is (its screen is gone)", screen.bottomRight() + QPoint(500, 500),
         corner},
    };
    for (const auto& c : cases) {
      window.move(c.MovedTo);
      window.hide();
      p.Inside().ShowMainWindow();
      QVERIFY2(window.isVisible(), c.What);
      QVERIFY2(window.pos() == c.ShownAt, c.What);
    }
  }

  // The start leaves the working folder where it was: nothing reads it, and a folder the
  // program held would keep a removable disk busy.
  void theStartLeavesTheWorkingFolderAlone() {
    const QString before = QDir::currentPath();
    TestProgram p;
    QCOMPARE(QDir::currentPath(), before);
    QVERIFY(p.Exists("Archive"));  // made all the same, for the archive's writes
  }

  // The statistics page reads the data file under the name the store was given: through a
  // symbolic link the link itself, beside which the archive lies, not the link's target.
  void theStatisticsPageReadsTheDataFileWhereTheArchiveIsBeside() {
    for (const bool linked : {false, true}) {
      TempFolder elsewhere;
      TestProgram p;
      const std::filesystem::path name = p.Folder.Path / "Horalog.xml";
      if (linked) {
        p.Program.reset();  // its last save done
        std::filesystem::rename(name, elsewhere.Path / "target.xml");
        std::filesystem::create_symlink(elsewhere.Path / "target.xml", name);
        p.Start(At(2026, 3, 10, 9, 0, 0));
        QCOMPARE(p.Model().TaskCount(), 2u);  // read through the link
      }
      QCOMPARE(p.Inside().StatisticsDataFile(), QString::fromStdString(name.string()));
    }
  }

  // Closing the window only hides it: the program and the measurement go on.
  void closingTheWindowOnlyHidesIt() {
    TestProgram p;
    TfrmMain& window = p.Inside().frmMain();
    window.show();
    p.Model().StartMeasuring();
    QVERIFY(!window.close());
    QVERIFY(!window.isVisible());
    QVERIFY(!p.Inside().Exiting());
    p.Tick(2, true);
    QCOMPARE(p.Report().CurrentWorkSeconds, 2u);
  }

  // The session's end stops, books and saves before returning, once; what may still come
  // before the process ends writes nothing.
  void theSessionsEndStopsBooksAndSavesOnce() {
    TestProgram p;
    p.Model().StartMeasuring();
    p.Tick(2, true);
    p.Inside().ExitNow();
    QVERIFY(p.Inside().Exiting());
    QCOMPARE(p.Model().TaskCount(), 0u);  // shut down
    const std::string saved = p.SavedFile();
    QVERIFY(saved.find("<Count ") != std::string::npos);
    QCOMPARE(saved.find("<Count "), saved.rfind("<Count "));

    QVERIFY(p.Inside().SaveData());
    p.Tick(601, true);
    p.Program.reset();
    QCOMPARE(p.SavedFile(), saved);
  }

  // The options window tells which data folder the program uses and where it came from.
  void optionsWindowShowsTheDataFolder() {
    TempFolder folder;
    CProgramServices services;
    services.ClockSource = std::make_unique<FakeClockSource>(At(2026, 3, 10, 9, 0, 0));
    services.DataFolder.Folder = QString::fromStdString(folder.Path.string());
    services.DataFolder.MovedFrom = QStringLiteral("/opt/horalog");
    CTrayProgram program(std::move(services));
    const CTrayProgramProbe inside{program};
    inside.FormCreate();
    const TfrmOptions& options = *inside.frmMain().frmOptions;
    QVERIFY(
        options.lblDataFolder->toolTip().contains(QString::fromStdString(folder.Path.string())));
    QVERIFY(options.lblDataFolder->toolTip().contains(QStringLiteral("/opt/horalog")));
    QCOMPARE(options.lblDataOrigin->text(), QStringLiteral("moved from the program folder"));
  }

  // The options window names the source of the idle time, or says that there is none.
  void optionsWindowShowsTheIdleSource() {
    for (const bool withSource : {true, false}) {
      CProgramServices services;
      services.ClockSource = std::make_unique<FakeClockSource>(At(2026, 3, 10, 9, 0, 0));
      if (withSource) services.Activity = std::make_unique<FakeUserActivity>();
      CTrayProgram program(std::move(services));
      const CTrayProgramProbe inside{program};
      inside.FormCreate();
      const QString line = inside.frmMain().frmOptions->lblIdleSource->text();
      QCOMPARE(line, withSource ? QStringLiteral("Idle: played by the test")
                                : QStringLiteral(
                                      "Idle: none \u2014 measurements do not pause by themselves"));
    }
  }

  // Without a data folder nothing is stored: saves fail, and the program runs on.
  // Back after an idle pause of at least ReturnFromIdleMinutes, a balloon offers it as work;
  // a click on it books the pause as work of the running interval and saves at once. A click
  // belongs to the balloon shown last: after another balloon, or once a shorter pause has
  // ended since, it books nothing.
  void returnFromIdleBalloonBooksThePauseWhenClicked_data() {
    QTest::addColumn<int>("idleSeconds");  // the pause is 4 s shorter: the limit comes first
    QTest::addColumn<QString>("since");    // what happens between the balloon and the click
    QTest::addColumn<bool>("offered");
    QTest::addColumn<bool>("booked");
    QTest::newRow("clicked") << 130 << QString() << true << true;
    QTest::newRow("a pause shorter than the limit") << 63 << QString() << false << false;
    QTest::newRow("exactly the limit") << 64 << QString() << true << true;
    QTest::newRow("the hot key's balloon since")
        << 130 << QStringLiteral("hot key") << true << false;
    QTest::newRow("a short pause since") << 130 << QStringLiteral("short pause") << true << false;
  }
  void returnFromIdleBalloonBooksThePauseWhenClicked() {
    QFETCH(int, idleSeconds);
    QFETCH(QString, since);
    QFETCH(bool, offered);
    QFETCH(bool, booked);
    TestProgram p;
    p.Model().ReturnFromIdleMinutes = 1;
    p.Tick(3, true);
    p.Model().StartMeasuring();
    p.Tick(10, true);
    p.Tick(idleSeconds);
    QVERIFY(p.Model().IsPaused());
    QVERIFY(p.Inside().Balloons().Up() != CBalloons::EKind::ReturnFromIdle);
    p.Tick(1, true);
    QVERIFY(!p.Model().IsPaused());
    const uint32_t pause = p.Model().Measurement.PausedSeconds;
    QCOMPARE(pause, uint32_t(idleSeconds - 4));
    QCOMPARE(p.Inside().Balloons().Up() == CBalloons::EKind::ReturnFromIdle, offered);
    if (offered)
      QCOMPARE(p.Inside().Balloons().Title(),
               QStringLiteral("Away %1 min \u2014 not counted").arg((pause + 30) / 60));
    if (since == QStringLiteral("hot key")) {
      p.HotKey->Press();  // stops (the pause stays bookable), and its balloon replaces the offer
    } else if (since == QStringLiteral("short pause")) {
      p.Tick(8);
      p.Tick(1, true);
    }
    const uint32_t workBefore = p.Report().TotalSeconds();
    const std::string fileBefore = p.SavedFile();
    emit p.Inside().tiMain().messageClicked();
    QCOMPARE(p.Report().TotalSeconds(), workBefore + (booked ? pause : 0u));
    QCOMPARE(p.SavedFile() != fileBefore, booked);
    // A second click, on nothing, books nothing more.
    emit p.Inside().tiMain().messageClicked();
    QCOMPARE(p.Report().TotalSeconds(), workBefore + (booked ? pause : 0u));
    if (!booked) return;
    p.Model().StopMeasuring();
    const CCount& interval = p.Report().Counts.back();
    QCOMPARE(interval.WorkTime, interval.Time);
    // What was saved at the click is read back by the next start.
    TestProgram next(p, 5);
    QCOMPARE(next.Report().TotalSeconds(), workBefore + pause);
  }

  // The away notification's buttons count the pause as work as a click on the balloon does,
  // once; the reminders' buttons start the task they name and stop a long measurement; a
  // failed save's button saves again, and the notification goes once a save works.
  void notificationButtonsDoWhatTheirBalloonsOffer_data() {
    QTest::addColumn<QString>("key");
    QTest::newRow("count as work") << "count";
    QTest::newRow("a click on the notification") << "default";
  }
  void notificationButtonsDoWhatTheirBalloonsOffer() {
    QFETCH(QString, key);
    TestProgram p;
    p.Notifications->Runs = true;
    p.Model().ReturnFromIdleMinutes = 1;
    p.Tick(3, true);
    p.Model().StartMeasuring();
    p.Tick(10, true);
    p.Tick(130);
    p.Tick(1, true);
    const uint32_t away = p.Inside().Balloons().NotificationId(CBalloons::EKind::ReturnFromIdle);
    QVERIFY(away != 0);
    const uint32_t pause = p.Model().Measurement.PausedSeconds;
    QCOMPARE(pause, 126u);
    p.HotKey->Press();  // stopped: its own notification, and the pause stays bookable
    QVERIFY(!p.Model().IsMeasuring());
    QVERIFY(p.Inside().Balloons().NotificationId(CBalloons::EKind::Toggled) != away);
    const uint32_t workBefore = p.Report().TotalSeconds();
    const std::string fileBefore = p.SavedFile();
    p.Notifications->Invoke(away, key.toStdString());
    QCOMPARE(p.Report().TotalSeconds(), workBefore + pause);
    QVERIFY(p.SavedFile() != fileBefore);
    p.Notifications->Invoke(away, key.toStdString());
    QCOMPARE(p.Report().TotalSeconds(), workBefore + pause);

    p.Model().ForgottenTimerReminder = true;
    p.Model().ReminderActiveMinutes = 1;
    p.Tick(61, true);
    const uint32_t reminder =
        p.Inside().Balloons().NotificationId(CBalloons::EKind::NothingMeasured);
    QVERIFY(reminder != 0);
    QCOMPARE(p.Notifications->Sent.back().Actions,
             (std::vector<CNotificationAction>{{"start", "Start \u2068Report\u2069"}}));
    p.Notifications->Invoke(reminder, "start");
    QVERIFY(p.Model().IsMeasuring());
    QCOMPARE(p.Model().GetActiveTask(), &p.Report());
    p.Model().LongMeasurementHours = 1;
    p.Tick(3602, true);
    const uint32_t running =
        p.Inside().Balloons().NotificationId(CBalloons::EKind::LongMeasurement);
    QVERIFY(running != 0);
    p.Notifications->Invoke(running, "stop");
    QVERIFY(!p.Model().IsMeasuring());
    QCOMPARE(p.Inside().Balloons().Title(), QStringLiteral("Task stopped"));

    {
      FileSizeLimit full(64);
      QVERIFY(!p.Inside().SaveData());
      QTRY_VERIFY(p.Inside().Balloons().NotificationId(CBalloons::EKind::SaveFailed) != 0);
      const uint32_t failed = p.Inside().Balloons().NotificationId(CBalloons::EKind::SaveFailed);
      const size_t sent = p.Notifications->Sent.size();
      p.Notifications->Invoke(failed, "save");  // fails again: told again, in its place
      QTRY_COMPARE(p.Notifications->Sent.size(), sent + 1);
      QCOMPARE(p.Notifications->Sent.back().Replaces, failed);
      full.Lift();
      p.Notifications->Invoke(failed, "save");
      QCOMPARE(p.Notifications->ClosedByProgram, std::vector<uint32_t>{failed});
      QVERIFY(p.SavedFile().find("Time=\"") != std::string::npos);
    }
  }

  // The menu's texts follow the model each time it is about to show; Start/Stop acts as the
  // hot key does, and a recent task chosen is measured at once and saved.
  void trayMenuShowsTheActiveTaskAndOffersRecentOnes() {
    TestProgram p(MeasuredTasksFile);
    p.Tick(2, true);
    emit p.Inside().pmMain().aboutToShow();
    QCOMPARE(p.Inside().Menu().miTitle->text(),
             QStringLiteral("\u2068Report\u2069 \u2014 0:08:20 today"));
    QVERIFY(!p.Inside().Menu().miTitle->isEnabled());
    QCOMPARE(p.Inside().Menu().miStartStop->text(), QStringLiteral("&Start"));
    QCOMPARE(Texts(p.Inside().Menu().miRecent),
             (QStringList{QStringLiteral("\u2068Mail && chat\u2069"),
                          QStringLiteral("\u2068Call\u2069")}));
    QVERIFY(!p.Inside().Menu().pmStartedEarlier->menuAction()->isEnabled());
    QCOMPARE(p.Inside().pmMain().actions().last(), p.Inside().Menu().miExit);

    p.Inside().Menu().miStartStop->trigger();
    QVERIFY(p.Model().IsMeasuring());
    QCOMPARE(p.Inside().Balloons().Title(), QStringLiteral("Task started"));
    p.Tick(61, true);
    emit p.Inside().pmMain().aboutToShow();
    QCOMPARE(p.Inside().Menu().miTitle->text(),
             QStringLiteral("\u2068Report\u2069 \u2014 0:09:21 today"));
    QCOMPARE(p.Inside().Menu().miStartStop->text(), QStringLiteral("&Stop"));
    QVERIFY(p.Inside().Menu().pmStartedEarlier->menuAction()->isEnabled());

    p.Inside().Menu().miRecent[1]->trigger();  // Call
    QCOMPARE(p.Model().GetActiveTask()->Name, std::string("Call"));
    QVERIFY(p.Model().IsMeasuring());
    QCOMPARE(p.Report().Counts.back().WorkTime, 61);  // Report's measurement was booked
    QVERIFY(
        p.SavedFile().find(
            R"(Name="Call" Description="" Category="Work" Priority="32" WorkTime="60" Created="2025-01-02 09:00:00" Active="True")") !=
        std::string::npos);
    emit p.Inside().pmMain().aboutToShow();
    QCOMPARE(Texts(p.Inside().Menu().miRecent),
             (QStringList{QStringLiteral("\u2068Report\u2069"),
                          QStringLiteral("\u2068Mail && chat\u2069")}));
    QCOMPARE(p.Inside().Menu().miTitle->text(),
             QStringLiteral("\u2068Call\u2069 \u2014 0:00:00 today"));
  }

  // Names of a megabyte in the data file: the hint, the menu's title and its recent tasks
  // show their first characters, also while the name is measured tick by tick.
  void trayTextsShowTheBeginningOfAHugeName() {
    const std::string huge(1 << 20, 'N');
    const std::string task =
        "\" Description=\"\" Category=\"Work\" Created=\"2025-01-02 09:00:00\" Priority=";
    const std::string file =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Horalog MaxIdleSeconds=\"5\" HotKey=\"84\" "
        "ShowAtStartup=\"false\" SortBy=\"Priority\"><TaskList>\n<Task Name=\"A" +
        huge + task + "\"128\" WorkTime=\"0\" Active=\"True\"/>\n<Task Name=\"B" + huge + task +
        "\"64\" WorkTime=\"60\"><Count Start=\"2026-03-09 10:00:00\" Time=\"60\" "
        "WorkTime=\"60\"/></Task>\n"
        "</TaskList><EfficiencyList/></Horalog>\n";
    TestProgram p(file.c_str());
    const QString shownA = QChar(0x2068) + QStringLiteral("A") + QString(63, QLatin1Char('N')) +
                           QStringLiteral("\u2026\u2069");
    const QString shownB = QChar(0x2068) + QStringLiteral("B") + QString(63, QLatin1Char('N')) +
                           QStringLiteral("\u2026\u2069");
    p.Model().StartMeasuring();
    p.Tick(2, true);
    QCOMPARE(p.Inside().tiMain().toolTip(), QStringLiteral("Horalog - %1 [0:00:01]").arg(shownA));
    emit p.Inside().pmMain().aboutToShow();
    QCOMPARE(p.Inside().Menu().miTitle->text(), shownA + QStringLiteral(" \u2014 0:00:02 today"));
    QCOMPARE(Texts(p.Inside().Menu().miRecent), QStringList{shownB});
    QCOMPARE(p.Model().GetActiveTask()->Name.size(),
             huge.size() + 1);  // the name itself stays whole
  }

  // A name with bidi controls shows without them in the hint and the menu; the data file keeps
  // them byte for byte.
  void bidiControlsInANameAreShownNeutralisedAndSavedAsTheyAre() {
    const std::string name =
        "\u202E"
        "fdp.exe\u2067";
    std::string file = MeasuredTasksFile;
    file.replace(file.find("Name=\"Call\""), 11, "Name=\"" + name + "\"");
    TestProgram p(file.c_str());
    p.Model().StartMeasuring();
    p.Tick(2, true);
    emit p.Inside().pmMain().aboutToShow();
    QCOMPARE(Texts(p.Inside().Menu().miRecent).last(), QStringLiteral("\u2068fdp.exe\u2069"));
    p.Inside().Menu().miRecent.back()->trigger();
    p.Tick(2, true);  // the hint tells the previous tick's seconds
    QCOMPARE(p.Inside().tiMain().toolTip(), QStringLiteral("Horalog - \u2068"
                                                           "fdp.exe\u2069 [0:00:01]"));
    QCOMPARE(p.Model().GetActiveTask()->Name, name);
    QVERIFY(p.SavedFile().find("Name=\"" + name + "\"") != std::string::npos);
  }

  // The menu's Reminders opens their settings with the model's values; OK applies them,
  // and they are in the file at once.
  void remindersAreSetFromTheMenuAndSaved() {
    TestProgram p;
    p.Tick(2, true);
    emit p.Inside().pmMain().aboutToShow();
    p.Inside().Menu().miReminders->trigger();
    TfrmReminders& reminders = *p.Inside().frmMain().frmReminders;
    QVERIFY(reminders.isVisible());
    QCOMPARE(reminders.edtAwayMinutes->value(), 5);
    QVERIFY(!reminders.cbRemind->isChecked() && !reminders.edtActiveMinutes->isEnabled());
    reminders.edtAwayMinutes->setValue(12);
    reminders.cbRemind->setChecked(true);
    QVERIFY(reminders.edtActiveMinutes->isEnabled());
    reminders.edtActiveMinutes->setValue(20);
    reminders.edtLongHours->setValue(99);  // the field keeps to its range: 24
    reminders.btnExecute->click();
    QVERIFY(!reminders.isVisible());
    QCOMPARE(p.Model().ReturnFromIdleMinutes, 12);
    QVERIFY(p.Model().ForgottenTimerReminder);
    QCOMPARE(p.Model().ReminderActiveMinutes, 20);
    QCOMPARE(p.Model().LongMeasurementHours, 24);
    const std::string saved = p.SavedFile();
    for (const char* attribute : {R"(ReturnFromIdleMinutes="12")", R"(ReminderActiveMinutes="20")",
                                  R"(LongMeasurementHours="24")"})
      QVERIFY2(saved.find(attribute) != std::string::npos, attribute);
  }

  // What is not data writes nothing: choosing a task while nothing is measured, by a click or
  // a key, scrolling, OK in the options and the reminders with every value as it was. Each
  // save replaces the data file by a new one renamed over it, so its inode tells whether one
  // happened; the start that follows is data, and is saved at once.
  void whatIsNotDataWritesNothing() {
    TestProgram p;
    const auto inode = [&p] {
      struct stat file {};
      return stat((p.Folder.Path / "Horalog.xml").c_str(), &file) == 0 ? file.st_ino : ino_t{0};
    };
    const ino_t before = inode();
    QVERIFY(before != 0);
    TfrmMain& window = p.Inside().frmMain();
    window.SelectRow(1);
    window.SelectRow(0);
    window.MoveSelection(1);
    window.FormMouseWheelDown();
    window.FormMouseWheelUp();
    window.OpenOptions();
    QTest::mouseClick(window.frmOptions->btnExecute, Qt::LeftButton);
    window.OpenReminders();
    QTest::mouseClick(window.frmReminders->btnExecute, Qt::LeftButton);
    p.Tick(3);
    QCOMPARE(inode(), before);
    window.SetMeasuring(true);
    QVERIFY(inode() != before);
  }

  // "Started earlier": the running measurement is taken to have started that many minutes
  // ago; an entry for a moment after the start is disabled; a start before midnight is
  // refused with a balloon that says why.
  void startedEarlierMovesTheStartOfTheMeasurement() {
    TestProgram p;
    p.Tick(2, true);
    p.Inside().ToggleNow();
    p.Tick(144, true);  // 2:24 measured: 15 minutes ago is 12:36 earlier, not 13 minutes
    emit p.Inside().pmMain().aboutToShow();
    const QList<QAction*> entries = p.Inside().Menu().pmStartedEarlier->actions();
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries[1]->text(), QStringLiteral("15 minutes ago"));
    entries[1]->trigger();
    const int64_t now = p.Inside().Clock().Now().ToSeconds();
    QCOMPARE(p.Model().Measurement.StartTime.ToSeconds(), now - 15 * 60);
    QCOMPARE(p.Report().CurrentWorkSeconds, 15u * 60u);
    // The gauge's run time reaches back to the earlier start: all of it was work.
    QCOMPARE(p.Model().RunEfficiency.TotalTime(), 15u * 60u);
    QCOMPARE(p.Model().RunEfficiency.Percent, 100u);
    p.Tick(1, true);
    emit p.Inside().pmMain().aboutToShow();
    QVERIFY(!entries[0]->isEnabled());  // 5 minutes ago lies after the start now
    QVERIFY(entries[2]->isEnabled());

    TestProgram early;
    early.Source->SetNow(At(2026, 3, 11, 0, 10, 0));
    early.Tick(2, true);
    early.Inside().ToggleNow();
    early.Tick(1, true);
    emit early.Inside().pmMain().aboutToShow();
    early.Inside().Menu().pmStartedEarlier->actions()[2]->trigger();
    QCOMPARE(early.Inside().Balloons().Title(), QStringLiteral("Start not moved"));
    QVERIFY(early.Model().Measurement.StartTime.ToSeconds() > At(2026, 3, 11, 0, 0, 0).ToSeconds());
  }

  // With the reminder on: a minute of input with nothing measured brings one balloon that
  // names the key and the task; an hour of measuring without a pause another one.
  void forgottenTimerRemindsOnce() {
    TestProgram p;
    p.Model().ForgottenTimerReminder = true;
    p.Model().ReminderActiveMinutes = 1;
    p.Model().LongMeasurementHours = 1;
    p.Tick(30, true);
    p.Tick(4);  // idle within the limit: still there
    p.Tick(26, true);
    QCOMPARE(p.Inside().Balloons().Up(), CBalloons::EKind::Nothing);
    p.Tick(1, true);
    QCOMPARE(p.Inside().Balloons().Title(),
             QStringLiteral("Nothing is being measured \u2014 Super+T starts \u2068Report\u2069"));
    const int balloons = p.Inside().Balloons().Count();
    p.Tick(120, true);
    QCOMPARE(p.Inside().Balloons().Count(), balloons);

    p.Inside().ToggleNow();
    p.Tick(3601, true);
    QCOMPARE(p.Inside().Balloons().Title(), QStringLiteral("Task started"));
    p.Tick(1, true);
    QCOMPARE(p.Inside().Balloons().Title(),
             QStringLiteral("\u2068Report\u2069 measured for over 1 h"));
  }

  // A data file that is there but cannot be read (here its backup, the only copy, is a FIFO,
  // which the tests can make as root; for a user, a file without read permission) is told at
  // the start like a damaged one, never taken for a first start with an empty list; it is
  // kept aside, and the first save starts a new file beside it.
  void anUnreadableDataFileIsToldNotTakenForAFirstStart() {
    TempFolder folder;
    QCOMPARE(::mkfifo((folder.Path / "Horalog.xml.bkp").c_str(), 0600), 0);
    CProgramServices services;
    services.ClockSource = std::make_unique<FakeClockSource>(At(2026, 3, 10, 9, 0, 0));
    services.DataFolder.Folder = QString::fromStdString(folder.Path.string());
    CTrayProgram program(std::move(services));
    const CTrayProgramProbe inside{program};
    const QString said = inside.FormCreate();
    QVERIFY2(said.startsWith(QString::fromStdString((folder.Path / "Horalog.xml.bkp").string() +
                                                    ": not a regular file")),
             qPrintable(said));
    QCOMPARE(inside.Model().TaskCount(), 0u);
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path))
      if (entry.path().filename().string().starts_with("Horalog.xml.bkp.damaged-"))
        kept.push_back(entry.path());
    QCOMPARE(kept.size(), size_t(1));
    QVERIFY(std::filesystem::is_fifo(kept[0]));
    QVERIFY(inside.SaveData());
    QVERIFY(std::filesystem::is_regular_file(folder.Path / "Horalog.xml"));
    inside.FormDestroy();
  }

  // The whole run on played services: the autostart entry written once, the start with
  // --toggle measuring at once and --show showing the window, and the end that a
  // termination signal or the session's end asks for, with the measurement stopped, booked
  // and saved once, and the exit code 0.
  void aRunEndsOnASignalOrTheSessionsEndWithTheMeasurementSaved() {
    for (const bool bySignal : {true, false}) {
      TempFolder folder;
      std::ofstream(folder.Path / "Horalog.xml", std::ios::binary) << DataFile;
      CProgramServices services;
      auto clock = std::make_unique<FakeClockSource>(At(2026, 3, 10, 9, 0, 0));
      FakeClockSource& source = *clock;
      services.ClockSource = std::move(clock);
      services.Activity = std::make_unique<FakeUserActivity>();
      services.DataFolder.Folder = QString::fromStdString(folder.Path.string());
      services.TrayAvailable = [] { return true; };
      FakeTerminationSignals* termination = nullptr;
      FakeSessionEnd* sessionEnd = nullptr;
      services.CatchSignals = [&termination] {
        auto made = std::make_unique<FakeTerminationSignals>();
        termination = made.get();
        return made;
      };
      services.SessionEndNotice = [&sessionEnd] {
        auto made = std::make_unique<FakeSessionEnd>();
        sessionEnd = made.get();
        return made;
      };
      std::vector<bool> autostarts;
      services.SetAutostart = [&autostarts](bool wanted) {
        return autostarts.push_back(wanted), true;
      };
      CTrayProgram program(std::move(services));
      const CTrayProgramProbe inside{program};
      // A turn of the application's loop first, as below.
      QTimer::singleShot(0, [] { QCoreApplication::quit(); });
      QCoreApplication::exec();

      bool measuredAtStart = false, shownAtStart = false;
      QTimer::singleShot(0, [&] {
        measuredAtStart = inside.Model().IsMeasuring();
        shownAtStart = inside.frmMain().isVisible();
        source.Advance(3000);
        if (bySignal)
          termination->Send();
        else
          sessionEnd->End();
      });
      // Should the request not end the run, the loop ends after a while all the same, and
      // the run is found not to be on its way out.
      QTimer stuck;
      stuck.setSingleShot(true);
      QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(0); });
      stuck.start(5000);
      CSingleInstance instance;
      QCOMPARE(program.Run(instance, {.Toggle = true, .Show = true}), 0);
      QVERIFY(measuredAtStart);
      QVERIFY(shownAtStart);
      QCOMPARE(autostarts, std::vector<bool>{true});
      QVERIFY(termination && sessionEnd);
      QCOMPARE(termination->GraceMs, TerminationGraceMs);
      QVERIFY(termination->LastResort);  // the watchdog's way to keep the measurement
      QVERIFY(inside.Exiting());
      std::ifstream in(folder.Path / "Horalog.xml", std::ios::binary);
      const std::string saved(std::istreambuf_iterator<char>(in), {});
      QVERIFY2(saved.find(R"(Time="3" WorkTime="3")") != std::string::npos, saved.c_str());
      QCOMPARE(saved.find("<Count "), saved.rfind("<Count "));
    }
  }

  // The autostart entry follows the data file's StartWithDesktop once the file is read (not
  // a damaged file, whose setting was not read), and the options at once when the user
  // turns it on or off; a change of anything else leaves it alone.
  void theAutostartEntryFollowsTheSettingOfTheDataFile() {
    const struct {
      const char* what;
      const char* root;  // replaces the data file's root attributes
      std::vector<bool> atStart;
    } cases[] = {
        {"a file from before the setting", R"(MaxIdleSeconds="5")", {true}},
        {"turned off", R"(MaxIdleSeconds="5" StartWithDesktop="false")", {false}},
        {"turned on", R"(MaxIdleSeconds="5" StartWithDesktop="true")", {true}},
        {"a damaged file", R"(MaxIdleSeconds="5" ShowAtStartup="perhaps")", {}},
    };
    for (const auto& c : cases) {
      TempFolder folder;
      std::string file = DataFile;
      const std::string root =
          R"(MaxIdleSeconds="5" HotKey="84" ShowAtStartup="false" SortBy="Priority")";
      file.replace(file.find(root), root.size(), c.root);
      std::ofstream(folder.Path / "Horalog.xml", std::ios::binary) << file;
      CProgramServices services;
      services.ClockSource = std::make_unique<FakeClockSource>(At(2026, 3, 10, 9, 0, 0));
      services.Activity = std::make_unique<FakeUserActivity>();
      services.DataFolder.Folder = QString::fromStdString(folder.Path.string());
      services.TrayAvailable = [] { return true; };
      FakeTerminationSignals* termination = nullptr;
      services.CatchSignals = [&termination] {
        auto made = std::make_unique<FakeTerminationSignals>();
        termination = made.get();
        return made;
      };
      std::vector<bool> calls;
      services.SetAutostart = [&calls](bool wanted) { return calls.push_back(wanted), true; };
      CTrayProgram program(std::move(services));
      const CTrayProgramProbe inside{program};
      // The damaged file's message box, answered by closing it.
      QTimer closer;
      QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* box = QApplication::activeModalWidget()) box->close();
      });
      closer.start(50);
      std::vector<bool> atStart, afterToggle, afterOtherChange;
      QTimer::singleShot(0, [&] {
        atStart = calls;
        inside.Model().StartWithDesktop = !inside.Model().StartWithDesktop;
        emit inside.frmMain().Changed();
        afterToggle = calls;
        inside.Model().MaxIdleSeconds = 30;
        emit inside.frmMain().Changed();
        afterOtherChange = calls;
        termination->Send();
      });
      CSingleInstance instance;
      QCOMPARE(program.Run(instance, {}), 0);
      QVERIFY2(atStart == c.atStart, c.what);
      std::vector<bool> toggled = c.atStart;
      if (!c.atStart.empty()) toggled.push_back(!c.atStart.back());
      QVERIFY2(afterToggle == toggled, c.what);
      QVERIFY2(afterOtherChange == toggled, c.what);
    }
  }

  // A failure no one foresaw (here raised by a service during the start-up) ends the run with
  // a failure exit code, after a message that says something: the error's own words, or a
  // sentence of the program's when it has none.
  void anUnexpectedFailureEndsTheRunWithAFailureExitCode() {
    static_assert(CTrayProgram::UnexpectedFailureExitCode != 0, "a failure is no success");
    const QString none = QStringLiteral("Horalog stopped after an unexpected error.");
    const struct {
      const char* what;
      std::function<void()> fail;
      QString said;
    } cases[] = {
        {"a standard error", [] { throw std::runtime_error("the desktop went away"); },
         QStringLiteral("the desktop went away")},
        {"a standard error without words", [] { throw std::runtime_error(""); }, none},
        {"something else", [] { throw 42; }, none},
    };
    for (const auto& c : cases) {
      CProgramServices services;
      services.ClockSource = std::make_unique<FakeClockSource>(At(2026, 3, 10, 9, 0, 0));
      services.Activity = std::make_unique<FailingActivity>(c.fail);
      CTrayProgram program(std::move(services));
      // Each message is read and answered as it shows.
      QStringList shown;
      QTimer answer;
      answer.setInterval(20);
      QObject::connect(&answer, &QTimer::timeout, [&shown] {
        for (QWidget* widget : QApplication::topLevelWidgets())
          if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
            // The error's words as they are, never taken for markup.
            shown << (box->textFormat() == Qt::PlainText ? box->text() : QStringLiteral("rich"));
            box->accept();
          }
      });
      answer.start();
      // An earlier test's Exit, outside any event loop, leaves every later modal loop ending at
      // once until the application's own loop has run: a turn of it first.
      QTimer::singleShot(0, [] { QCoreApplication::quit(); });
      QCoreApplication::exec();
      CSingleInstance instance;
      QCOMPARE(program.Run(instance), CTrayProgram::UnexpectedFailureExitCode);
      QVERIFY2(shown == QStringList{c.said},
               qPrintable(QStringLiteral("%1: %2").arg(c.what, shown.join('|'))));
    }
  }

  // A data file that loads only partly (a task without its Priority, an interval on a day
  // that does not exist, a number with a space): the start tells how much was passed over
  // and where the file is kept, as a damaged file's message does; the copy is the file as it
  // was; the next save keeps what the loader did not know. Once saved, the next start reads
  // the file whole and has nothing to tell.
  void aPartlyReadDataFileIsToldOnceWithTheCountAndTheCopy() {
    const char* const partly = R"(<?xml version="1.0" encoding="UTF-8"?>
<Horalog MaxIdleSeconds="5" HotKey="84" ShowAtStartup="false" SortBy="Priority" Later="kept">
  <TaskList>
    <Task Name="Report" Category="Work" Priority="128" WorkTime=" 3600" Created="2025-01-02 09:00:00">
      <Count Start="2026-02-30 08:00:00" Time="600" WorkTime="500"/>
    </Task>
    <Task Name="Mail" Category="Work" WorkTime="60" Created="2025-01-02 09:00:00"/>
  </TaskList>
  <EfficiencyList/>
</Horalog>
)";
    {
      TestProgram p(partly);
      const QString notice = p.Inside().PartlyReadNotice();
      std::vector<std::filesystem::path> kept;
      for (const auto& entry : std::filesystem::directory_iterator(p.Folder.Path))
        if (entry.path().filename().string().starts_with("Horalog.xml.damaged-"))
          kept.push_back(entry.path());
      QCOMPARE(kept.size(), size_t(1));
      std::ifstream in(kept[0], std::ios::binary);
      QCOMPARE(std::string(std::istreambuf_iterator<char>(in), {}), std::string(partly));
      QVERIFY2(notice.contains(QStringLiteral("Entries or values it could not read: 3.")),
               qPrintable(notice));
      QVERIFY2(notice.contains(QString::fromStdString(kept[0].string())), qPrintable(notice));
      QCOMPARE(p.Inside().Model().TaskCount(), 1u);
      QVERIFY(p.Inside().SaveData());
      QVERIFY(p.SavedFile().find(" Later=\"kept\"") != std::string::npos);
      p.Inside().FormDestroy();
      TestProgram again(p, 60);
      QCOMPARE(again.Inside().PartlyReadNotice(), QString());
      again.Inside().FormDestroy();
    }
  }

  void withoutADataFolderSavesFail() {
    CProgramServices services;
    services.ClockSource = std::make_unique<FakeClockSource>(At(2026, 3, 10, 9, 0, 0));
    CTrayProgram program(std::move(services));
    const CTrayProgramProbe inside{program};
    inside.FormCreate();
    QCOMPARE(inside.Model().TaskCount(), 0u);
    QVERIFY(!inside.SaveData());
    QVERIFY(!inside.RegisterHotKey('T'));  // no hot key service
  }
};

QTEST_MAIN(TrayProgramTest)
#include "TrayProgramTest.moc"
