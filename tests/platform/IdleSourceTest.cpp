// The choice of the idle source and the screen saver and lock state, with the desktop's
// services (GNOME's idle monitor, the screen saver services, logind) played by a probe on
// private session and system buses, and the X server of the test display.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <string>

#include "TestSupport.h"
#include "platform/x11/ScreenLockState.h"

namespace {

const std::string Mutter = "GNOME (Mutter idle monitor)";
const std::string ScreenSaverService = "Screen saver service (org.freedesktop.ScreenSaver)";
const std::string X11Extension = "X11 screen saver extension";

// Two private buses standing in for the session and the system bus, and a probe that plays
// the desktop's services on them.
class CPlayedDesktop {
 public:
  CPlayedDesktop() {
    if (!Session.Started || !System.Started) ADD_FAILURE() << "dbus-daemon did not start";
    Environment.insert("DBUS_SESSION_BUS_ADDRESS", Session.Address());
    Environment.insert("DBUS_SYSTEM_BUS_ADDRESS", System.Address());
    Environment.remove("WAYLAND_DISPLAY");
    Environment.remove("XDG_SESSION_TYPE");
    Player = std::make_unique<CProbe>(QStringList{"play-desktop"}, ProbePath(), Environment);
    Ready = Player->WaitForLine("playing");
  }

  // Sets the services as the probe's command says, and waits until the buses have seen it.
  bool Play(const QString& command) {
    Player->Send(command);
    return Player->WaitForLines("ok", ++Commands);
  }

  // A program's user activity on this desktop; its first line names the chosen source.
  std::unique_ptr<CProbe> StartReader() {
    auto reader = std::make_unique<CProbe>(QStringList{"user-activity"}, ProbePath(), Environment);
    reader->WaitForAnyLine();
    return reader;
  }

  bool Ready = false;
  QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();

 private:
  CPrivateBus Session, System;
  std::unique_ptr<CProbe> Player;
  int Commands = 0;
};

std::string SourceOf(CProbe& reader) {
  return reader.Lines().value(0).remove(QStringLiteral("source ")).toStdString();
}

// One reading: "idle <ms> saver on", "idle none saver off", ...
QString Read(CProbe& reader) {
  const int before = static_cast<int>(reader.Lines().size());
  reader.Send("read");
  return reader.WaitForLineCount(before + 1) ? reader.Lines().last() : QStringLiteral("no answer");
}

// Reads until the reading contains the text (signals take a moment to come), at most 3 s.
QString ReadUntil(CProbe& reader, const QString& text) {
  QString reading;
  for (int attempt = 0; attempt < 30; ++attempt) {
    reading = Read(reader);
    if (reading.contains(text)) break;
    QProcess().waitForFinished(100);  // not started: only waits
  }
  return reading;
}

// The idle milliseconds of a reading; -1 when it has none.
qint64 IdleMs(const QString& reading) {
  bool read = false;
  const qint64 ms = reading.section(' ', 1, 1).toLongLong(&read);
  return read ? ms : -1;
}

TEST(IdleSourceTest, TheFirstSourceThatAnswersIsKept) {
  struct CCase {
    const char* What;
    QStringList Played;
    QStringList Environment;  // NAME=value
    std::string Chosen;
  };
  const CCase cases[] = {
      {"GNOME's monitor before the screen saver service",
       {"mutter 1000", "idle-time 2000 /org/freedesktop/ScreenSaver"},
       {},
       Mutter},
      {"the screen saver service before the X server",
       {"idle-time 2000 /org/freedesktop/ScreenSaver"},
       {},
       ScreenSaverService},
      {"the screen saver service on its short path",
       {"idle-time 2000 /ScreenSaver"},
       {},
       ScreenSaverService},
      {"a screen saver service without the idle time",
       {"freedesktop-active false"},
       {},
       X11Extension},
      {"no services in an X11 session", {}, {"XDG_SESSION_TYPE=x11"}, X11Extension},
      {"no services with WAYLAND_DISPLAY", {}, {"WAYLAND_DISPLAY=wayland-0"}, "none"},
      {"no services in a Wayland session", {}, {"XDG_SESSION_TYPE=wayland"}, "none"},
      {"GNOME's monitor in a Wayland session",
       {"mutter 1000"},
       {"WAYLAND_DISPLAY=wayland-0"},
       Mutter},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.What);
    CPlayedDesktop desktop;
    ASSERT_TRUE(desktop.Ready);
    for (const QString& command : c.Played)
      ASSERT_TRUE(desktop.Play(command)) << qPrintable(command);
    for (const QString& variable : c.Environment)
      desktop.Environment.insert(variable.section('=', 0, 0), variable.section('=', 1));
    const auto reader = desktop.StartReader();
    EXPECT_EQ(SourceOf(*reader), c.Chosen);
    const QString reading = Read(*reader);
    if (c.Chosen == "none") {
      EXPECT_EQ(reading.toStdString(), "idle none saver off");
    } else {
      EXPECT_GE(IdleMs(reading), 0) << qPrintable(reading);
    }
  }
}

TEST(IdleSourceTest, TheServicesIdleMillisecondsBecomeTheInputTick) {
  struct CCase {
    const char* Source;
    const char* Command;  // %1: the idle milliseconds
    std::string Chosen;
  };
  const CCase sources[] = {
      {"GNOME", "mutter %1", Mutter},
      {"screen saver service", "idle-time %1 /org/freedesktop/ScreenSaver", ScreenSaverService}};
  for (const CCase& source : sources) {
    SCOPED_TRACE(source.Source);
    CPlayedDesktop desktop;
    ASSERT_TRUE(desktop.Ready);
    ASSERT_TRUE(desktop.Play(QString::fromLatin1(source.Command).arg(5000)));
    const auto reader = desktop.StartReader();
    ASSERT_EQ(SourceOf(*reader), source.Chosen);
    // The tick of the reading is that long before the probe's own tick.
    qint64 idle = IdleMs(Read(*reader));
    EXPECT_GE(idle, 5000);
    EXPECT_LT(idle, 5300);
    // Input: the service counts from 0 again.
    ASSERT_TRUE(desktop.Play(QString::fromLatin1(source.Command).arg(120)));
    idle = IdleMs(Read(*reader));
    EXPECT_GE(idle, 120);
    EXPECT_LT(idle, 420);
  }
}

TEST(IdleSourceTest, AnIdleTimeBeyondTheTicksRangeIsCapped) {
  CPlayedDesktop desktop;
  ASSERT_TRUE(desktop.Ready);
  ASSERT_TRUE(desktop.Play("mutter 5000000000"));  // 58 days: more than 32 bits of milliseconds
  const auto reader = desktop.StartReader();
  ASSERT_EQ(SourceOf(*reader), Mutter);
  const qint64 idle = IdleMs(Read(*reader));
  EXPECT_GE(idle, 2147483647);
  EXPECT_LT(idle, 2147483647 + 300LL);
}

TEST(IdleSourceTest, ASourceThatGoesAwayTellsNothingUntilItComesBack) {
  CPlayedDesktop desktop;
  ASSERT_TRUE(desktop.Ready);
  ASSERT_TRUE(desktop.Play("mutter 1000"));
  ASSERT_TRUE(desktop.Play("idle-time 2000 /org/freedesktop/ScreenSaver"));
  const auto reader = desktop.StartReader();
  ASSERT_EQ(SourceOf(*reader), Mutter);

  // Unknown, never idle: no other source takes over in the middle of a run.
  ASSERT_TRUE(desktop.Play("drop org.gnome.Mutter.IdleMonitor"));
  EXPECT_EQ(Read(*reader).toStdString(), "idle none saver off");

  ASSERT_TRUE(desktop.Play("mutter 3000"));
  const qint64 idle = IdleMs(Read(*reader));
  EXPECT_GE(idle, 3000);
  EXPECT_LT(idle, 3300);
}

TEST(IdleSourceTest, AScreenSaverOrALockedSessionCountsAsScreenSaverRunning) {
  struct CCase {
    const char* What;
    QString Before;  // played before the program starts
    QString On, Off;
  };
  const CCase cases[] = {
      {"freedesktop.org screen saver", "", "freedesktop-active true", "freedesktop-active false"},
      {"GNOME's screen shield", "", "gnome-active true", "gnome-active false"},
      {"logind's locked hint", "locked false", "locked true", "locked false"},
      {"a screen saver service that ends while active", "", "freedesktop-active true",
       "drop org.freedesktop.ScreenSaver"},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.What);
    CPlayedDesktop desktop;
    ASSERT_TRUE(desktop.Ready);
    if (!c.Before.isEmpty()) {
      ASSERT_TRUE(desktop.Play(c.Before));
    }
    const auto reader = desktop.StartReader();
    ASSERT_EQ(SourceOf(*reader), X11Extension);  // the X server's own saver stays off
    EXPECT_TRUE(Read(*reader).endsWith("saver off"));

    ASSERT_TRUE(desktop.Play(c.On));
    EXPECT_TRUE(ReadUntil(*reader, "saver on").endsWith("saver on"));
    ASSERT_TRUE(desktop.Play(c.Off));
    EXPECT_TRUE(ReadUntil(*reader, "saver off").endsWith("saver off"));
  }
}

TEST(IdleSourceTest, AScreenSaverActiveAtTheStartCounts) {
  for (const QString& service : {QStringLiteral("freedesktop"), QStringLiteral("gnome")}) {
    SCOPED_TRACE(qPrintable(service));
    CPlayedDesktop desktop;
    ASSERT_TRUE(desktop.Ready);
    ASSERT_TRUE(desktop.Play(service + "-active true"));
    ASSERT_TRUE(desktop.Play("locked false"));
    const auto reader = desktop.StartReader();
    EXPECT_TRUE(Read(*reader).endsWith("saver on"));
  }
}

TEST(IdleSourceTest, ALockedSessionAtTheStartCounts) {
  CPlayedDesktop desktop;
  ASSERT_TRUE(desktop.Ready);
  ASSERT_TRUE(desktop.Play("locked true"));
  const auto reader = desktop.StartReader();
  EXPECT_TRUE(Read(*reader).endsWith("saver on"));
}

// Asking must not start a service through D-Bus activation (GNOME's screen saver wherever
// gnome-shell is installed): each service asked has a service file on the buses whose
// command leaves a mark.
TEST(IdleSourceTest, TheServicesAskedAreNeverStartedForTheAsking) {
  QTemporaryDir marks;
  ASSERT_TRUE(marks.isValid());
  const auto leavingMarks = [&marks](const QStringList& names) {
    std::map<QString, QString> services;
    for (const QString& name : names)
      services[name] = QStringLiteral("/bin/sh -c \"echo started >%1/%2\"").arg(marks.path(), name);
    return services;
  };
  const QStringList sessionNames = {"org.gnome.Mutter.IdleMonitor", "org.freedesktop.ScreenSaver",
                                    "org.gnome.ScreenSaver"};
  const QStringList systemNames = {"org.freedesktop.login1"};
  CPrivateBus session(leavingMarks(sessionNames)), system(leavingMarks(systemNames));
  ASSERT_TRUE(session.Started && system.Started) << "dbus-daemon did not start";
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("DBUS_SESSION_BUS_ADDRESS", session.Address());
  environment.insert("DBUS_SYSTEM_BUS_ADDRESS", system.Address());
  environment.remove("WAYLAND_DISPLAY");
  environment.remove("XDG_SESSION_TYPE");

  CProbe reader({"user-activity"}, ProbePath(), environment);
  ASSERT_TRUE(reader.WaitForAnyLine());
  EXPECT_EQ(SourceOf(reader), X11Extension);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Read(reader).startsWith("idle "));
  reader.Collect(300);  // a service started late would have written by now
  EXPECT_EQ(QDir(marks.path()).entryList(QDir::Files).join(' ').toStdString(), "");

  // The service files do start their commands when a caller allows it (the bus answers
  // only after its activation timeout: the command never takes the name).
  QDBusConnection sessionCaller = QDBusConnection::connectToBus(session.Address(), "caller");
  QDBusConnection systemCaller = QDBusConnection::connectToBus(system.Address(), "system-caller");
  for (const QString& name : sessionNames)
    sessionCaller.interface()->asyncCall("StartServiceByName", name, 0u);
  for (const QString& name : systemNames)
    systemCaller.interface()->asyncCall("StartServiceByName", name, 0u);
  QStringList all = sessionNames + systemNames;
  all.sort();
  QStringList started;
  for (int attempt = 0; attempt < 50 && started != all; ++attempt) {
    reader.Collect(100);
    started = QDir(marks.path()).entryList(QDir::Files, QDir::Name);
  }
  EXPECT_EQ(started.join(' ').toStdString(), all.join(' ').toStdString());
  QDBusConnection::disconnectFromBus("caller");
  QDBusConnection::disconnectFromBus("system-caller");
}

// Session ids as logind puts them into object paths (sd-bus's label escaping).
TEST(IdleSourceTest, LogindSessionIdsBecomePathLabelsAsLogindWritesThem) {
  const std::pair<const char*, const char*> cases[] = {
      {"2", "_32"}, {"12", "_312"}, {"c1", "c1"}, {"a-b.c", "a_2db_2ec"}, {"", "_"}};
  for (const auto& [id, label] : cases) EXPECT_EQ(LogindPathLabel(id).toStdString(), label) << id;
}

}  // namespace
