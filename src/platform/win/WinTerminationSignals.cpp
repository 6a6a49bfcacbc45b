// A Windows GUI program receives no termination signals; the end of the session comes as
// a message instead (WinSessionEnd.cpp).
#include "platform/TerminationSignals.h"

namespace {
class CNoTerminationSignals final : public ITerminationSignals {};
}  // namespace

std::unique_ptr<ITerminationSignals> CatchTerminationSignals() {
  return std::make_unique<CNoTerminationSignals>();
}
