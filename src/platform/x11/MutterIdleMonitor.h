#pragma once
// Idle time from GNOME's compositor: org.gnome.Mutter.IdleMonitor on the session bus, which
// sees all input, in a Wayland session as in an X11 one. Asked once per reading.
#include <QDBusConnection>

#include "platform/UserActivity.h"

class CMutterIdleMonitor final : public IUserActivity {
 public:
  CMutterIdleMonitor();
  // LastInputTick from GetIdletime (milliseconds); nothing when the call fails or takes
  // longer than CallTimeoutMs (no session bus, no Mutter, Mutter gone or stuck).
  // ScreenSaverRunning stays false: the lock state comes from elsewhere.
  CUserActivity Read() override;
  std::string Name() const override {
    return QT_TRANSLATE_NOOP("UserActivity", "GNOME (Mutter idle monitor)");
  }

  static constexpr int CallTimeoutMs = 200;

 private:
  QDBusConnection Bus;
};
