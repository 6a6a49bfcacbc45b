// The tray icon of a program started before the desktop's tray: a StatusNotifier watcher
// with its host comes up on the session bus later, and the program's icon registers with it.
// Runs on a private X display without an XEmbed tray and a private session bus, in a
// process of its own: Qt keeps its first answer about the tray for the process's life.
#include <QDBusConnection>
#include <QMutex>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <memory>

#include "FakeClock.h"
#include "FakePlatform.h"
#include "TempFolder.h"
#include "TrayProgramProbe.h"
#include "app/TrayProgram.h"
#include "platform/TrayHost.h"

namespace {

// The watcher of a StatusNotifier tray as KDE's runs it, with its host registered: it
// records the items that register. It answers on a thread of its own, as another process
// would, while the program waits for its answers.
class FakeStatusNotifierWatcher : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
  Q_PROPERTY(bool IsStatusNotifierHostRegistered READ HostRegistered)
  Q_PROPERTY(int ProtocolVersion READ ProtocolVersion)
  Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ RegisteredStatusNotifierItems)

 public:
  bool HostRegistered() const { return true; }
  int ProtocolVersion() const { return 0; }
  QStringList RegisteredStatusNotifierItems() const {
    const QMutexLocker lock(&Guard);
    return Items;
  }

 public slots:
  void RegisterStatusNotifierItem(const QString& item) {
    const QMutexLocker lock(&Guard);
    Items << item;
  }
  void RegisterStatusNotifierHost(const QString&) {}

 private:
  mutable QMutex Guard;
  QStringList Items;
};

// The watcher on a connection and a thread of its own, registered under the watcher's name
// from construction to destruction.
struct CWatcherOnItsThread {
  const QString Path = QStringLiteral("/StatusNotifierWatcher");
  QDBusConnection Tray = QDBusConnection::connectToBus(
      QString::fromUtf8(qgetenv("DBUS_SESSION_BUS_ADDRESS")), QStringLiteral("tray"));
  QThread Answering;
  FakeStatusNotifierWatcher* Watcher = new FakeStatusNotifierWatcher;  // ends on its thread
  bool Registered = false;

  CWatcherOnItsThread() {
    Answering.start();
    Watcher->moveToThread(&Answering);
    QMetaObject::invokeMethod(
        Watcher,
        [this] {
      Registered = Tray.registerObject(Path, Watcher, QDBusConnection::ExportAllContents) &&
                   Tray.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"));
        },
        Qt::BlockingQueuedConnection);
  }
  ~CWatcherOnItsThread() {
    QMetaObject::invokeMethod(
        Watcher,
        [this] {
      Tray.unregisterService(QStringLiteral("org.kde.StatusNotifierWatcher"));
      Tray.unregisterObject(Path);
      delete Watcher;
        },
        Qt::BlockingQueuedConnection);
    Answering.quit();
    Answering.wait();
  }
};

}  // namespace

class TrayIconLaterTest : public QObject {
  Q_OBJECT
  QTemporaryDir BusFolder;
  QProcess Bus;

 private slots:
  void initTestCase() {
    const QString address = QStringLiteral("unix:path=") + BusFolder.path() + "/bus";
    Bus.start(QStringLiteral("dbus-daemon"),
              {"--session", "--nofork", "--nopidfile", "--address=" + address});
    QVERIFY(Bus.waitForStarted());
    QTRY_VERIFY(QFile::exists(BusFolder.path() + "/bus"));
    qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
    QVERIFY(QDBusConnection::sessionBus().isConnected());
  }
  void cleanupTestCase() {
    Bus.terminate();
    Bus.waitForFinished();
  }

  void theIconRegistersWithAStatusNotifierTrayThatComesLater() {
    QVERIFY(!TrayHostPresent());
    TempFolder folder;
    CProgramServices services;
    services.ClockSource = std::make_unique<FakeClockSource>(At(2026, 3, 10, 9, 0, 0));
    services.Activity = std::make_unique<FakeUserActivity>();
    services.DataFolder.Folder = QString::fromStdString(folder.Path.string());
    services.TrayAvailable = [] { return TrayHostPresent(); };
    CTrayProgram program(std::move(services));
    CTrayProgramProbe inside{program};
    inside.FormCreate();
    inside.tmrUpdateState().stop();
    inside.tmrUpdateStateTimer();

    CWatcherOnItsThread tray;
    QVERIFY(tray.Registered);
    QTRY_VERIFY(TrayHostPresent());

    inside.tmrUpdateStateTimer();
    QTRY_COMPARE(tray.Watcher->RegisteredStatusNotifierItems().size(), qsizetype(1));
    QVERIFY(inside.tiMain().isVisible());
    inside.FormDestroy();
  }
};

QTEST_MAIN(TrayIconLaterTest)
#include "TrayIconLaterTest.moc"
