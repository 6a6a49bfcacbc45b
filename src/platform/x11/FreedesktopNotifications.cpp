/*
 * Sends desktop notifications over the given D-Bus connection and tracks the ones the service
 * accepted. Notify holds each notification until the service's answer on body markup is known,
 * then Send posts the Notify call without waiting. The ids the service answers go into Ours, which
 * filters the service's signals and Close requests. Markup, Ours and the queue of waiting sends
 * are shared across these paths, and an owner change of the service name resets the first two.
 */
#include "platform/x11/FreedesktopNotifications.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QGuiApplication>
#include <QStringList>
#include <QVariantMap>
#include <utility>

#include "platform/x11/DBusQuery.h"

namespace {

// The same name serves as bus name and interface name in every call and signal subscription below.
const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");

// Plain text for a body that the service reads as markup.
QString Escaped(const QString& text) { return text.toHtmlEscaped(); }

}  // namespace

CFreedesktopNotifications::CFreedesktopNotifications(const QDBusConnection& bus) : Bus(bus) {
  // Without a connection no signal is subscribed and Watcher stays null; Notify then answers 0 and
  // ServiceRuns answers false.
  if (!Bus.isConnected()) return;
  // Bound to the service's name: the bus passes on only what its owner sends.
  Bus.connect(Service, Path, Service, QStringLiteral("ActionInvoked"), this,
              SLOT(OnActionInvoked(QDBusMessage)));
  Bus.connect(Service, Path, Service, QStringLiteral("NotificationClosed"), this,
              SLOT(OnClosed(QDBusMessage)));
  // Another service (a restart, another desktop's daemon) knows none of our ids and may
  // read markup or not.
  Watcher = new QDBusServiceWatcher(Service, Bus, QDBusServiceWatcher::WatchForOwnerChange, this);
  // This fires on any owner change: the name appearing, vanishing or passing to another process.
  // std::exchange empties Ours before any Closed runs, so a Close issued from that callback finds
  // no id and does nothing.
  connect(Watcher, &QDBusServiceWatcher::serviceOwnerChanged, this, [this] {
    Markup.reset();
    // Its notifications went with it.
    for (const uint32_t id : std::exchange(Ours, {}))
      if (Closed) Closed(id);
  });
}

// Watcher was created with this as parent, so QObject deletes it along with this object.
CFreedesktopNotifications::~CFreedesktopNotifications() = default;

bool CFreedesktopNotifications::ServiceRuns() {
  if (!Bus.isConnected()) return false;
  QDBusMessage ask = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
  ask << Service;
  // An error or a timeout gives a non-reply message, which counts as not running.
  const QDBusMessage answer = AskWithoutStarting(Bus, ask, CallTimeoutMs);
  const bool runs =
      answer.type() == QDBusMessage::ReplyMessage && answer.arguments().value(0).toBool();
  // The capabilities are fetched early so that the first Notify need not queue; AskCapabilities
  // skips if a request is already out.
  if (runs && !Markup) AskCapabilities();
  return runs;
}

void CFreedesktopNotifications::AskCapabilities() {
  // Several Notify calls made before the answer arrives each queue a send but share this single
  // GetCapabilities request.
  if (AskingCapabilities) return;
  AskingCapabilities = true;
  QDBusMessage call =
      QDBusMessage::createMethodCall(Service, Path, Service, QStringLiteral("GetCapabilities"));
  call.setAutoStartService(false);
  auto* watcher = new QDBusPendingCallWatcher(Bus.asyncCall(call, CallTimeoutMs), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
    watcher->deleteLater();
    AskingCapabilities = false;
    const QDBusPendingReply<QStringList> reply = *watcher;
    // A service that does not tell counts as reading markup, as most do.
    Markup = reply.isError() || reply.value().contains(QStringLiteral("body-markup"));
    // The queue is emptied before the sends run, and since Markup is now set, each queued send
    // reaches Send directly.
    for (const std::function<void()>& send : std::exchange(WaitingForCapabilities, {})) send();
  });
}

void CFreedesktopNotifications::Notify(const CNotification& notification,
                                       std::function<void(uint32_t id)> sent) {
  // Failure is reported as id 0, the same value Send reports for an error reply, so callers have
  // one sign of failure.
  const auto fail = [&sent] {
    if (sent) sent(0);
  };
  if (!Bus.isConnected()) return fail();
  // Markup is empty before the first answer and again after an owner change. The closure captures
  // the notification by copy because the caller's reference may not outlive the wait.
  if (!Markup) {
    WaitingForCapabilities.push_back([this, notification, sent = std::move(sent)]() mutable {
      Send(notification, std::move(sent));
    });
    AskCapabilities();
    return;
  }
  Send(notification, std::move(sent));
}

void CFreedesktopNotifications::Send(const CNotification& notification,
                                     std::function<void(uint32_t id)> sent) {
  QStringList actions;
  for (const CNotificationAction& action : notification.Actions)
    actions << QString::fromStdString(action.Key) << QString::fromStdString(action.Label);
  QVariantMap hints;
  // 0 low, 1 normal, 2 critical: critical ones stay until the user closes them.
  hints.insert(QStringLiteral("urgency"), QVariant::fromValue<uchar>(1));
  const QString desktopEntry = QGuiApplication::desktopFileName();
  if (!desktopEntry.isEmpty()) hints.insert(QStringLiteral("desktop-entry"), desktopEntry);
  const QString body = QString::fromStdString(notification.Body);
  const bool markup = Markup.value_or(true);

  QDBusMessage call =
      QDBusMessage::createMethodCall(Service, Path, Service, QStringLiteral("Notify"));
  // Notify takes these arguments in this order: app name, replaced id (0 for a new notification),
  // icon name, summary, body, actions as a flat key, label list, hints, and an expiry of -1 for
  // the service's own default.
  call << QStringLiteral("Horalog") << static_cast<uint>(notification.Replaces)
       << (notification.Warning ? QStringLiteral("dialog-warning") : QStringLiteral("horalog"))
       << QString::fromStdString(notification.Summary) << (markup ? Escaped(body) : body) << actions
       << hints << -1;
  call.setAutoStartService(false);
  auto* watcher = new QDBusPendingCallWatcher(Bus.asyncCall(call, NotifyTimeoutMs), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, watcher, sent = std::move(sent)] {
    watcher->deleteLater();
    const QDBusPendingReply<uint> reply = *watcher;
    // Both an error reply and a service answering 0 yield 0, which is never added to Ours.
    const uint32_t id = reply.isError() ? 0 : reply.value();
    if (id != 0) Ours.insert(id);
    if (sent) sent(id);
  });
}

void CFreedesktopNotifications::Close(uint32_t id) {
  // Ids this object was not given are ignored, and so is a lost bus. The id leaves Ours only in
  // OnClosed, when the service confirms the close.
  if (!Ours.contains(id) || !Bus.isConnected()) return;
  QDBusMessage call =
      QDBusMessage::createMethodCall(Service, Path, Service, QStringLiteral("CloseNotification"));
  call << static_cast<uint>(id);
  call.setAutoStartService(false);
  Bus.send(call);  // NotificationClosed follows
}

std::string CFreedesktopNotifications::Name() const {
  return "freedesktop.org notification service";
}

void CFreedesktopNotifications::OnActionInvoked(const QDBusMessage& message) {
  const QList<QVariant> arguments = message.arguments();
  // The signal carries the id and the action key from Send's list; a message with fewer arguments
  // is dropped.
  if (arguments.size() < 2) return;
  const uint32_t id = arguments[0].toUInt();
  if (!Ours.contains(id) || !ActionInvoked) return;
  ActionInvoked(id, arguments[1].toString().toStdString());
}

void CFreedesktopNotifications::OnClosed(const QDBusMessage& message) {
  const uint32_t id = message.arguments().value(0).toUInt();
  // remove fails for foreign ids and for ids already closed, so Closed fires at most once per id.
  if (!Ours.remove(id)) return;
  if (Closed) Closed(id);
}

std::unique_ptr<INotifications> CreateNotifications() {
  return std::make_unique<CFreedesktopNotifications>(QDBusConnection::sessionBus());
}
