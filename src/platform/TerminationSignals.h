#pragma once
// The termination signals (SIGTERM, SIGINT, SIGHUP: sent at log-out, by a service manager,
// by a closed terminal), delivered on the user-interface thread instead of ending the
// process, so that it can end in order. Windows sends a GUI program no such signals.
#include <functional>
#include <memory>
#include <utility>

class ITerminationSignals {
 public:
  // Gives the signals their default action back.
  virtual ~ITerminationSignals() = default;
  // Called on the user-interface thread, never inside a signal handler, once for any
  // number of signals that arrived since the event loop last looked.
  std::function<void()> Received;

  // From now on the first signal ends the process within graceMs even when the
  // user-interface thread never gets to Received or never finishes the way out (it hangs):
  // if the process still runs then and this object still lives, lastResort is called on a
  // thread of its own, with LastResortSeconds to do its work and a few file descriptors
  // kept free for it from now on (one that hangs may have used up all), and the process
  // ends at once (_exit) with status 128 + the signal's number. lastResort must neither wait for
  // the user-interface thread nor touch what it may be changing. Destroying the object in time (the
  // orderly way out) calls nothing. Where the signals cannot be caught, nothing.
  virtual void EndWithin([[maybe_unused]] int graceMs,
                         [[maybe_unused]] std::function<void()> lastResort) {}
  static constexpr unsigned LastResortSeconds = 2;
};

// How long the tray program's orderly way out may take after a termination signal.
constexpr int TerminationGraceMs = 5000;

// Catches the signals from now on; one object at a time. Needs the application object
// (QCoreApplication). Where the signals cannot be caught, the object simply never calls.
std::unique_ptr<ITerminationSignals> CatchTerminationSignals();
