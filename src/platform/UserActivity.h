#pragma once
// What the state timer asks the system once a second: when the user last gave input, and
// whether a screen saver runs. Both come from one query (one round trip to an X server).
#include <cstdint>
#include <memory>
#include <optional>

struct CUserActivity {
  // The tick of the last keyboard or pointer input, on the scale of CSystemClock::TickCount,
  // so that TickCount() - LastInputTick is the idle time in milliseconds (unsigned, safe
  // across the wrap). Nothing when the system cannot tell (no X server, offscreen platform).
  std::optional<uint32_t> LastInputTick;
  // Whether a screen saver is running; false when the system cannot tell.
  bool ScreenSaverRunning = false;
};

// The source of the readings; the program reads it through this interface, so that tests
// can play the user.
class IUserActivity {
 public:
  virtual ~IUserActivity() = default;
  // The present reading. Cheap enough to call every second.
  virtual CUserActivity Read() = 0;
};

// The user activity of this system. Create it after the application object
// (QGuiApplication) on X11.
std::unique_ptr<IUserActivity> CreateUserActivity();
