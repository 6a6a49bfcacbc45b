/*
 * Keeps three flags, two from the screen saver services on the session bus and one from logind's
 * LockedHint, and Active just ORs them. The constructor subscribes to ActiveChanged by service
 * name, watches the owner of both names, then asks GetActive once. An owner change asks again or
 * clears that service's flag. On the system bus it finds this process's session id, builds the
 * session's object path with LogindPathLabel, subscribes to its PropertiesChanged and reads
 * LockedHint. Every query goes through AskWithoutStarting with CallTimeoutMs as its limit, and any
 * answer that is not a plain reply of the expected type counts as false.
 */
#include "platform/x11/ScreenLockState.h"

#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

#include "platform/x11/DBusQuery.h"

namespace {

const QString FreedesktopService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString FreedesktopPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString GnomeService = QStringLiteral("org.gnome.ScreenSaver");
const QString GnomePath = QStringLiteral("/org/gnome/ScreenSaver");
const QString LogindSession = QStringLiteral("org.freedesktop.login1.Session");

}  // namespace

CScreenLockState::CScreenLockState()
    : SessionBus(QDBusConnection::sessionBus()), SystemBus(QDBusConnection::systemBus()) {
  if (SessionBus.isConnected()) {
    // The services are followed by name: the signals of a service that starts later come
    // too, and the watcher tells when one comes or goes.
    SessionBus.connect(FreedesktopService, FreedesktopPath, FreedesktopService,
                       QStringLiteral("ActiveChanged"), this,
                       SLOT(OnFreedesktopActiveChanged(bool)));
    SessionBus.connect(GnomeService, GnomePath, GnomeService, QStringLiteral("ActiveChanged"), this,
                       SLOT(OnGnomeActiveChanged(bool)));
    Watcher = new QDBusServiceWatcher(this);
    Watcher->setConnection(SessionBus);
    Watcher->setWatchMode(QDBusServiceWatcher::WatchForOwnerChange);
    Watcher->setWatchedServices({FreedesktopService, GnomeService});
    connect(Watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            &CScreenLockState::OnOwnerChanged);
    // Asked only after subscribing, so an ActiveChanged sent after this answer still reaches the
    // slot and overwrites it.
    FreedesktopActive = AskActive(FreedesktopService, FreedesktopPath);
    GnomeActive = AskActive(GnomeService, GnomePath);
  }
  if (SystemBus.isConnected()) FollowLogindSession();
}

bool CScreenLockState::Active() const { return FreedesktopActive || GnomeActive || Locked; }

void CScreenLockState::OnFreedesktopActiveChanged(bool active) { FreedesktopActive = active; }

void CScreenLockState::OnGnomeActiveChanged(bool active) { GnomeActive = active; }

// An empty new owner means the service left, so its flag drops without a call. A new owner is
// asked, because it may start out already active.
void CScreenLockState::OnOwnerChanged(const QString& service, const QString&,
                                      const QString& newOwner) {
  // A service that ends while active would otherwise pause the measurement for good.
  if (service == FreedesktopService)
    FreedesktopActive = !newOwner.isEmpty() && AskActive(FreedesktopService, FreedesktopPath);
  else if (service == GnomeService)
    GnomeActive = !newOwner.isEmpty() && AskActive(GnomeService, GnomePath);
}

bool CScreenLockState::AskActive(const QString& service, const QString& path) {
  const QDBusMessage call =
      QDBusMessage::createMethodCall(service, path, service, QStringLiteral("GetActive"));
  const QDBusMessage reply = AskWithoutStarting(SessionBus, call, CallTimeoutMs);
  // Only a reply whose signature is exactly "b" is read, so at(0) always exists here. An error
  // reply, a timeout or another type gives false.
  return reply.type() == QDBusMessage::ReplyMessage && reply.signature() == QLatin1String("b") &&
         reply.arguments().at(0).toBool();
}

bool CScreenLockState::AskLockedHint() {
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.login1"), SessionPath,
      QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
  call << LogindSession << QStringLiteral("LockedHint");
  const QDBusMessage reply = AskWithoutStarting(SystemBus, call, CallTimeoutMs);
  // Properties.Get wraps its value in a variant, so the signature must be "v" before it is
  // unwrapped.
  if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("v"))
    return false;
  const QVariant value = qvariant_cast<QDBusVariant>(reply.arguments().at(0)).variant();
  // LockedHint counts only when the variant holds a bool. Any other type gives false rather than
  // being converted.
  return value.metaType() == QMetaType::fromType<bool>() && value.toBool();
}

void CScreenLockState::FollowLogindSession() {
  // session/auto names this process's session in calls; its signals come from the session's
  // own object, whose path holds the session's id, escaped as logind does.
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.login1"),
      QStringLiteral("/org/freedesktop/login1/session/auto"),
      QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
  call << LogindSession << QStringLiteral("Id");
  const QDBusMessage reply = AskWithoutStarting(SystemBus, call, CallTimeoutMs);
  // With no reply or an empty id, SessionPath stays empty, nothing is subscribed and Locked stays
  // false.
  if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("v")) return;
  const QString id = qvariant_cast<QDBusVariant>(reply.arguments().at(0)).variant().toString();
  if (id.isEmpty()) return;
  SessionPath = QStringLiteral("/org/freedesktop/login1/session/") + LogindPathLabel(id);
  SystemBus.connect(QStringLiteral("org.freedesktop.login1"), SessionPath,
                    QStringLiteral("org.freedesktop.DBus.Properties"),
                    QStringLiteral("PropertiesChanged"), this,
                    SLOT(OnSessionPropertiesChanged(QString, QVariantMap, QStringList)));
  // Read after subscribing, for the same reason as the screen saver services.
  Locked = AskLockedHint();
}

void CScreenLockState::OnSessionPropertiesChanged(const QString& interface,
                                                  const QVariantMap& changed,
                                                  const QStringList& invalidated) {
  // The session object reports changes of other interfaces on the same signal as well.
  if (interface != LogindSession) return;
  const auto hint = changed.find(QStringLiteral("LockedHint"));
  // A changed value comes with the signal and is taken as it is. An invalidated one comes without
  // a value, so it is asked again.
  if (hint != changed.end())
    Locked = hint->toBool();
  else if (invalidated.contains(QStringLiteral("LockedHint")))
    Locked = AskLockedHint();
}

QString LogindPathLabel(const QString& id) {
  // Letters and digits stay, except a digit at the start; every other byte is _ and two
  // hex digits.
  const QByteArray bytes = id.toUtf8();
  QString label;
  // Works on the bytes of the UTF-8 form, so a character beyond ASCII gives one _xx for each of
  // its bytes. For example, "c2" stays "c2", "2" becomes "_32" and "a-b" becomes "a_2db".
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const char c = bytes.at(i);
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool digit = c >= '0' && c <= '9';
    if (letter || (digit && i > 0))
      label += QLatin1Char(c);
    else
      label += QStringLiteral("_%1").arg(static_cast<uint8_t>(c), 2, 16, QLatin1Char('0'));
  }
  // An empty id gives "_", so the label is never empty.
  return label.isEmpty() ? QStringLiteral("_") : label;
}
