#pragma once
// Which window system the program's windows use. The skinned windows place themselves,
// stay on top and keep off the taskbar, which a native Wayland window may not do; in a
// Wayland session they run through XWayland, while idle time, screen saver and hot key
// come from the Wayland session's own services.
#include <string_view>

enum class EWindowSystem {
  AsStarted,  // the user chose a platform (QT_QPA_PLATFORM), or no Wayland session: Qt's own choice
  X11,        // a Wayland session with an X server (XWayland): use Qt's xcb platform
  NoX11,      // a Wayland session without any X server: the program cannot show its windows
  NoDisplay,  // no graphical session at all (a console, ssh, cron): nothing to show windows on
};

// From the environment's values (empty when unset): QT_QPA_PLATFORM, WAYLAND_DISPLAY,
// DISPLAY and XDG_SESSION_TYPE. A platform the user chose stands, whatever else is set;
// without one, neither WAYLAND_DISPLAY nor DISPLAY means no graphical session, whatever the
// session type says.
EWindowSystem ChooseWindowSystem(std::string_view qpaPlatform, std::string_view waylandDisplay,
                                 std::string_view display, std::string_view sessionType);
