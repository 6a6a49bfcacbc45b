#include <gtest/gtest.h>

#include "app/rules/SessionRules.h"

namespace {

TEST(WindowSystem, AWaylandSessionUsesXWaylandAndWithoutAnyDisplayNothingCanShowWindows) {
  struct {
    const char *platform, *wayland, *display, *session;
    EWindowSystem chosen;
  } const cases[] = {
      {"", "", ":0", "x11", EWindowSystem::AsStarted},    // a plain X11 session
      {"", "", "", "", EWindowSystem::NoDisplay},         // a console, ssh, cron
      {"", "", "", "wayland", EWindowSystem::NoDisplay},  // a Wayland login, nothing running
      {"", "", "", "x11", EWindowSystem::NoDisplay},
      {"", "wayland-0", ":0", "wayland", EWindowSystem::X11},  // GNOME, KDE with XWayland
      {"", "wayland-0", ":1", "", EWindowSystem::X11},  // a compositor without a session type
      {"", "", ":0", "wayland", EWindowSystem::X11},    // the session says Wayland
      {"", "wayland-0", "", "wayland", EWindowSystem::NoX11},  // no XWayland at all
      {"wayland", "wayland-0", ":0", "wayland",
       EWindowSystem::AsStarted},                           // the user's choice stands
      {"offscreen", "", "", "", EWindowSystem::AsStarted},  // chosen: no display needed
      {"xcb", "", "", "", EWindowSystem::AsStarted},        // chosen: Qt says what it lacks
  };
  for (const auto& c : cases)
    EXPECT_EQ(ChooseWindowSystem(c.platform, c.wayland, c.display, c.session), c.chosen)
        << c.platform << "|" << c.wayland << "|" << c.display << "|" << c.session;
}

}  // namespace
