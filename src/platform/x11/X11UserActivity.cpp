// Idle time and screen-saver state from the X server's MIT-SCREEN-SAVER extension.
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

#include "SystemClock.h"
#include "UserActivity.h"
#include "X11Display.h"

namespace {

struct CSaverReading {
  unsigned long IdleMs = 0;
  int State = ScreenSaverOff;
};

std::optional<CSaverReading> QuerySaver() {
  Display* display = X11Display();
  int eventBase = 0;
  int errorBase = 0;
  if (!display || !XScreenSaverQueryExtension(display, &eventBase, &errorBase)) return std::nullopt;
  XScreenSaverInfo* info = XScreenSaverAllocInfo();
  if (!info) return std::nullopt;
  std::optional<CSaverReading> reading;
  if (XScreenSaverQueryInfo(display, DefaultRootWindow(display), info)) reading = CSaverReading{info->idle, info->state};
  XFree(info);
  return reading;
}

}  // namespace

std::optional<uint32_t> LastInputTick() {
  const auto reading = QuerySaver();
  if (!reading) return std::nullopt;
  return SystemTickCount() - static_cast<uint32_t>(reading->IdleMs);
}

bool ScreenSaverRunning() {
  const auto reading = QuerySaver();
  return reading && reading->State == ScreenSaverOn;
}
