#pragma once
// Which window system the program's windows use. The skinned windows place themselves,
// stay on top, keep off the taskbar and cut their see-through parts with the X SHAPE, which
// a native Wayland window may not do; in a Wayland session they run through XWayland, while
// idle time, screen saver and hot key come from the Wayland session's own services.
#include <string>
#include <string_view>

enum class EWindowSystem {
  AsStarted,  // a platform the user chose (QT_QPA_PLATFORM, not Wayland's), or no Wayland
              // session: Qt's own choice
  Forced,     // HORALOG_QPA names the platform: the program uses it, whatever else is set
  X11,        // a Wayland session, or Wayland asked for, with an X server (XWayland): use
              // Qt's xcb platform
  NoX11,      // Wayland (the session or QT_QPA_PLATFORM) without any X server: the program
              // cannot show its windows
  NoDisplay,  // no graphical session at all (a console, ssh, cron): nothing to show windows on
};

// The values of the environment that choose the program's platform (empty when unset).
struct CSessionEnvironment {
  std::string_view ForcedPlatform;  // HORALOG_QPA: the program's own choice of Qt platform
  std::string_view QtPlatform;      // QT_QPA_PLATFORM: the desktop's, for every Qt program
  std::string_view WaylandDisplay;  // WAYLAND_DISPLAY
  std::string_view Display;         // DISPLAY: an X server (in a Wayland session: XWayland)
  std::string_view SessionType;     // XDG_SESSION_TYPE
};

// HORALOG_QPA stands, whatever else is set. A QT_QPA_PLATFORM that names one of Qt's Wayland
// platforms (wayland, wayland-egl, "wayland;xcb", ...), as Wayland desktops set it for every
// Qt program, is taken as a Wayland session; any other platform the user chose stands.
// Without a chosen platform, neither WAYLAND_DISPLAY nor DISPLAY means no graphical session,
// whatever the session type says.
EWindowSystem ChooseWindowSystem(const CSessionEnvironment& environment);

// Whether a QT_QPA_PLATFORM value names one of Qt's Wayland platforms: any of its
// ';'-separated entries (each a name with ':'-separated options) whose name begins with
// "wayland".
bool NamesWaylandPlatform(std::string_view qtPlatform);

// The name under which the program keeps the user's QT_QPA_PLATFORM when it replaces it for
// itself; the statistics viewer, which may run on native Wayland, is started on the user's.
inline constexpr char UserQtPlatformVariable[] = "HORALOG_USER_QPA_PLATFORM";

// The QT_QPA_PLATFORM for a window that may use native Wayland: a value that names Wayland
// but not xcb gets xcb after it when an X server is there (DISPLAY), so that Qt falls back to
// XWayland where its Wayland plugin is missing or the compositor cannot be reached; any
// other value stays as it is.
std::string WithX11Fallback(std::string_view qtPlatform, std::string_view display);
