#pragma once
// The system's clock, the source of the model's clock snapshot.
#include <cstdint>

#include "Clock.h"

// A monotonic millisecond counter cut to its low 32 bits (wraps after about 49.7 days).
uint32_t SystemTickCount();

class CSystemClock final : public IClockSource {
 public:
  uint32_t TickCount() override { return SystemTickCount(); }
  // The local date-time, to the second.
  CDateTime LocalNow() override;
};
