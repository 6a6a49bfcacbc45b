// The idle time of a real GNOME compositor: mutter runs headless on a private session bus,
// and its ResetIdletime (allowed by MUTTER_DEBUG_RESET_IDLETIME) plays the user's input.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <memory>

#include "TestSupport.h"

namespace {

// The same name serves below as the bus name, as the interface of the ResetIdletime call, and as
// the service whose registration shows that mutter is up.
const QString IdleMonitor = QStringLiteral("org.gnome.Mutter.IdleMonitor");

// Sends "read" to the probe and takes the second space-separated word of the answer as
// milliseconds, so a line whose second word is 1234 gives 1234. It returns -1 when no new line
// comes or that word is not a number.
qint64 IdleMs(CProbe& reader) {
  // The line count is taken before sending, so that only a line written after this request counts
  // as its answer.
  const int before = static_cast<int>(reader.Lines().size());
  reader.Send("read");
  if (!reader.WaitForLineCount(before + 1)) return -1;
  bool read = false;
  const qint64 ms = reader.Lines().last().section(' ', 1, 1).toLongLong(&read);
  return read ? ms : -1;
}

TEST(MutterIdleTest, TheCompositorsIdleTimeGrowsAndInputResetsIt) {
  if (QStandardPaths::findExecutable("mutter").isEmpty())
    GTEST_SKIP() << "mutter is missing (scripts/setup installs it)";
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString runtime = folder.path() + "/runtime";
  ASSERT_TRUE(QDir().mkdir(runtime));
  // Gives the runtime folder owner-only access, the mode the XDG base directory spec asks of
  // XDG_RUNTIME_DIR.
  QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QString address = "unix:path=" + folder.path() + "/session_bus";
  CProbe bus({"--session", "--nofork", "--nopidfile", "--print-address", "--address=" + address},
             "dbus-daemon");
  // The printed address is the sign that the daemon listens, so every later connection finds it.
  ASSERT_TRUE(bus.WaitForAnyLine()) << "dbus-daemon did not start";

  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("DBUS_SESSION_BUS_ADDRESS", address);
  environment.insert("DBUS_SYSTEM_BUS_ADDRESS", "disabled:");
  environment.insert("XDG_RUNTIME_DIR", runtime);
  QProcessEnvironment compositorEnvironment = environment;
  // Without DISPLAY and WAYLAND_DISPLAY, mutter starts on its own headless virtual monitor rather
  // than as a client of another display.
  compositorEnvironment.remove("DISPLAY");
  compositorEnvironment.remove("WAYLAND_DISPLAY");
  // This lets the ResetIdletime calls below play the user's input.
  compositorEnvironment.insert("MUTTER_DEBUG_RESET_IDLETIME", "1");
  CProbe mutter({"--headless", "--wayland", "--virtual-monitor", "1280x800"}, "mutter",
                compositorEnvironment);

  QDBusConnection session = QDBusConnection::connectToBus(address, QStringLiteral("mutter-test"));
  ASSERT_TRUE(session.isConnected());
  // Polls every 100 ms for up to 20 s.
  QDeadlineTimer deadline(20000);
  while (!session.interface()->isServiceRegistered(IdleMonitor) && !deadline.hasExpired())
    QThread::msleep(100);
  ASSERT_TRUE(session.interface()->isServiceRegistered(IdleMonitor)) << "mutter did not start";

  // The program in the compositor's Wayland session (its windows run through XWayland;
  // here they use the test display).
  environment.insert("WAYLAND_DISPLAY", "wayland-0");
  // With a Wayland session in its environment, the probe picks the Mutter idle monitor; the first
  // line it writes names the source it chose.
  environment.insert("XDG_SESSION_TYPE", "wayland");
  CProbe reader({"user-activity"}, ProbePath(), environment);
  ASSERT_TRUE(reader.WaitForAnyLine());
  ASSERT_EQ(reader.Lines().value(0).toStdString(), "source GNOME (Mutter idle monitor)");

  const QDBusMessage reset = session.call(QDBusMessage::createMethodCall(
      IdleMonitor, "/org/gnome/Mutter/IdleMonitor/Core", IdleMonitor, "ResetIdletime"));
  ASSERT_EQ(reset.type(), QDBusMessage::ReplyMessage) << qPrintable(reset.errorMessage());
  // Right after a reset, the idle time must be near zero; 500 ms leaves room for the probe's round
  // trip.
  const qint64 idleAtReset = IdleMs(reader);
  EXPECT_GE(idleAtReset, 0);
  EXPECT_LT(idleAtReset, 500);

  QThread::msleep(1500);
  const qint64 idleLater = IdleMs(reader);
  // After sleeping 1500 ms, the idle time must have grown by at least 1400 ms and by less than
  // 2500 ms, which allows for sleep and bus jitter.
  EXPECT_GE(idleLater, idleAtReset + 1400);
  EXPECT_LT(idleLater, idleAtReset + 2500);

  ASSERT_EQ(
      session
          .call(QDBusMessage::createMethodCall(IdleMonitor, "/org/gnome/Mutter/IdleMonitor/Core",
                                               IdleMonitor, "ResetIdletime"))
          .type(),
      QDBusMessage::ReplyMessage);
  // A second reset brings the idle time back near zero.
  EXPECT_LT(IdleMs(reader), 500);

  QDBusConnection::disconnectFromBus(QStringLiteral("mutter-test"));
}

}  // namespace
