#pragma once
// Idle time from the freedesktop.org screen saver service on the session bus
// (org.freedesktop.ScreenSaver, GetSessionIdleTime), as KDE Plasma offers it. Asked once per
// reading.
//
// The unit is not written down anywhere: KDE's service answers in milliseconds, older
// screen savers (gnome-screensaver, xfce4-screensaver) in seconds, and some only count from
// the moment they consider the session idle. This source takes milliseconds; it comes after
// GNOME's idle monitor in the choice, so that it serves KDE, where it is right. A service
// that answers with an error (KDE's on Wayland may refuse the call) does not count as an
// answer.
#include <QDBusConnection>
#include <QString>

#include "platform/UserActivity.h"

class CScreenSaverIdleTime final : public IUserActivity {
 public:
  CScreenSaverIdleTime();
  // LastInputTick from GetSessionIdleTime; nothing when the call fails or takes longer
  // than CallTimeoutMs. Until a call has answered both object paths in use are tried
  // (/org/freedesktop/ScreenSaver, then /ScreenSaver); then the one that answered only.
  // ScreenSaverRunning stays false: the screen saver's state comes from elsewhere.
  CUserActivity Read() override;
  std::string Name() const override {
    return QT_TRANSLATE_NOOP("UserActivity", "Screen saver service (org.freedesktop.ScreenSaver)");
  }

  static constexpr int CallTimeoutMs = 200;

 private:
  std::optional<uint32_t> IdleMs(const QString& path);

  QDBusConnection Bus;
  QString AnsweringPath;  // empty until a path has answered
};
