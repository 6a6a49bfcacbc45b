#pragma once
// The termination signals (SIGTERM, SIGINT, SIGHUP: sent at log-out, by a service manager,
// by a closed terminal), delivered on the user-interface thread instead of ending the
// process, so that it can end in order. Windows sends a GUI program no such signals.
#include <functional>
#include <memory>

class ITerminationSignals {
 public:
  // Gives the signals their default action back.
  virtual ~ITerminationSignals() = default;
  // Called on the user-interface thread, never inside a signal handler, once for any
  // number of signals that arrived since the event loop last looked.
  std::function<void()> Received;
};

// Catches the signals from now on; one object at a time. Needs the application object
// (QCoreApplication). Where the signals cannot be caught, the object simply never calls.
std::unique_ptr<ITerminationSignals> CatchTerminationSignals();
