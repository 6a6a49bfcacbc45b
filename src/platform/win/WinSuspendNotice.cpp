// The suspend notice on Windows: the power broadcasts that announce a suspend.
#include "platform/SuspendNotice.h"
#include "platform/win/MessageWindow.h"

namespace {

constexpr WPARAM QuerySuspendEvent = 0;  // PBT_APMQUERYSUSPEND
constexpr WPARAM SuspendEvent = 4;       // PBT_APMSUSPEND

class CWinSuspendNotice final : public ISuspendNotice {
 private:
  CMessageWindow Window{[this](UINT message, WPARAM event, LPARAM) {
    if (message == WM_POWERBROADCAST && (event == QuerySuspendEvent || event == SuspendEvent) &&
        Suspending)
      Suspending();
  }};
};

}  // namespace

std::unique_ptr<ISuspendNotice> CreateSuspendNotice() {
  return std::make_unique<CWinSuspendNotice>();
}
