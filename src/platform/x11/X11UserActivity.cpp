/*
 * Reads idle time and screen-saver state from the X server's screen saver extension, and tells
 * from the environment whether the session is a Wayland one.
 */
#include "platform/x11/X11UserActivity.h"

#include <QString>
// After Qt: Xlib's macros (None, Bool) clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

#include "platform/clock/SystemClock.h"
#include "platform/x11/X11Display.h"

CUserActivity CX11UserActivity::Read() {
  CUserActivity activity;
  Display* display = X11Display();
  int eventBase = 0;
  int errorBase = 0;
  if (!display || !XScreenSaverQueryExtension(display, &eventBase, &errorBase)) return activity;
  XScreenSaverInfo* info = XScreenSaverAllocInfo();
  if (!info) return activity;
  if (XScreenSaverQueryInfo(display, DefaultRootWindow(display), info)) {
    // Subtracts the idle milliseconds from the current tick: 5000 ms idle at tick 90000 gives a
    // last input at tick 85000, with unsigned wrap-around.
    activity.LastInputTick = SystemTickCount() - static_cast<uint32_t>(info->idle);
    activity.ScreenSaverRunning = info->state == ScreenSaverOn;
  }
  XFree(info);
  return activity;
}

bool InWaylandSession() {
  return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
         qEnvironmentVariable("XDG_SESSION_TYPE")
                 .compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0;
}
