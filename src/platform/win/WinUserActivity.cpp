// Idle time and screen-saver state from Win32; the input tick is on GetTickCount's scale,
// the same as SystemTickCount.
#include "platform/win/WinApi.h"

#include "platform/UserActivity.h"

namespace {

class CWinUserActivity final : public IUserActivity {
 public:
  CUserActivity Read() override {
    CUserActivity activity;
    LASTINPUTINFO info{};
    info.cbSize = sizeof(info);
    if (GetLastInputInfo(&info)) activity.LastInputTick = info.dwTime;
    BOOL running = FALSE;
    activity.ScreenSaverRunning =
        SystemParametersInfoW(SPI_GETSCREENSAVERRUNNING, 0, &running, 0) && running;
    return activity;
  }
  std::string Name() const override {
    return QT_TRANSLATE_NOOP("UserActivity", "Windows (last input info)");
  }
};

}  // namespace

std::unique_ptr<IUserActivity> CreateUserActivity() { return std::make_unique<CWinUserActivity>(); }
