// The program's service on the session bus, driven by the clients a script uses (busctl
// and gdbus from systemd and GLib) while the program runs on the offscreen platform with a
// real data file and a fake clock. The test runs on a bus of its own (dbus-run-session).
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTimer>
#include <QXmlStreamReader>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>

#include "FakeClock.h"
#include "FakePlatform.h"
#include "TaskBuilder.h"
#include "TempFolder.h"
#include "TrayProgramProbe.h"
#include "app/TrayProgram.h"

namespace {

const QString Name = QStringLiteral("io.github.horalog.Horalog");
const QString Path = QStringLiteral("/io/github/horalog/Horalog");
const QString Interface = QStringLiteral("io.github.horalog.Tracker1");

// Report is the active task.
const char* const DataFile = R"(<?xml version="1.0" encoding="UTF-8"?>
<Horalog MaxIdleSeconds="5" HotKey="84" ShowAtStartup="false" SortBy="Priority">
  <TaskList>
    <Task Name="Report" Description="" Category="Work" Priority="128" WorkTime="3600" Created="2025-01-02 09:00:00" Active="True"/>
    <Task Name="Mail" Description="" Category="Work" Priority="64" WorkTime="60" Created="2025-01-02 09:00:00"/>
  </TaskList>
  <EfficiencyList/>
</Horalog>
)";

const char* const EmptyList = R"(<?xml version="1.0" encoding="UTF-8"?>
<Horalog MaxIdleSeconds="5" ShowAtStartup="false"><TaskList/><EfficiencyList/></Horalog>
)";

struct CToolRun {
  int ExitCode = -1;
  QString Out;
  QString Err;
};

// Runs a client to its end while the event loop goes on, so that the program answers it.
CToolRun RunClient(const QString& program, const QStringList& arguments) {
  QProcess process;
  QEventLoop loop;
  QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
  QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
  QTimer::singleShot(120000, &loop, &QEventLoop::quit);
  process.start(program, arguments);
  loop.exec();
  if (process.state() != QProcess::NotRunning) process.kill(), process.waitForFinished();
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

// busctl's call of a method with its signature and arguments; the answer as JSON.
CToolRun Busctl(const QString& method, const QStringList& signatureAndArguments = {}) {
  return RunClient(QStringLiteral("busctl"),
                   QStringList{"--user", "--json=short", "call", Name, Path, Interface, method} +
                       signatureAndArguments);
}

QJsonValue Data(const CToolRun& run) {
  return QJsonDocument::fromJson(run.Out.toUtf8()).object().value(QStringLiteral("data"));
}

QJsonValue Property(const QString& property) {
  return Data(RunClient(QStringLiteral("busctl"), {"--user", "--json=short", "get-property", Name,
                                                   Path, Interface, property}));
}

// gdbus's call: its arguments in GVariant text; a refusal names the error on stderr.
CToolRun Gdbus(const QString& method, const QStringList& arguments = {}) {
  return RunClient(QStringLiteral("gdbus"),
                   QStringList{"call", "--session", "--dest", Name, "--object-path", Path,
                               "--method", Interface + '.' + method} +
                       arguments);
}

class TestProgram {
 public:
  explicit TestProgram(const char* dataFile = DataFile) {
    std::ofstream(Folder.Path / "Horalog.xml", std::ios::binary) << dataFile;
    CProgramServices services;
    services.ClockSource = std::make_unique<FakeClockSource>(At(2026, 3, 10, 9, 0, 0));
    services.Activity = std::make_unique<FakeUserActivity>();
    services.HotKey = std::make_unique<FakeHotKey>();
    services.SuspendNotice = std::make_unique<FakeSuspendNotice>();
    services.DataFolder.Folder = QString::fromStdString(Folder.Path.string());
    Source = static_cast<FakeClockSource*>(services.ClockSource.get());
    Activity = static_cast<FakeUserActivity*>(services.Activity.get());
    Activity->InputAt(Source->TickCount());
    Program = std::make_unique<CTrayProgram>(std::move(services));
    Inside().FormCreate();
    Inside().tmrUpdateState().stop();
  }
  // Seconds pass with one state-timer tick each; the user is busy unless told otherwise.
  void Tick(int seconds = 1, bool busy = true) {
    for (int i = 0; i < seconds; ++i) {
      Source->Advance(1000);
      if (busy) Activity->InputAt(Source->TickCount());
      Inside().tmrUpdateStateTimer();
    }
  }
  std::string SavedFile() const {
    std::ifstream in(Folder.Path / "Horalog.xml", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  CTrayProgramProbe Inside() const { return {*Program}; }
  CTaskList& Model() const { return Inside().Model(); }

  TempFolder Folder;
  FakeClockSource* Source;
  FakeUserActivity* Activity;
  std::unique_ptr<CTrayProgram> Program;
};

// A task of the saved file: its WorkTime and its intervals' count and work.
struct CSavedTask {
  qint64 WorkTime = -1;
  int Intervals = 0;
  qint64 IntervalWork = 0;
  QSet<QString> Starts;
};

CSavedTask SavedTask(const std::string& file, const QString& name) {
  CSavedTask saved;
  QXmlStreamReader xml(QByteArray::fromStdString(file));
  bool inside = false;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement() && xml.name() == QLatin1String("Task")) {
      inside = xml.attributes().value("Name") == name;
      if (inside) saved.WorkTime = xml.attributes().value("WorkTime").toLongLong();
    } else if (xml.isEndElement() && xml.name() == QLatin1String("Task")) {
      inside = false;
    } else if (inside && xml.isStartElement() && xml.name() == QLatin1String("Count")) {
      ++saved.Intervals;
      saved.IntervalWork += xml.attributes().value("WorkTime").toLongLong();
      saved.Starts.insert(xml.attributes().value("Start").toString());
    }
  }
  return saved;
}

}  // namespace

class TrackerServiceTest : public QObject {
  Q_OBJECT

 private slots:
  void IntrospectionShowsTheInterface() {
    TestProgram program;
    const CToolRun run = RunClient(
        "gdbus", {"introspect", "--session", "--dest", Name, "--object-path", Path, "--xml"});
    QCOMPARE(run.ExitCode, 0);
    const QString xml = run.Out;
    QVERIFY2(xml.contains("<interface name=\"io.github.horalog.Tracker1\">"), qPrintable(xml));
    for (const char* method :
         {"Toggle", "Start", "Stop", "ListTasks", "AddTask", "ShowWindow", "OpenStatistics"})
      QVERIFY2(xml.contains(QStringLiteral("<method name=\"%1\"").arg(method)), method);
    QVERIFY(xml.contains("type=\"a(ussyuubb)\" direction=\"out\""));
    const char* const properties[][2] = {{"Measuring", "b"},       {"Paused", "b"},
                                         {"ActiveTaskId", "u"},    {"ActiveTask", "s"},
                                         {"ActiveCategory", "s"},  {"MeasuringSince", "x"},
                                         {"TodayWorkSeconds", "u"}};
    for (const auto& [property, type] : properties)
      QVERIFY2(xml.contains(QStringLiteral("<property name=\"%1\" type=\"%2\" access=\"read\"")
                                .arg(property, type)),
               property);
    QVERIFY2(!xml.contains("objectName"), "nothing but the interface's own properties");
  }

  void MethodsAndPropertiesThroughAClient() {
    TestProgram program;
    QCOMPARE(Property("Measuring"), QJsonValue(false));
    QCOMPARE(Property("ActiveTask"), QJsonValue("Report"));
    QCOMPARE(Property("ActiveCategory"), QJsonValue("Work"));
    QCOMPARE(Property("MeasuringSince"), QJsonValue(0));

    // Start by name in another case: Mail becomes the active task and is measured, saved.
    QCOMPARE(Busctl("Start", {"s", "mAIL"}).ExitCode, 0);
    const CTask* mail = TaskNamed(program.Model(), "Mail");
    QVERIFY(mail->Active && program.Model().IsMeasuring());
    QCOMPARE(Property("ActiveTaskId"), QJsonValue(double(mail->Id)));
    QCOMPARE(Property("MeasuringSince"),
             QJsonValue(double(program.Source->LocalNow().UtcSeconds())));
    QVERIFY(QByteArray::fromStdString(program.SavedFile()).contains("Name=\"Mail\""));

    program.Tick(90);
    QCOMPARE(Property("TodayWorkSeconds"), QJsonValue(90));
    const QJsonArray tasks = Data(Busctl("ListTasks")).toArray().at(0).toArray();
    QCOMPARE(tasks.size(), 2);
    const QJsonArray mailEntry = tasks.at(mail == program.Model().Tasks[0].get() ? 0 : 1).toArray();
    QCOMPARE(mailEntry, (QJsonArray{double(mail->Id), "Mail", "Work", 64, 90, 150, true, true}));

    // Stop books the interval into the data file at once.
    QCOMPARE(Busctl("Stop").ExitCode, 0);
    QVERIFY(!program.Model().IsMeasuring());
    QCOMPARE(SavedTask(program.SavedFile(), "Mail").WorkTime, 150);
    QCOMPARE(Busctl("Stop").ExitCode, 0);  // stopped already: nothing
    QCOMPARE(SavedTask(program.SavedFile(), "Mail").Intervals, 1);

    // Toggle measures the active task again; a start by Id of the active one changes nothing.
    QCOMPARE(Busctl("Toggle").ExitCode, 0);
    QCOMPARE(Property("Measuring"), QJsonValue(true));
    program.Tick(10);
    QCOMPARE(Busctl("Start", {"s", QString::number(mail->Id)}).ExitCode, 0);
    QCOMPARE(Property("MeasuringSince"),
             QJsonValue(double(program.Source->LocalNow().UtcSeconds() - 10)));
    QCOMPARE(Busctl("Toggle").ExitCode, 0);
    QCOMPARE(SavedTask(program.SavedFile(), "Mail").WorkTime, 160);

    // AddTask: the category found in any case, saved, its Id returned.
    const CToolRun added = Busctl("AddTask", {"ssy", "Review", "WORK", "200"});
    QCOMPARE(added.ExitCode, 0);
    const CTask* review = TaskNamed(program.Model(), "Review");
    QVERIFY(review);
    QCOMPARE(Data(added).toArray().at(0), QJsonValue(double(review->Id)));
    QCOMPARE(review->Priority, 200);
    QCOMPARE(review->GetCategoryName(), std::string("Work"));
    QCOMPARE(program.Model().CategoryCount(), 1u);
    QVERIFY(QByteArray::fromStdString(program.SavedFile()).contains("Name=\"Review\""));

    // The windows open once the call has been answered.
    QCOMPARE(Busctl("ShowWindow").ExitCode, 0);
    QTRY_VERIFY(program.Inside().frmMain().isVisible());
  }

  void OpenStatisticsHidesTheWindowsAsTheMenuDoes() {
    TestProgram program;
    program.Inside().ShowMainWindow();
    // A message about the viewer (missing, or ended without its page) is closed.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
      if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    closer.start(50);
    QCOMPARE(Busctl("OpenStatistics").ExitCode, 0);
    QTRY_VERIFY(!program.Inside().frmMain().isVisible());  // the statistics' way of opening
  }

  void ChangesReachAListenerButNotEverySecond() {
    TestProgram program;
    QProcess monitor;
    monitor.start("gdbus", {"monitor", "--session", "--dest", Name, "--object-path", Path});
    QString seen;
    const auto waitFor = [&](const QString& text) {
      QElapsedTimer waited;
      waited.start();
      while (!seen.contains(text) && waited.elapsed() < 10000) {
        QTest::qWait(20);
        seen += QString::fromUtf8(monitor.readAllStandardOutput());
      }
      return seen.contains(text);
    };
    QVERIFY(waitFor("is owned by"));
    seen.clear();

    QCOMPARE(Busctl("Toggle").ExitCode, 0);
    QVERIFY2(waitFor("PropertiesChanged"), qPrintable(seen));
    QVERIFY2(seen.contains("'Measuring': <true>") && seen.contains("'MeasuringSince': <int64"),
             qPrintable(seen));
    seen.clear();
    program.Tick(3);  // counting on: nothing to tell
    program.Activity->InputAt(program.Source->TickCount());
    program.Tick(10, false);  // idle beyond 5 s: paused
    QVERIFY2(waitFor("'Paused': <true>"), qPrintable(seen));
    QVERIFY2(seen.count("PropertiesChanged") == 1, qPrintable(seen));
    seen.clear();
    // The window's own start and stop are told too.
    program.Inside().ToggleNow();
    QVERIFY2(waitFor("'Measuring': <false>"), qPrintable(seen));
    QVERIFY2(seen.contains("'TodayWorkSeconds': <uint32 "), qPrintable(seen));
    monitor.kill();
    monitor.waitForFinished();
  }

  void BadInputIsRefusedWithTheReason() {
    TestProgram program;
    const std::string before = program.SavedFile();
    struct Case {
      const char* method;
      QStringList arguments;
      const char* error;
    };
    const QString tooLong(65, QChar(u'é'));
    const Case cases[] = {
        {"Start", {"'Nothing'"}, "io.github.horalog.Tracker1.Error.UnknownTask"},
        {"Start", {"'999'"}, "io.github.horalog.Tracker1.Error.UnknownTask"},
        {"Start", {"''"}, "io.github.horalog.Tracker1.Error.UnknownTask"},
        {"AddTask", {"''", "'Work'", "100"}, "io.github.horalog.Tracker1.Error.EmptyName"},
        {"AddTask", {"'   '", "''", "100"}, "io.github.horalog.Tracker1.Error.EmptyName"},
        {"AddTask",
         {"'" + tooLong + "'", "''", "100"},
         "io.github.horalog.Tracker1.Error.NameTooLong"},
        {"AddTask",
         {"'Fine'", "'" + QString(33, 'c') + "'", "100"},
         "io.github.horalog.Tracker1.Error.NameTooLong"},
    };
    for (const Case& c : cases) {
      const CToolRun run = Gdbus(c.method, c.arguments);
      QVERIFY2(run.ExitCode != 0 && run.Err.contains(c.error), qPrintable(c.method + run.Err));
    }
    QCOMPARE(program.Model().TaskCount(), 2u);
    QCOMPARE(program.Model().CategoryCount(), 1u);
    QVERIFY(program.SavedFile() == before);
    QVERIFY(!program.Model().IsMeasuring());
    // At the limits it is taken.
    QCOMPARE(Gdbus("AddTask",
                   {"'" + QString(64, QChar(u'é')) + "'", "'" + QString(32, 'c') + "'", "100"})
                 .ExitCode,
             0);
    QCOMPARE(program.Model().TaskCount(), 3u);
  }

  void NoCallRunsWhileTheProgramCannotTakeIt() {
    const QString busy = QStringLiteral("io.github.horalog.Tracker1.Error.Busy");
    {
      TestProgram program;
      QDialog dialog;
      dialog.setModal(true);
      dialog.show();
      QTRY_VERIFY(QApplication::activeModalWidget());
      for (const char* method : {"Toggle", "Stop", "ShowWindow", "OpenStatistics"})
        QVERIFY2(Gdbus(method).Err.contains(busy), method);
      QVERIFY(Gdbus("Start", {"'Mail'"}).Err.contains(busy));
      QVERIFY(!program.Model().IsMeasuring());
      dialog.close();
      QTRY_VERIFY(!QApplication::activeModalWidget());
      QCOMPARE(Gdbus("Toggle").ExitCode, 0);
      // The way out has begun: the measurement is booked and the last save made.
      program.Inside().FormDestroy();
      for (const char* method : {"Toggle", "ShowWindow"}) {
        const CToolRun refused = Gdbus(method);
        QVERIFY2(refused.Err.contains(busy), qPrintable(refused.Err));
      }
      QVERIFY(!program.Inside().frmMain().isVisible());
    }
    {
      TestProgram empty(EmptyList);
      const CToolRun run = Gdbus("Toggle");
      QVERIFY2(run.Err.contains("io.github.horalog.Tracker1.Error.UnknownTask"),
               qPrintable(run.Err));
    }
  }

  void AFloodOfTogglesKeepsTheWindowAndEverySave() {
    TestProgram program;
    program.Inside().ShowMainWindow();
    const CTask& report = *TaskNamed(program.Model(), "Report");
    // Time goes on during the flood, and the window's timer with it.
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    int ticks = 0;
    QTimer clock;
    QObject::connect(&clock, &QTimer::timeout, [&] {
      longestGap = std::max(longestGap, sinceTick.restart());
      ++ticks;
      program.Tick(1);
    });
    sinceTick.start();
    clock.start(5);
    QElapsedTimer flooding;
    flooding.start();
    // 32 clients at once, 1000 calls in all.
    const CToolRun flood = RunClient(
        "sh", {"-c", "seq 1000 | xargs -P 32 -n 32 sh -c 'for i; do busctl --user call " + Name +
                         ' ' + Path + ' ' + Interface + " Toggle || exit 255; done' _"});
    clock.stop();
    qInfo("1000 calls in %lld ms; the longest wait of the window's timer %lld ms",
          flooding.elapsed(), longestGap);
    QVERIFY2(flood.ExitCode == 0, qPrintable(flood.Err));
    QVERIFY(ticks > 0);
    QVERIFY2(longestGap < 1000, qPrintable(QString::number(longestGap)));
    QVERIFY(!program.Model().IsMeasuring());  // an even number of toggles

    // As the data file lies now, without another save: every interval once, the task's work
    // the sum of its intervals' and of what it had.
    const CSavedTask saved = SavedTask(program.SavedFile(), "Report");
    QCOMPARE(saved.Intervals, 500);
    QCOMPARE(saved.WorkTime, 3600 + saved.IntervalWork);
    QCOMPARE(saved.WorkTime, qint64(report.TotalSeconds()));
    QVERIFY(saved.IntervalWork > 0);
  }

  void CallsBeyondTheLineAreRefused() {
    TestProgram program;
    // 300 calls that wait for no answer, sent while the program is held up: the line takes
    // 256 of them, the rest are refused and do nothing.
    QProcess sender;
    sender.start("sh",
                 {"-c", "for i in $(seq 300); do dbus-send --session --type=method_call --dest=" +
                            Name + ' ' + Path + ' ' + Interface + ".Toggle || exit 1; done"});
    QVERIFY(sender.waitForFinished(60000));
    QCOMPARE(sender.exitCode(), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // all read off the bus
    QTRY_COMPARE(SavedTask(program.SavedFile(), "Report").Intervals, 128);
    QTest::qWait(200);
    QCOMPARE(SavedTask(program.SavedFile(), "Report").Intervals, 128);
    QVERIFY(!program.Model().IsMeasuring());
  }
};

QTEST_MAIN(TrackerServiceTest)
#include "TrackerServiceTest.moc"
