#pragma once
// The tick of the last input from an idle time that a service reports in milliseconds.
#include <algorithm>
#include <cstdint>

#include "platform/clock/SystemClock.h"

inline uint32_t InputTickFromIdle(uint64_t idleMs) {
  // Beyond 24 days the idle time is capped, so that the difference to the tick stays a
  // positive signed number too.
  return SystemTickCount() - static_cast<uint32_t>(std::min<uint64_t>(idleMs, INT32_MAX));
}
