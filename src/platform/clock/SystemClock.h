#pragma once
// The system's clock, the source of the model's clock snapshot. Standard C++ and the C
// library only (Win32 on Windows), so that horalog-export shares it without Qt.
#include <cstdint>
#include <ctime>

#include "model/Clock.h"

// A monotonic millisecond counter cut to its low 32 bits (wraps after about 49.7 days).
uint32_t SystemTickCount();

// The local date-time of a moment, to the second, with the zone's offset from UTC then (the
// process's time zone, TZ or the system's). A leap second (60) reads as the last second of
// its minute: the model's date-time has no second 60.
CDateTime LocalDateTime(std::time_t moment);

// The system clock and the rules of the process's time zone.
class CSystemClock final : public IClockSource {
 public:
  uint32_t TickCount() override { return SystemTickCount(); }
  CDateTime LocalNow() override { return LocalDateTime(std::time(nullptr)); }
  int32_t UtcOffsetAt(int64_t utcSeconds) const override {
    return LocalDateTime(static_cast<std::time_t>(utcSeconds)).UtcOffset;
  }
};
