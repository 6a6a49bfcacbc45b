#pragma once
// Notifications through the freedesktop.org notification service (org.freedesktop.Notifications
// at /org/freedesktop/Notifications): GNOME Shell, KDE Plasma, xfce4-notifyd, dunst, mako, ...
// - Notify goes with the application name "Horalog", the program's icon and its desktop
//   entry (QGuiApplication::desktopFileName()) as hints, the actions as key and label
//   pairs, the service's own display time, and the replaced id. Its answer comes later: the
//   program never waits for the service.
// - The body is sent as text: where the service reads markup (its capabilities say
//   "body-markup", asked once per service before its first notification), the characters
//   &, <, > and quotes are escaped.
// - ActionInvoked and NotificationClosed are taken only from the service's own bus name
//   and only for the ids this object was given; a closed id is forgotten. When the service
//   ends (or another takes its name), each of our notifications counts as closed.
#include <QDBusConnection>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "platform/Notifications.h"

class QDBusMessage;
class QDBusServiceWatcher;

class CFreedesktopNotifications final : public QObject, public INotifications {
  Q_OBJECT

 public:
  // On the given bus (the session bus in the program, a private one in tests).
  explicit CFreedesktopNotifications(const QDBusConnection& bus);
  ~CFreedesktopNotifications() override;

  // The service's name has an owner (NameHasOwner, at most CallTimeoutMs).
  bool ServiceRuns() override;
  void Notify(const CNotification& notification, std::function<void(uint32_t id)> sent) override;
  void Close(uint32_t id) override;
  std::string Name() const override;

  static constexpr int CallTimeoutMs = 200;

 private slots:
  void OnActionInvoked(const QDBusMessage& message);
  void OnClosed(const QDBusMessage& message);

 private:
  // Asks the service's capabilities (once per owner of its name), to know whether it reads
  // markup in the body; the notifications sent meanwhile wait for the answer.
  void AskCapabilities();
  // Sends Notify; Markup is known.
  void Send(const CNotification& notification, std::function<void(uint32_t id)> sent);

  QDBusConnection Bus;
  QDBusServiceWatcher* Watcher = nullptr;
  QSet<uint32_t> Ours;         // the ids the service gave our notifications, until closed
  std::optional<bool> Markup;  // the service reads markup in the body; none: not known yet
  bool AskingCapabilities = false;
  std::vector<std::function<void()>> WaitingForCapabilities;
};
