#pragma once
// What the state timer asks the system once a second: when the user last gave input, and
// whether a screen saver runs or the screen is locked.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// The sources' names are English, marked for translation in the context "UserActivity".
#include "model/Wording.h"

struct CUserActivity {
  // The tick of the last keyboard or pointer input, on the scale of CSystemClock::TickCount,
  // so that TickCount() - LastInputTick is the idle time in milliseconds (unsigned, safe
  // across the wrap). Nothing when the system cannot tell (no source of idle time, or the
  // source stopped answering): the program then never counts the user as idle.
  std::optional<uint32_t> LastInputTick;
  // Whether a screen saver is running or the screen is locked; false when the system
  // cannot tell.
  bool ScreenSaverRunning = false;
};

// The source of the readings; the program reads it through this interface, so that tests
// can play the user.
class IUserActivity {
 public:
  virtual ~IUserActivity() = default;
  // The present reading. Cheap enough to call every second.
  virtual CUserActivity Read() = 0;
  // Where the idle time comes from, for the user (the options window shows it): a short
  // name such as "GNOME (Mutter idle monitor)" or "X11 screen saver extension", fixed for
  // the object's life, in English: the program shows QCoreApplication::translate(
  // "UserActivity", Name()). "none" when nothing tells the idle time: then LastInputTick is
  // always nothing.
  virtual std::string Name() const = 0;
};

// The user activity of this system. Create it after the application object
// (QGuiApplication). On Linux the idle time comes from the first source that answers at
// the start, in this order: the Wayland compositor's idle notifications (ext-idle-notify-v1,
// else org_kde_kwin_idle, see WaylandIdleNotify.h), GNOME's idle monitor
// (org.gnome.Mutter.IdleMonitor on the session bus), the freedesktop.org screen saver
// service (GetSessionIdleTime), and the X server's MIT-SCREEN-SAVER extension in an X11
// session; the screen saver and lock state comes from the X server (when it is the source)
// and the screen saver services and logind's LockedHint. None of the services asked is
// started for the asking (D-Bus activation): one that does not run tells nothing.
std::unique_ptr<IUserActivity> CreateUserActivity();
