// A small program that the platform tests start as a separate process, to exercise what
// only another process (or another user, or another folder) can show.
//
//   platform_probe instance        "primary" or "secondary"; the primary prints "show" per request;
//                                  "cannot check: <reason>" and exit code 1 when it cannot tell
//   platform_probe hold-lock       takes the single-instance lock only, as a copy still starting
//   platform_probe autostart       "written" or "failed"
//   platform_probe data-folder     the data folder; then "moved from <folder>", "cannot save"
//                                  and "notice <text>" when the choice says so
//   platform_probe watch-suspend   "watching", then "suspending" per suspend notice
//   platform_probe emit-sleep B..  sends logind's PrepareForSleep(B) for each B (true/false)
//   platform_probe window-system   what the X11 queries say: hot key, last input, screen saver
//   platform_probe                 (as started from the autostart entry) appends its own path
//                                  to $HOME/launched.txt
// Waiting modes end when killed, at the latest after 30 seconds.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLockFile>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "Autostart.h"
#include "DataFolder.h"
#include "HotKey.h"
#include "SingleInstance.h"
#include "SuspendNotice.h"
#include "UserActivity.h"

namespace {

void Say(const QString& line) {
  std::printf("%s\n", qPrintable(line));
  std::fflush(stdout);
}

int RunUntilKilled(QCoreApplication& app) {
  QTimer::singleShot(30000, &app, &QCoreApplication::quit);
  return app.exec();
}

int Instance(QCoreApplication& app) {
  CSingleInstance instance;
  const CInstanceCheck check = instance.TryBecomePrimary();
  if (check.Outcome == CInstanceCheck::CannotCheck) {
    Say("cannot check: " + check.Problem);
    return 1;
  }
  if (check.Outcome == CInstanceCheck::AnotherRuns) {
    Say("secondary");
    return 0;
  }
  instance.ShowRequested = [] { Say("show"); };
  Say("primary");
  return RunUntilKilled(app);
}

int HoldLock(QCoreApplication& app) {
  QLockFile lock(CSingleInstance::LockFilePath());
  if (!lock.tryLock(0)) {
    Say("busy");
    return 1;
  }
  Say("locked");
  return RunUntilKilled(app);
}

int WatchSuspend(QCoreApplication& app) {
  auto notice = CreateSuspendNotice();
  notice->Suspending = [] { Say("suspending"); };
  // A round trip makes sure that the bus knows what we listen to before we say so.
  QDBusConnection bus = QDBusConnection::systemBus();
  if (bus.isConnected()) bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.DBus"));
  Say("watching");
  return RunUntilKilled(app);
}

int EmitSleep(const QStringList& values) {
  QDBusConnection bus = QDBusConnection::systemBus();
  if (!bus.isConnected() || !bus.registerService(QStringLiteral("org.freedesktop.login1"))) {
    Say("no bus");
    return 1;
  }
  for (const QString& value : values) {
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                                     QStringLiteral("org.freedesktop.login1.Manager"),
                                                     QStringLiteral("PrepareForSleep"));
    signal << (value == QStringLiteral("true"));
    bus.send(signal);
  }
  // A call after the signals returns only once they have left.
  bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.DBus"));
  Say("sent");
  return 0;
}

int WindowSystem() {
  auto hotKey = CreateHotKey();
  Say(hotKey->Register('T') ? "hotkey registered" : "hotkey refused");
  const CUserActivity activity = CreateUserActivity()->Read();
  const auto input = activity.LastInputTick;
  Say(input ? QStringLiteral("input %1").arg(*input) : QStringLiteral("input none"));
  Say(activity.ScreenSaverRunning ? "saver on" : "saver off");
  return 0;
}

int Launched() {
  QFile file(QDir::homePath() + QStringLiteral("/launched.txt"));
  if (!file.open(QIODevice::Append)) return 1;
  file.write((QCoreApplication::applicationFilePath() + QStringLiteral("\n")).toUtf8());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  std::unique_ptr<QCoreApplication> app;
  if (mode == QStringLiteral("window-system"))
    app = std::make_unique<QGuiApplication>(argc, argv);
  else
    app = std::make_unique<QCoreApplication>(argc, argv);
  const QStringList arguments = app->arguments().mid(2);

  if (mode.isEmpty()) return Launched();
  if (mode == QStringLiteral("instance")) return Instance(*app);
  if (mode == QStringLiteral("hold-lock")) return HoldLock(*app);
  if (mode == QStringLiteral("autostart")) {
    Say(RegisterAutostart() ? "written" : "failed");
    return 0;
  }
  if (mode == QStringLiteral("data-folder")) {
    const CDataFolderChoice choice = DataFolder();
    Say(choice.Folder);
    if (!choice.MovedFrom.isEmpty()) Say("moved from " + choice.MovedFrom);
    if (choice.CannotSave) Say("cannot save");
    if (!choice.Notice.isEmpty()) Say("notice " + QString(choice.Notice).replace('\n', ' '));
    return 0;
  }
  if (mode == QStringLiteral("watch-suspend")) return WatchSuspend(*app);
  if (mode == QStringLiteral("emit-sleep")) return EmitSleep(arguments);
  if (mode == QStringLiteral("window-system")) return WindowSystem();
  Say("unknown mode " + mode);
  return 2;
}
