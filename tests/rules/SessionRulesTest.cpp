#include <gtest/gtest.h>

#include "app/rules/SessionRules.h"

namespace {

TEST(WindowSystem, AWaylandSessionUsesXWaylandAndWithoutAnyDisplayNothingCanShowWindows) {
  struct {
    const char *forced, *platform, *wayland, *display, *session;
    EWindowSystem chosen;
  } const cases[] = {
      {"", "", "", ":0", "x11", EWindowSystem::AsStarted},    // a plain X11 session
      {"", "", "", "", "", EWindowSystem::NoDisplay},         // a console, ssh, cron
      {"", "", "", "", "wayland", EWindowSystem::NoDisplay},  // a Wayland login, nothing running
      {"", "", "", "", "x11", EWindowSystem::NoDisplay},
      {"", "", "wayland-0", ":0", "wayland", EWindowSystem::X11},  // GNOME, KDE with XWayland
      {"", "", "wayland-0", ":1", "", EWindowSystem::X11},  // a compositor without a session type
      {"", "", "", ":0", "wayland", EWindowSystem::X11},    // the session says Wayland
      {"", "", "wayland-0", "", "wayland", EWindowSystem::NoX11},  // no XWayland at all
      // Wayland asked for every Qt program, as Sway and Hyprland users do: XWayland all the same
      {"", "wayland", "wayland-1", ":0", "wayland", EWindowSystem::X11},
      {"", "wayland;xcb", "wayland-1", ":0", "", EWindowSystem::X11},
      {"", "xcb;wayland", "wayland-1", ":0", "", EWindowSystem::X11},
      {"", "wayland-egl", "wayland-1", ":0", "wayland", EWindowSystem::X11},
      {"", "wayland:nohidpi", "", ":0", "", EWindowSystem::X11},  // with the plugin's options
      {"", "wayland", "wayland-1", "", "wayland", EWindowSystem::NoX11},
      {"", "wayland;xcb", "wayland-1", "", "", EWindowSystem::NoX11},
      {"", "wayland", "", "", "", EWindowSystem::NoDisplay},
      // any other platform the user chose stands
      {"", "offscreen", "", "", "", EWindowSystem::AsStarted},  // no display needed
      {"", "xcb", "", "", "", EWindowSystem::AsStarted},        // Qt says what it lacks
      {"", "xcb", "wayland-0", ":0", "wayland", EWindowSystem::AsStarted},
      {"", "vnc:size=800x600", "wayland-0", "", "wayland", EWindowSystem::AsStarted},
      {"", "eglfs", "", "", "", EWindowSystem::AsStarted},  // not a Wayland name at its start
      // the program's own choice stands above everything
      {"wayland", "", "wayland-0", ":0", "wayland", EWindowSystem::Forced},
      {"xcb", "wayland", "wayland-0", "", "wayland", EWindowSystem::Forced},
      {"offscreen", "", "", "", "", EWindowSystem::Forced},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ChooseWindowSystem({.ForcedPlatform = c.forced,
                                  .QtPlatform = c.platform,
                                  .WaylandDisplay = c.wayland,
                                  .Display = c.display,
                                  .SessionType = c.session}),
              c.chosen)
        << c.forced << "|" << c.platform << "|" << c.wayland << "|" << c.display << "|"
        << c.session;
}

TEST(WindowSystem, AWindowOnTheUsersWaylandFallsBackToTheXServerWhenOneIsThere) {
  struct {
    const char *platform, *display, *used;
  } const cases[] = {
      {"wayland", ":0", "wayland;xcb"},
      {"wayland-egl", ":0", "wayland-egl;xcb"},
      {"wayland:nohidpi", ":0", "wayland:nohidpi;xcb"},
      {"wayland;xcb", ":0", "wayland;xcb"},  // Qt falls back already
      {"xcb;wayland", ":0", "xcb;wayland"},
      {"wayland;xcb:no_shm", ":0", "wayland;xcb:no_shm"},
      {"wayland", "", "wayland"},  // no X server to fall back to
      {"xcb", ":0", "xcb"},        // not Wayland: as it is
      {"offscreen", ":0", "offscreen"},
      {"", ":0", ""},  // none: Qt's own choice
  };
  for (const auto& c : cases)
    EXPECT_EQ(WithX11Fallback(c.platform, c.display), c.used) << c.platform << "|" << c.display;
}

}  // namespace
