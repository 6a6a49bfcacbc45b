#include "ScreenLockState.h"

#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

namespace {

const QString FreedesktopService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString FreedesktopPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString GnomeService = QStringLiteral("org.gnome.ScreenSaver");
const QString GnomePath = QStringLiteral("/org/gnome/ScreenSaver");

}  // namespace

CScreenLockState::CScreenLockState()
    : SessionBus(QDBusConnection::sessionBus()), SystemBus(QDBusConnection::systemBus()) {
  if (SessionBus.isConnected()) {
    // The services are followed by name: the signals of a service that starts later come
    // too, and the watcher tells when one comes or goes.
    SessionBus.connect(FreedesktopService, FreedesktopPath, FreedesktopService, QStringLiteral("ActiveChanged"), this,
                       SLOT(OnFreedesktopActiveChanged(bool)));
    SessionBus.connect(GnomeService, GnomePath, GnomeService, QStringLiteral("ActiveChanged"), this,
                       SLOT(OnGnomeActiveChanged(bool)));
    Watcher = new QDBusServiceWatcher(this);
    Watcher->setConnection(SessionBus);
    Watcher->setWatchMode(QDBusServiceWatcher::WatchForOwnerChange);
    Watcher->setWatchedServices({FreedesktopService, GnomeService});
    connect(Watcher, &QDBusServiceWatcher::serviceOwnerChanged, this, &CScreenLockState::OnOwnerChanged);
    FreedesktopActive = AskActive(FreedesktopService, FreedesktopPath);
    GnomeActive = AskActive(GnomeService, GnomePath);
  }
  AskLogind = SystemBus.isConnected();
}

bool CScreenLockState::Active() { return FreedesktopActive || GnomeActive || AskLockedHint(); }

void CScreenLockState::OnFreedesktopActiveChanged(bool active) { FreedesktopActive = active; }

void CScreenLockState::OnGnomeActiveChanged(bool active) { GnomeActive = active; }

void CScreenLockState::OnOwnerChanged(const QString& service, const QString&, const QString& newOwner) {
  // A service that ends while active would otherwise pause the measurement for good.
  if (service == FreedesktopService)
    FreedesktopActive = !newOwner.isEmpty() && AskActive(FreedesktopService, FreedesktopPath);
  else if (service == GnomeService)
    GnomeActive = !newOwner.isEmpty() && AskActive(GnomeService, GnomePath);
}

bool CScreenLockState::AskActive(const QString& service, const QString& path) {
  const QDBusMessage call = QDBusMessage::createMethodCall(service, path, service, QStringLiteral("GetActive"));
  const QDBusMessage reply = SessionBus.call(call, QDBus::Block, CallTimeoutMs);
  return reply.type() == QDBusMessage::ReplyMessage && reply.signature() == QLatin1String("b") &&
         reply.arguments().at(0).toBool();
}

bool CScreenLockState::AskLockedHint() {
  if (!AskLogind) return false;
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1/session/auto"),
      QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
  call << QStringLiteral("org.freedesktop.login1.Session") << QStringLiteral("LockedHint");
  const QDBusMessage reply = SystemBus.call(call, QDBus::Block, CallTimeoutMs);
  const bool answered = reply.type() == QDBusMessage::ReplyMessage && reply.signature() == QLatin1String("v");
  // No logind, or no session of this process: asked again every second, it would not
  // answer either (and a bus that starts logind on demand would wait each time).
  if (FirstLogindQuestion && !answered) AskLogind = false;
  FirstLogindQuestion = false;
  if (!answered) return false;
  const QVariant value = qvariant_cast<QDBusVariant>(reply.arguments().at(0)).variant();
  return value.metaType() == QMetaType::fromType<bool>() && value.toBool();
}
