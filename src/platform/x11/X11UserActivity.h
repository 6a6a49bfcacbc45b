#pragma once
// Idle time and screen-saver state from the X server's MIT-SCREEN-SAVER extension. Only
// right in an X11 session: under Wayland, XWayland sees the input to X11 windows only.
#include "platform/UserActivity.h"

class CX11UserActivity final : public IUserActivity {
 public:
  // Nothing while there is no X display (no QGuiApplication, another Qt platform) or the
  // server lacks the extension.
  CUserActivity Read() override;
  std::string Name() const override {
    return QT_TRANSLATE_NOOP("UserActivity", "X11 screen saver extension");
  }
};

// Whether this process runs in a Wayland session: WAYLAND_DISPLAY is set, or logind's
// session type says wayland.
bool InWaylandSession();
