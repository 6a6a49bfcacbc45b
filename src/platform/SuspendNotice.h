#pragma once
// Tells the program that the computer is about to suspend, so that it can stop the
// running measurement.
#include <functional>
#include <memory>

class ISuspendNotice {
 public:
  virtual ~ISuspendNotice() = default;
  // Called on the user-interface thread when the computer is going to sleep.
  std::function<void()> Suspending;
};

// The notice of this system. Create it after the application object; where the system
// offers no such notice (no system bus), the object simply never calls.
std::unique_ptr<ISuspendNotice> CreateSuspendNotice();
