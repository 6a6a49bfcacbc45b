// The end of the session on Windows: WM_ENDSESSION reaches every top-level window, and the
// process may be gone once it has been answered, so the notice is served while it is handled.
#include "platform/SessionEnd.h"
#include "platform/win/MessageWindow.h"

namespace {

class CWinSessionEnd final : public ISessionEnd {
 private:
  CMessageWindow Window{[this](UINT message, WPARAM ending, LPARAM) {
    if (message == WM_ENDSESSION && ending && Ending) Ending();
  }};
};

}  // namespace

std::unique_ptr<ISessionEnd> CreateSessionEndNotice() { return std::make_unique<CWinSessionEnd>(); }
