// A small program that the platform tests start as a separate process, to exercise what
// only another process (or another user, or another folder) can show.
//
//   platform_probe instance        "primary" and "listening <socket name>", or "secondary"; the
//                                  primary prints "show" or "toggle" per request;
//                                  "cannot check: <reason>" and exit code 1 when it cannot tell
//   platform_probe hold-lock       takes the single-instance lock only, as a copy still starting
//   platform_probe hold-data-lock FOLDER CONTACT
//                                  takes the data lock on FOLDER: "locked <pid>"; else "held <pid>
//                                  <host> <contact>" or "cannot lock: <reason>" and ends
//   platform_probe autostart       "written" or "failed"
//   platform_probe data-folder     the data folder; then "moved from <folder>", "cannot save"
//                                  and "notice <text>" when the choice says so
//   platform_probe watch-suspend   "watching", then "suspending" per suspend notice
//   platform_probe emit-sleep B..  sends logind's PrepareForSleep(B) for each B (true/false)
//   platform_probe window-system   what the X11 queries say: hot key, last input, screen saver
//   platform_probe user-activity   "source <name>" of CreateUserActivity(); then per line "read"
//                                  on stdin "idle <ms>" (or "idle none") and "saver on/off"
//   platform_probe play-desktop    plays the desktop's idle and screen saver services and logind
//                                  on the session and system buses, set by lines on stdin
//                                  (PlayedDesktop below); answers "ok" to each
//   platform_probe play-portal     plays the desktop's global shortcuts portal (PlayedPortal
//                                  below): says what it was asked, acts on lines on stdin
//   platform_probe play-kglobalaccel
//                                  plays KDE's global shortcut service (PlayedKGlobalAccel
//                                  below): says what it was asked, acts on lines on stdin
//   platform_probe hot-key         CreateHotKey() with lines on stdin: "register <letter>"
//                                  answers "register true|false <reach>", "unregister"
//                                  "unregistered"; prints "reach <reach> <trigger>" when the
//                                  desktop answers later, "pressed" per press
//   platform_probe                 (as started from the autostart entry) appends its own path
//                                  to $HOME/launched.txt
// Waiting modes end when killed, at the latest after 30 seconds.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLockFile>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <unistd.h>

#include "platform/Autostart.h"
#include "platform/DataFolder.h"
#include "platform/DataLock.h"
#include "platform/HotKey.h"
#include "platform/SingleInstance.h"
#include "platform/SuspendNotice.h"
#include "platform/UserActivity.h"
#include "platform/clock/SystemClock.h"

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
  instance.ToggleRequested = [] { Say("toggle"); };
  Say("primary");
  Say("listening " + instance.ListeningName());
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

int HoldDataLock(QCoreApplication& app, const QStringList& arguments) {
  CDataLock lock;
  const CDataLockAttempt attempt = lock.TryTake(QFile::encodeName(arguments.value(0)).toStdString(),
                                                arguments.value(1).toStdString());
  if (attempt.Outcome == CDataLockAttempt::HeldByAnother) {
    Say(QStringLiteral("held %1 %2 %3")
            .arg(attempt.Holder.ProcessId)
            .arg(QString::fromStdString(attempt.Holder.Host),
                 QString::fromStdString(attempt.Holder.Contact)));
    return 0;
  }
  if (attempt.Outcome == CDataLockAttempt::CannotLock) {
    Say("cannot lock: " + QString::fromStdString(attempt.Problem));
    return 1;
  }
  Say(QStringLiteral("locked %1").arg(ThisProcessId()));
  return RunUntilKilled(app);
}

int WatchSuspend(QCoreApplication& app) {
  auto notice = CreateSuspendNotice();
  notice->Suspending = [] { Say("suspending"); };
  // A round trip makes sure that the bus knows what we listen to before we say so.
  QDBusConnection bus = QDBusConnection::systemBus();
  if (bus.isConnected())
    bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.DBus"));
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
    QDBusMessage signal = QDBusMessage::createSignal(
        QStringLiteral("/org/freedesktop/login1"), QStringLiteral("org.freedesktop.login1.Manager"),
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

// Calls the handler with each line that comes on stdin; quits at its end.
void OnStdinLines(QCoreApplication& app, std::function<void(const QStringList&)> handle) {
  auto* notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, &app);
  auto pending = std::make_shared<QByteArray>();
  QObject::connect(notifier, &QSocketNotifier::activated, &app, [&app, notifier, pending, handle] {
    char buffer[512];
    const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof(buffer));
    if (count <= 0) {
      notifier->setEnabled(false);
      app.quit();
      return;
    }
    pending->append(buffer, count);
    qsizetype end;
    while ((end = pending->indexOf('\n')) >= 0) {
      const QString line = QString::fromUtf8(pending->left(end));
      pending->remove(0, end + 1);
      handle(line.split(QLatin1Char(' '), Qt::SkipEmptyParts));
    }
  });
}

int UserActivity(QCoreApplication& app) {
  std::unique_ptr<IUserActivity> activity = CreateUserActivity();
  Say(QStringLiteral("source ") + QString::fromStdString(activity->Name()));
  OnStdinLines(app, [&activity](const QStringList&) {
    const CUserActivity now = activity->Read();
    const QString idle = now.LastInputTick ? QString::number(SystemTickCount() - *now.LastInputTick)
                                           : QStringLiteral("none");
    Say(QStringLiteral("idle %1 saver %2").arg(idle, now.ScreenSaverRunning ? "on" : "off"));
  });
  return RunUntilKilled(app);
}

// The desktop's services as a test sets them. Each is on the bus from its first line on,
// until "drop <service name>":
//   mutter <ms>                      org.gnome.Mutter.IdleMonitor's GetIdletime
//   idle-time <value> <path>         org.freedesktop.ScreenSaver's GetSessionIdleTime on that path
//   freedesktop-active <true|false>  org.freedesktop.ScreenSaver's GetActive, with ActiveChanged
//   gnome-active <true|false>        org.gnome.ScreenSaver's GetActive, with ActiveChanged
//   locked <true|false>              logind's LockedHint of session/auto, session 3, with
//                                    PropertiesChanged (system bus)
class CPlayedDesktop final : public QDBusVirtualObject {
 public:
  CPlayedDesktop() : Session(QDBusConnection::sessionBus()), System(QDBusConnection::systemBus()) {
    for (const char* path : {"/org/gnome/Mutter/IdleMonitor/Core", "/org/freedesktop/ScreenSaver",
                             "/ScreenSaver", "/org/gnome/ScreenSaver"})
      Session.registerVirtualObject(QString::fromLatin1(path), this);
    // session/auto and the session's own object, whose path holds its id.
    System.registerVirtualObject(QStringLiteral("/org/freedesktop/login1/session"), this,
                                 QDBusConnection::SubPath);
  }

  QString introspect(const QString&) const override { return QString(); }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    const QString member = message.member();
    QVariant answer;
    if (member == QStringLiteral("GetIdletime") && MutterIdle) {
      answer = QVariant::fromValue<qulonglong>(*MutterIdle);
    } else if (member == QStringLiteral("GetSessionIdleTime") && SessionIdle &&
               message.path() == SessionIdlePath) {
      answer = QVariant::fromValue<uint>(*SessionIdle);
    } else if (member == QStringLiteral("GetActive")) {
      answer = message.interface() == QStringLiteral("org.gnome.ScreenSaver") ? GnomeActive
                                                                              : FreedesktopActive;
    } else if (member == QStringLiteral("Get") &&
               message.arguments().value(1).toString() == "LockedHint" &&
               (message.path() == SessionPath || message.path().endsWith("/auto"))) {
      answer = QVariant::fromValue(QDBusVariant(Locked));
    } else if (member == QStringLiteral("Get") && message.arguments().value(1).toString() == "Id" &&
               message.path().endsWith("/auto")) {
      answer = QVariant::fromValue(QDBusVariant(SessionId));
    } else {
      return false;  // the bus answers with an error
    }
    connection.send(message.createReply(answer));
    return true;
  }

  void Handle(const QStringList& words) {
    const QString command = words.value(0);
    const QString value = words.value(1);
    if (command == QStringLiteral("mutter")) {
      MutterIdle = value.toULongLong();
      Session.registerService(QStringLiteral("org.gnome.Mutter.IdleMonitor"));
    } else if (command == QStringLiteral("idle-time")) {
      SessionIdle = value.toUInt();
      SessionIdlePath = words.value(2);
      Session.registerService(QStringLiteral("org.freedesktop.ScreenSaver"));
    } else if (command == QStringLiteral("freedesktop-active")) {
      FreedesktopActive = value == QStringLiteral("true");
      Session.registerService(QStringLiteral("org.freedesktop.ScreenSaver"));
      EmitActiveChanged("/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver",
                        FreedesktopActive);
    } else if (command == QStringLiteral("gnome-active")) {
      GnomeActive = value == QStringLiteral("true");
      Session.registerService(QStringLiteral("org.gnome.ScreenSaver"));
      EmitActiveChanged("/org/gnome/ScreenSaver", "org.gnome.ScreenSaver", GnomeActive);
    } else if (command == QStringLiteral("locked")) {
      Locked = value == QStringLiteral("true");
      System.registerService(QStringLiteral("org.freedesktop.login1"));
      QDBusMessage signal =
          QDBusMessage::createSignal(SessionPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                     QStringLiteral("PropertiesChanged"));
      signal << QStringLiteral("org.freedesktop.login1.Session")
             << QVariantMap{{QStringLiteral("LockedHint"), Locked}} << QStringList();
      System.send(signal);
    } else if (command == QStringLiteral("drop")) {
      Session.unregisterService(value);
      System.unregisterService(value);
    } else {
      Say("unknown command " + command);
      return;
    }
    // A call after the changes returns only once the bus has seen them.
    Session.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.DBus"));
    if (System.isConnected())
      System.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.DBus"));
    Say("ok");
  }

 private:
  void EmitActiveChanged(const char* path, const char* interface, bool active) {
    QDBusMessage signal = QDBusMessage::createSignal(
        QString::fromLatin1(path), QString::fromLatin1(interface), QStringLiteral("ActiveChanged"));
    signal << active;
    Session.send(signal);
  }

  QDBusConnection Session;
  QDBusConnection System;
  std::optional<qulonglong> MutterIdle;
  std::optional<uint> SessionIdle;
  QString SessionIdlePath;
  bool FreedesktopActive = false;
  bool GnomeActive = false;
  bool Locked = false;
  // A session id that logind escapes in the object path, as it does the usual numbers.
  const QString SessionId = QStringLiteral("3");
  const QString SessionPath = QStringLiteral("/org/freedesktop/login1/session/_33");
};

int PlayDesktop(QCoreApplication& app) {
  if (!QDBusConnection::sessionBus().isConnected()) {
    Say("no bus");
    return 1;
  }
  CPlayedDesktop desktop;
  OnStdinLines(app, [&desktop](const QStringList& words) { desktop.Handle(words); });
  Say("playing");
  return RunUntilKilled(app);
}

// What the hot key says of its reach, in one word.
QString ReachWord(EHotKeyReach reach) {
  switch (reach) {
    case EHotKeyReach::Everywhere:
      return QStringLiteral("everywhere");
    case EHotKeyReach::Portal:
      return QStringLiteral("portal");
    case EHotKeyReach::KdeShortcuts:
      return QStringLiteral("kde");
    case EHotKeyReach::AskingPortal:
      return QStringLiteral("asking");
    case EHotKeyReach::OwnWindowsOnly:
      return QStringLiteral("own-windows");
    case EHotKeyReach::Nowhere:
      return QStringLiteral("nowhere");
  }
  return QStringLiteral("?");
}

int HotKey(QCoreApplication& app) {
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.horalog.Horalog"));
  std::unique_ptr<IHotKey> hotKey = CreateHotKey();
  hotKey->Pressed = [] { Say("pressed"); };
  IHotKey* key = hotKey.get();
  hotKey->ReachChanged = [key] {
    Say(QStringLiteral("reach %1 %2")
            .arg(ReachWord(key->Reach()), QString::fromStdString(key->Trigger()))
            .trimmed());
  };
  OnStdinLines(app, [key](const QStringList& words) {
    if (words.value(0) == QStringLiteral("register")) {
      const QByteArray letter = words.value(1).toLatin1();
      const bool taken = key->Register(letter.isEmpty() ? '\0' : letter.at(0));
      Say(QStringLiteral("register %1 %2").arg(taken ? "true" : "false", ReachWord(key->Reach())));
    } else if (words.value(0) == QStringLiteral("unregister")) {
      key->Unregister();
      Say("unregistered");
    }
  });
  Say("ready");
  return RunUntilKilled(app);
}

// One shortcut as the portal takes and returns them, a(sa{sv}).
struct CShortcut {
  QString Id;
  QVariantMap Properties;
};
QDBusArgument& operator<<(QDBusArgument& argument, const CShortcut& shortcut) {
  argument.beginStructure();
  argument << shortcut.Id << shortcut.Properties;
  argument.endStructure();
  return argument;
}
const QDBusArgument& operator>>(const QDBusArgument& argument, CShortcut& shortcut) {
  argument.beginStructure();
  argument >> shortcut.Id >> shortcut.Properties;
  argument.endStructure();
  return argument;
}

}  // namespace
Q_DECLARE_METATYPE(CShortcut)
namespace {

// The desktop's global shortcuts portal (org.freedesktop.portal.Desktop on the session bus),
// as far as the hot key uses it. It prints each call:
//   registered <app id>                    org.freedesktop.host.portal.Registry.Register
//   created <session path>                 CreateSession, answered with a session
//   bound <id> <preferred trigger>         BindShortcuts, answered as the lines below set it
//   listed <session path>                  ListShortcuts, answered with what the session holds
//   closed <session path>                  Session.Close
// and takes these lines on stdin (each answered with "ok"):
//   describe <text>             the trigger_description of the next bindings (default: the
//                               preferred trigger as given)
//   refuse / accept             the next bindings are refused (response 1) / bound
//   bind-nothing                the next bindings answer 0 with no shortcuts
//   forget                      the session's shortcuts are dropped after each binding: its
//                               listing holds none
//   no-listing                  ListShortcuts answers with an error, as a portal without it
//   no-shortcuts                GlobalShortcuts' methods answer with an error from now on
//   activate <id>               Activated of the last session's shortcut
//   activate-elsewhere <id>     Activated for a session that is not the last one
//   impostor <id>               Activated of the last session, sent by another connection
class CPlayedPortal final : public QDBusVirtualObject {
 public:
  CPlayedPortal() : Bus(QDBusConnection::sessionBus()) {
    qDBusRegisterMetaType<CShortcut>();
    qDBusRegisterMetaType<QList<CShortcut>>();
    Bus.registerVirtualObject(Path, this, QDBusConnection::SubPath);
    Bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
  }

  QString introspect(const QString&) const override { return QString(); }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    const QString member = message.member();
    const QList<QVariant> arguments = message.arguments();
    if (message.interface() == QStringLiteral("org.freedesktop.host.portal.Registry") &&
        member == "Register") {
      Say("registered " + arguments.value(0).toString());
      connection.send(message.createReply());
      return true;
    }
    if (message.interface() == QStringLiteral("org.freedesktop.portal.Session") &&
        member == "Close") {
      Say("closed " + message.path());
      connection.send(message.createReply());
      return true;
    }
    if (message.interface() != QStringLiteral("org.freedesktop.portal.GlobalShortcuts") ||
        NoShortcuts)
      return false;  // the bus answers with an error
    // Requests and sessions live under paths made of the caller's name and the tokens.
    QString sender = message.service();
    sender.remove(0, 1).replace(QLatin1Char('.'), QLatin1Char('_'));
    if (member == QStringLiteral("CreateSession")) {
      const QVariantMap options = qdbus_cast<QVariantMap>(arguments.value(0));
      const QString request =
          Path + "/request/" + sender + "/" + options.value("handle_token").toString();
      Session =
          Path + "/session/" + sender + "/" + options.value("session_handle_token").toString();
      connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
      Respond(request, 0, {{QStringLiteral("session_handle"), Session}});
      Say("created " + Session);
      return true;
    }
    if (member == QStringLiteral("BindShortcuts")) {
      const QVariantMap options = qdbus_cast<QVariantMap>(arguments.value(3));
      const QString request =
          Path + "/request/" + sender + "/" + options.value("handle_token").toString();
      const auto shortcuts = qdbus_cast<QList<CShortcut>>(arguments.value(1));
      connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
      for (const CShortcut& shortcut : shortcuts)
        Say("bound " + shortcut.Id + " " +
            shortcut.Properties.value("preferred_trigger").toString());
      Held.clear();
      if (Refuse) {
        Respond(request, 1, {});
      } else {
        QList<CShortcut> bound;
        for (const CShortcut& shortcut : shortcuts) {
          const QString described = Described.isEmpty()
                                        ? shortcut.Properties.value("preferred_trigger").toString()
                                        : Described;
          bound.append({shortcut.Id, {{QStringLiteral("trigger_description"), described}}});
        }
        if (BindNothing) bound.clear();
        if (!Forget) Held = bound;
        Respond(request, 0, {{QStringLiteral("shortcuts"), QVariant::fromValue(bound)}});
      }
      return true;
    }
    if (member == QStringLiteral("ListShortcuts") && !NoListing) {
      const QVariantMap options = qdbus_cast<QVariantMap>(arguments.value(1));
      const QString request =
          Path + "/request/" + sender + "/" + options.value("handle_token").toString();
      connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
      Say("listed " + arguments.value(0).value<QDBusObjectPath>().path());
      Respond(request, 0, {{QStringLiteral("shortcuts"), QVariant::fromValue(Held)}});
      return true;
    }
    return false;
  }

  void Handle(const QStringList& words) {
    const QString command = words.value(0);
    if (command == QStringLiteral("describe")) {
      Described = words.mid(1).join(' ');
    } else if (command == QStringLiteral("refuse") || command == QStringLiteral("accept")) {
      Refuse = command == QStringLiteral("refuse");
    } else if (command == QStringLiteral("bind-nothing")) {
      BindNothing = true;
    } else if (command == QStringLiteral("forget")) {
      Forget = true;
    } else if (command == QStringLiteral("no-listing")) {
      NoListing = true;
    } else if (command == QStringLiteral("no-shortcuts")) {
      NoShortcuts = true;
    } else if (command == QStringLiteral("activate")) {
      Activate(Bus, Session, words.value(1));
    } else if (command == QStringLiteral("activate-elsewhere")) {
      Activate(Bus, Path + QStringLiteral("/session/1_999/other"), words.value(1));
    } else if (command == QStringLiteral("impostor")) {
      QDBusConnection other = QDBusConnection::connectToBus(
          qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("impostor"));
      Activate(other, Session, words.value(1));
      other.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.DBus"));
    } else {
      Say("unknown command " + command);
      return;
    }
    Bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.DBus"));
    Say("ok");
  }

 private:
  void Respond(const QString& request, uint response, const QVariantMap& results) {
    QDBusMessage signal = QDBusMessage::createSignal(
        request, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
    signal << response << results;
    Bus.send(signal);
  }

  void Activate(QDBusConnection& bus, const QString& session, const QString& id) {
    QDBusMessage signal =
        QDBusMessage::createSignal(Path, QStringLiteral("org.freedesktop.portal.GlobalShortcuts"),
                                   QStringLiteral("Activated"));
    signal << QVariant::fromValue(QDBusObjectPath(session)) << id
           << QVariant::fromValue<qulonglong>(1) << QVariantMap();
    bus.send(signal);
  }

  const QString Path = QStringLiteral("/org/freedesktop/portal/desktop");
  QDBusConnection Bus;
  QString Session;  // the last one created
  QString Described;
  QList<CShortcut> Held;  // what the last binding left in the session
  bool Refuse = false;
  bool BindNothing = false;
  bool Forget = false;
  bool NoListing = false;
  bool NoShortcuts = false;
};

int PlayPortal(QCoreApplication& app) {
  if (!QDBusConnection::sessionBus().isConnected()) {
    Say("no bus");
    return 1;
  }
  CPlayedPortal portal;
  OnStdinLines(app, [&portal](const QStringList& words) { portal.Handle(words); });
  Say("playing");
  return RunUntilKilled(app);
}

// KDE's global shortcut service (org.kde.kglobalaccel, /kglobalaccel), as far as the hot key
// uses it. It prints each call:
//   registered <component> <action> <friendly names>   doRegister
//   default <action> <keys> / set <action> <keys>      setShortcut of the default / active keys
//   inactive <action>, unregistered <action>           setInactive, unregister
//   component <name>                                   getComponent
// and takes these lines on stdin (each answered with "ok"):
//   clash               the active keys of the next actions are answered with none (0)
//   kept <keys>         ... with these keys ("Meta+Shift+K"), as chosen in the settings before
//   press <action>      globalShortcutPressed of the component's action
//   press-foreign <action>  the same for another component, on ours's object
//   impostor <action>   globalShortcutPressed of our component, sent by another connection
//   change <action> <keys>  yourShortcutGotChanged ("none": the keys were taken away)
class CPlayedKGlobalAccel final : public QDBusVirtualObject {
 public:
  CPlayedKGlobalAccel() : Bus(QDBusConnection::sessionBus()) {
    Bus.registerVirtualObject(QStringLiteral("/kglobalaccel"), this);
    Bus.registerService(QStringLiteral("org.kde.kglobalaccel"));
  }

  QString introspect(const QString&) const override { return QString(); }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.interface() != QStringLiteral("org.kde.KGlobalAccel")) return false;
    const QString member = message.member();
    const QList<QVariant> arguments = message.arguments();
    const QStringList action = arguments.value(0).toStringList();
    if (member == QStringLiteral("doRegister")) {
      Say("registered " + action.mid(0, 2).join(' ') + " " + action.mid(2).join('|'));
      connection.send(message.createReply());
    } else if (member == QStringLiteral("setShortcut")) {
      const auto keys = qdbus_cast<QList<int>>(arguments.value(1));
      const bool isDefault = arguments.value(2).toUInt() & 1;
      Say((isDefault ? "default " : "set ") + action.value(1) + " " + Named(keys));
      QList<int> answer = keys;
      if (!isDefault && Kept) answer = *Kept;
      connection.send(message.createReply(QVariant::fromValue(answer)));
    } else if (member == QStringLiteral("setInactive")) {
      Say("inactive " + action.value(1));
      connection.send(message.createReply());
    } else if (member == QStringLiteral("unregister")) {
      Say("unregistered " + arguments.value(1).toString());
      connection.send(message.createReply(true));
    } else if (member == QStringLiteral("getComponent")) {
      Say("component " + arguments.value(0).toString());
      connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(ComponentPath))));
    } else {
      return false;
    }
    return true;
  }

  void Handle(const QStringList& words) {
    const QString command = words.value(0);
    if (command == QStringLiteral("clash")) {
      Kept = QList<int>{0};
    } else if (command == QStringLiteral("kept")) {
      Kept = Codes(words.value(1));
    } else if (command == QStringLiteral("press")) {
      Press(Bus, Component, words.value(1));
    } else if (command == QStringLiteral("press-foreign")) {
      Press(Bus, QStringLiteral("org.kde.konsole"), words.value(1));
    } else if (command == QStringLiteral("impostor")) {
      QDBusConnection other = QDBusConnection::connectToBus(
          qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("impostor"));
      Press(other, Component, words.value(1));
      other.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.DBus"));
    } else if (command == QStringLiteral("change")) {
      QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/kglobalaccel"),
                                                       QStringLiteral("org.kde.KGlobalAccel"),
                                                       QStringLiteral("yourShortcutGotChanged"));
      signal << QStringList{Component, words.value(1), QStringLiteral("Horalog"), QString()}
             << QVariant::fromValue(Codes(words.value(2)));
      Bus.send(signal);
    } else {
      Say("unknown command " + command);
      return;
    }
    Bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.DBus"));
    Say("ok");
  }

 private:
  static QString Named(const QList<int>& keys) {
    QStringList named;
    for (int key : keys) named << (key ? QKeySequence(key).toString() : QStringLiteral("none"));
    return named.join(',');
  }
  static QList<int> Codes(const QString& text) {
    if (text == QStringLiteral("none")) return {};
    return {QKeySequence::fromString(text)[0].toCombined()};
  }

  void Press(QDBusConnection& bus, const QString& component, const QString& action) {
    QDBusMessage signal =
        QDBusMessage::createSignal(ComponentPath, QStringLiteral("org.kde.kglobalaccel.Component"),
                                   QStringLiteral("globalShortcutPressed"));
    signal << component << action << QVariant::fromValue<qlonglong>(1);
    bus.send(signal);
  }

  const QString Component = QStringLiteral("io.github.horalog.Horalog");
  const QString ComponentPath = QStringLiteral("/component/io_github_horalog_Horalog");
  QDBusConnection Bus;
  std::optional<QList<int>> Kept;  // the active keys answered instead of the ones asked for
};

int PlayKGlobalAccel(QCoreApplication& app) {
  if (!QDBusConnection::sessionBus().isConnected()) {
    Say("no bus");
    return 1;
  }
  CPlayedKGlobalAccel service;
  OnStdinLines(app, [&service](const QStringList& words) { service.Handle(words); });
  Say("playing");
  return RunUntilKilled(app);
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
  if (mode == QStringLiteral("window-system") || mode == QStringLiteral("user-activity") ||
      mode == QStringLiteral("hot-key") || mode == QStringLiteral("play-kglobalaccel"))
    app = std::make_unique<QGuiApplication>(argc, argv);
  else
    app = std::make_unique<QCoreApplication>(argc, argv);
  const QStringList arguments = app->arguments().mid(2);

  if (mode.isEmpty()) return Launched();
  if (mode == QStringLiteral("instance")) return Instance(*app);
  if (mode == QStringLiteral("hold-lock")) return HoldLock(*app);
  if (mode == QStringLiteral("hold-data-lock")) return HoldDataLock(*app, arguments);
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
  if (mode == QStringLiteral("user-activity")) return UserActivity(*app);
  if (mode == QStringLiteral("play-desktop")) return PlayDesktop(*app);
  if (mode == QStringLiteral("play-portal")) return PlayPortal(*app);
  if (mode == QStringLiteral("play-kglobalaccel")) return PlayKGlobalAccel(*app);
  if (mode == QStringLiteral("hot-key")) return HotKey(*app);
  Say("unknown mode " + mode);
  return 2;
}
