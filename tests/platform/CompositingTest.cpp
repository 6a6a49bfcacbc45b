// Whether a compositing manager runs: the owner of the screen's _NET_WM_CM_S selection on
// the X server, and the Wayland session, whose compositor draws the XWayland windows.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QThread>
#include <X11/Xlib.h>

#include "platform/Compositing.h"

namespace {

// Sets an environment variable (unset for null) while it lives, then restores it.
class CEnvironmentSetting {
 public:
  CEnvironmentSetting(const char* name, const char* value)
      : Name(name), Had(qEnvironmentVariableIsSet(name)), Before(qgetenv(name)) {
    if (value)
      qputenv(name, value);
    else
      qunsetenv(name);
  }
  ~CEnvironmentSetting() {
    if (Had)
      qputenv(Name, Before);
    else
      qunsetenv(Name);
  }

 private:
  const char* Name;
  bool Had;
  QByteArray Before;
};

TEST(CompositingTest, FollowsTheSelectionOwnerAndTheWaylandSession) {
  struct CCase {
    const char* What;
    bool Owner;  // a client owns _NET_WM_CM_S0
    const char* WaylandDisplay;
    const char* SessionType;
    bool Running;
  };
  const CCase cases[] = {
      {"plain X11", false, nullptr, "x11", false},
      {"X11 with a compositing manager", true, nullptr, "x11", true},
      {"XWayland of a compositor that owns no selection", false, "wayland-1", nullptr, true},
      {"a Wayland session told by its type alone", false, nullptr, "wayland", true},
      {"an empty Wayland display is none", false, "", "tty", false},
  };
  for (const CCase& c : cases) {
    CEnvironmentSetting wayland("WAYLAND_DISPLAY", c.WaylandDisplay);
    CEnvironmentSetting session("XDG_SESSION_TYPE", c.SessionType);
    Display* owner = c.Owner ? XOpenDisplay(nullptr) : nullptr;
    if (c.Owner) {
      ASSERT_NE(owner, nullptr);
      const Window window =
          XCreateSimpleWindow(owner, DefaultRootWindow(owner), 0, 0, 1, 1, 0, 0, 0);
      XSetSelectionOwner(owner, XInternAtom(owner, "_NET_WM_CM_S0", False), window, CurrentTime);
      XSync(owner, False);
    }
    EXPECT_EQ(CompositorRunning(), c.Running) << c.What;
    // The selection goes with its owner's connection, and the answer with it, once the
    // server has seen the connection close.
    if (owner) {
      XCloseDisplay(owner);
      QElapsedTimer waited;
      waited.start();
      while (CompositorRunning() && waited.elapsed() < 5000) QThread::msleep(20);
      EXPECT_FALSE(CompositorRunning()) << c.What << ", after the owner went";
    }
  }
}

}  // namespace
