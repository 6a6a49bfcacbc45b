// The user activity on Linux: the idle time from the first source that answers at the
// start, and the screen saver and lock state from every service that knows it.
#include <functional>
#include <vector>

#include "platform/UserActivity.h"
#include "platform/WaylandIdleNotify.h"
#include "platform/x11/MutterIdleMonitor.h"
#include "platform/x11/ScreenLockState.h"
#include "platform/x11/ScreenSaverIdleTime.h"
#include "platform/x11/X11UserActivity.h"

namespace {

class CLinuxUserActivity final : public IUserActivity {
 public:
  explicit CLinuxUserActivity(std::unique_ptr<IUserActivity> idleSource)
      : IdleSource(std::move(idleSource)) {}

  CUserActivity Read() override {
    CUserActivity activity;
    if (IdleSource) activity = IdleSource->Read();
    activity.ScreenSaverRunning = activity.ScreenSaverRunning || LockState.Active();
    return activity;
  }

  std::string Name() const override { return IdleSource ? IdleSource->Name() : "none"; }

 private:
  std::unique_ptr<IUserActivity> IdleSource;  // none: the idle time is unknown
  CScreenLockState LockState;
};

}  // namespace

std::unique_ptr<IUserActivity> CreateUserActivity() {
  using CMake = std::function<std::unique_ptr<IUserActivity>()>;
  std::vector<CMake> sources;
  // The Wayland compositor's own idle notification (ext-idle-notify-v1, else KDE's
  // org_kde_kwin_idle); none outside a Wayland session or when the compositor offers neither.
  sources.push_back([] { return CreateWaylandIdleNotify(); });
  sources.push_back([] { return std::make_unique<CMutterIdleMonitor>(); });
  sources.push_back([] { return std::make_unique<CScreenSaverIdleTime>(); });
  // Under Wayland the X server is XWayland, which sees only the input to X11 windows.
  if (!InWaylandSession()) sources.push_back([] { return std::make_unique<CX11UserActivity>(); });

  // The first source whose first reading tells the idle time is kept for the whole run.
  for (const CMake& make : sources) {
    std::unique_ptr<IUserActivity> source = make();
    if (source && source->Read().LastInputTick)
      return std::make_unique<CLinuxUserActivity>(std::move(source));
  }
  return std::make_unique<CLinuxUserActivity>(nullptr);
}
