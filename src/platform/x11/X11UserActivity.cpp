// Idle time and screen-saver state from the X server's MIT-SCREEN-SAVER extension.
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

#include "SystemClock.h"
#include "UserActivity.h"
#include "X11Display.h"

namespace {

class CX11UserActivity final : public IUserActivity {
 public:
  CUserActivity Read() override {
    CUserActivity activity;
    Display* display = X11Display();
    int eventBase = 0;
    int errorBase = 0;
    if (!display || !XScreenSaverQueryExtension(display, &eventBase, &errorBase)) return activity;
    XScreenSaverInfo* info = XScreenSaverAllocInfo();
    if (!info) return activity;
    if (XScreenSaverQueryInfo(display, DefaultRootWindow(display), info)) {
      activity.LastInputTick = SystemTickCount() - static_cast<uint32_t>(info->idle);
      activity.ScreenSaverRunning = info->state == ScreenSaverOn;
    }
    XFree(info);
    return activity;
  }
};

}  // namespace

std::unique_ptr<IUserActivity> CreateUserActivity() { return std::make_unique<CX11UserActivity>(); }
