// The end of the session on X11: the connection to the session manager (libICE) breaks when
// the manager ends with the session or crashes. libICE's own handler would end the process
// on the spot, losing the measurement; an ICE handler must not return either, so the notice
// is served first and then the process ends.
#include "platform/SessionEnd.h"

#ifdef HORALOG_HAVE_ICE
#include <X11/ICE/ICElib.h>
#include <unistd.h>
#endif

namespace {

#ifdef HORALOG_HAVE_ICE
const std::function<void()>* EndingAction = nullptr;

extern "C" void OnSessionManagerLost(IceConn) {
  if (EndingAction && *EndingAction) (*EndingAction)();
  _exit(0);
}
#endif

class CIceSessionEnd final : public ISessionEnd {
 public:
  CIceSessionEnd() {
#ifdef HORALOG_HAVE_ICE
    EndingAction = &Ending;
    IceSetIOErrorHandler(OnSessionManagerLost);
#endif
  }
  ~CIceSessionEnd() override {
#ifdef HORALOG_HAVE_ICE
    IceSetIOErrorHandler(nullptr);
    EndingAction = nullptr;
#endif
  }
};

}  // namespace

std::unique_ptr<ISessionEnd> CreateSessionEndNotice() { return std::make_unique<CIceSessionEnd>(); }
