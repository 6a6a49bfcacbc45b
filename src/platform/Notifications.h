#pragma once
// Desktop notifications: the desktop's own notification service, which shows them (and keeps
// them in its list) whether or not a tray shows the program's icon, with buttons for the
// actions they offer.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// One action a notification offers: Key comes back in ActionInvoked; Label is the button's
// text. The key "default" is a click on the notification itself and gets no button.
struct CNotificationAction {
  std::string Key;
  std::string Label;
  bool operator==(const CNotificationAction&) const = default;
};

struct CNotification {
  std::string Summary;   // UTF-8, plain text
  std::string Body;      // UTF-8, plain text (markup characters are shown as typed)
  bool Warning = false;  // a problem the user should see: the warning icon
  std::vector<CNotificationAction> Actions;
  // The id of a notification of ours that this one takes the place of (on the screen and
  // in the desktop's list); 0: a new one.
  uint32_t Replaces = 0;
};

class INotifications {
 public:
  virtual ~INotifications() = default;

  // Whether the desktop's notification service runs now. Asking never starts one (a service
  // the bus could only start on demand counts as none).
  virtual bool ServiceRuns() = 0;
  // Sends the notification. `sent` is called on the user-interface thread with the id the
  // service gave it (once it answers, after Notify has returned), or with 0 when the service
  // refused the notification, failed or did not answer within NotifyTimeoutMs, or there is
  // no service (then at once): nothing was shown, as far as the program can tell.
  virtual void Notify(const CNotification& notification, std::function<void(uint32_t id)> sent) = 0;
  // Takes a notification of ours down; nothing when it is gone.
  virtual void Close(uint32_t id) = 0;
  // The kind of service this system asks ("none" where there is none to ask), whether or
  // not one runs now.
  virtual std::string Name() const = 0;

  static constexpr int NotifyTimeoutMs = 5000;

  // Called on the user-interface thread when the user chose an action (its key) of a
  // notification of ours, the ones sent through this object. The service may keep the
  // notification up (then it can be chosen again) or close it.
  std::function<void(uint32_t id, const std::string& action)> ActionInvoked;
  // Called on the user-interface thread when a notification of ours is gone: expired,
  // dismissed by the user, or taken down through Close. Its id is not ours any more.
  std::function<void(uint32_t id)> Closed;
};

// The notifications of this session: on Linux the freedesktop.org notification service
// (org.freedesktop.Notifications on the session bus); none on Windows, where the tray icon's
// balloons are the system's notifications. Create it after the application object.
std::unique_ptr<INotifications> CreateNotifications();
