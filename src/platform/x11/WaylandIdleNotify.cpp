// User activity from the compositor's idle notifications (ext-idle-notify-v1, else KDE's
// org_kde_kwin_idle), over the program's own Wayland connection.
#include "platform/WaylandIdleNotify.h"

#include <poll.h>
#include <wayland-client.h>

#include <QSocketNotifier>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "ext-idle-notify-v1-client-protocol.h"
#include "kde-idle-client-protocol.h"
#include "platform/clock/SystemClock.h"

namespace {

// The longest the start waits for the compositor to list its globals.
constexpr std::chrono::milliseconds StartTimeout{2000};

class CWaylandIdleNotify final : public IUserActivity {
 public:
  explicit CWaylandIdleNotify(uint32_t timeoutMs) : TimeoutMs(timeoutMs) {}

  ~CWaylandIdleNotify() override {
    delete Notifier;
    if (Notification) ext_idle_notification_v1_destroy(Notification);
    if (IdleNotifier) ext_idle_notifier_v1_destroy(IdleNotifier);
    if (KdeTimeout) org_kde_kwin_idle_timeout_release(KdeTimeout);
    if (KdeIdle) org_kde_kwin_idle_destroy(KdeIdle);
    if (Seat) wl_seat_destroy(Seat);
    if (Registry) wl_registry_destroy(Registry);
    if (Display) {
      wl_display_flush(Display);
      wl_display_disconnect(Display);
    }
  }

  std::string Name() const override {
    return KdeTimeout
               ? QT_TRANSLATE_NOOP("UserActivity", "Wayland idle notification (org_kde_kwin_idle)")
               : QT_TRANSLATE_NOOP("UserActivity",
                                   "Wayland idle notification (ext-idle-notify-v1)");
  }

  // Connects, finds the seat and a notifier, and asks for the notification: of
  // ext-idle-notify-v1 when the compositor offers it, else of org_kde_kwin_idle. False when
  // any of it fails.
  bool Start() {
    Display = wl_display_connect(nullptr);
    if (!Display) return false;
    Registry = wl_display_get_registry(Display);
    if (!Registry) return false;
    wl_registry_add_listener(Registry, &RegistryListener, this);
    if (!WaitForCompositor()) return false;
    if (!Seat) return false;
    if (ExtNotifierGlobal) {
      IdleNotifier = static_cast<ext_idle_notifier_v1*>(
          wl_registry_bind(Registry, *ExtNotifierGlobal, &ext_idle_notifier_v1_interface, 1));
      if (!IdleNotifier) return false;
      Notification = ext_idle_notifier_v1_get_idle_notification(IdleNotifier, TimeoutMs, Seat);
      if (!Notification) return false;
      ext_idle_notification_v1_add_listener(Notification, &NotificationListener, this);
    } else if (KdeIdleGlobal) {
      KdeIdle = static_cast<org_kde_kwin_idle*>(
          wl_registry_bind(Registry, *KdeIdleGlobal, &org_kde_kwin_idle_interface, 1));
      if (!KdeIdle) return false;
      KdeTimeout = org_kde_kwin_idle_get_idle_timeout(KdeIdle, Seat, TimeoutMs);
      if (!KdeTimeout) return false;
      org_kde_kwin_idle_timeout_add_listener(KdeTimeout, &KdeTimeoutListener, this);
    } else {
      return false;
    }
    if (wl_display_flush(Display) < 0 && errno != EAGAIN) return false;
    // The events are taken in as they come, so that the tick of `idled` is the tick of
    // its arrival and not of the next Read().
    Notifier = new QSocketNotifier(wl_display_get_fd(Display), QSocketNotifier::Read);
    QObject::connect(Notifier, &QSocketNotifier::activated, [this] { TakeEvents(); });
    return true;
  }

  CUserActivity Read() override {
    CUserActivity activity;
    if (!TakeEvents()) return activity;
    activity.LastInputTick = Idle ? IdledTick - TimeoutMs : SystemTickCount();
    return activity;
  }

 private:
  // Sends what waits, reads what the compositor has sent and handles it, waiting for it at
  // most waitMs (0: not at all). False once the connection is broken; the socket is then
  // no longer watched (it would stay readable for ever).
  bool Pump(int waitMs) {
    if (Broken()) return false;
    while (wl_display_prepare_read(Display) != 0) {
      if (wl_display_dispatch_pending(Display) < 0) return Lose();
    }
    if (wl_display_flush(Display) < 0 && errno != EAGAIN) {
      wl_display_cancel_read(Display);
      return Lose();
    }
    pollfd socket{wl_display_get_fd(Display), POLLIN, 0};
    if (poll(&socket, 1, waitMs) > 0) {
      if (wl_display_read_events(Display) < 0) return Lose();
    } else {
      wl_display_cancel_read(Display);
    }
    if (wl_display_dispatch_pending(Display) < 0) return Lose();
    return !Broken();
  }

  bool TakeEvents() { return Pump(0); }

  bool Broken() {
    if (wl_display_get_error(Display) == 0) return false;
    Lose();
    return true;
  }

  bool Lose() {
    if (Notifier) Notifier->setEnabled(false);
    return false;
  }

  // A round trip with a time limit: the registry's globals have all come when the
  // compositor answers the sync.
  bool WaitForCompositor() {
    bool answered = false;
    wl_callback* sync = wl_display_sync(Display);
    if (!sync) return false;
    static const wl_callback_listener syncListener = {
        [](void* data, wl_callback*, uint32_t) { *static_cast<bool*>(data) = true; }};
    wl_callback_add_listener(sync, &syncListener, &answered);
    const auto deadline = std::chrono::steady_clock::now() + StartTimeout;
    while (!answered) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0 || !Pump(static_cast<int>(left.count()))) break;
    }
    wl_callback_destroy(sync);
    return answered;
  }

  static void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface,
                       uint32_t) {
    auto* self = static_cast<CWaylandIdleNotify*>(data);
    // The notifiers are bound once all globals are known: only the one used.
    if (!self->Seat && std::strcmp(interface, wl_seat_interface.name) == 0) {
      self->Seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    } else if (!self->ExtNotifierGlobal &&
               std::strcmp(interface, ext_idle_notifier_v1_interface.name) == 0) {
      self->ExtNotifierGlobal = name;
    } else if (!self->KdeIdleGlobal &&
               std::strcmp(interface, org_kde_kwin_idle_interface.name) == 0) {
      self->KdeIdleGlobal = name;
    }
  }
  static void OnGlobalRemove(void*, wl_registry*, uint32_t) {}

  // Both protocols say `idled` (org_kde_kwin_idle: `idle`) once the timeout has passed
  // without input, and `resumed` at the next input.
  template <typename TNotification>
  static void OnIdled(void* data, TNotification*) {
    auto* self = static_cast<CWaylandIdleNotify*>(data);
    self->Idle = true;
    self->IdledTick = SystemTickCount();
  }
  template <typename TNotification>
  static void OnResumed(void* data, TNotification*) {
    static_cast<CWaylandIdleNotify*>(data)->Idle = false;
  }

  static constexpr wl_registry_listener RegistryListener = {OnGlobal, OnGlobalRemove};
  static constexpr ext_idle_notification_v1_listener NotificationListener = {
      OnIdled<ext_idle_notification_v1>, OnResumed<ext_idle_notification_v1>};
  static constexpr org_kde_kwin_idle_timeout_listener KdeTimeoutListener = {
      OnIdled<org_kde_kwin_idle_timeout>, OnResumed<org_kde_kwin_idle_timeout>};

  const uint32_t TimeoutMs;
  wl_display* Display = nullptr;
  wl_registry* Registry = nullptr;
  wl_seat* Seat = nullptr;
  std::optional<uint32_t> ExtNotifierGlobal;  // the registry's names of the notifiers offered
  std::optional<uint32_t> KdeIdleGlobal;
  // One of the two protocols is in use.
  ext_idle_notifier_v1* IdleNotifier = nullptr;
  ext_idle_notification_v1* Notification = nullptr;
  org_kde_kwin_idle* KdeIdle = nullptr;
  org_kde_kwin_idle_timeout* KdeTimeout = nullptr;
  QSocketNotifier* Notifier = nullptr;
  bool Idle = false;
  uint32_t IdledTick = 0;
};

}  // namespace

std::unique_ptr<IUserActivity> CreateWaylandIdleNotify(uint32_t timeoutMs) {
  // wl_display_connect would fall back to "wayland-0" without it.
  const char* session = std::getenv("WAYLAND_DISPLAY");
  if (!session || !*session) return nullptr;
  auto source = std::make_unique<CWaylandIdleNotify>(timeoutMs);
  if (!source->Start()) return nullptr;
  return source;
}
