#pragma once
// A fixed present moment for horalog-export (--now), so that the day's record and the
// two-year rule give the same result on any day. Without it the export reads the system
// clock (CSystemClock).
#include <optional>
#include <string_view>

#include "model/Clock.h"

// The fixed moment, a wall time in the zone whose rules it follows (those of the system,
// so that intervals stored without their offset read as the program reads them).
class CFixedClockSource final : public IClockSource {
 public:
  CFixedClockSource(const CDateTime& now, const ITimeZone& zone)
      : Zone(zone), Now(Zoned(zone, now)) {}
  uint32_t TickCount() override { return 0; }
  CDateTime LocalNow() override { return Now; }
  int32_t UtcOffsetAt(int64_t utcSeconds) const override { return Zone.UtcOffsetAt(utcSeconds); }

 private:
  const ITimeZone& Zone;
  CDateTime Now;
};

// "yyyy-mm-dd hh:nn:ss" exactly, naming a real date and time; none otherwise.
std::optional<CDateTime> ParseMoment(std::string_view text);
// "yyyy-mm-dd" exactly, naming a real date (at midnight); none otherwise.
std::optional<CDateTime> ParseDay(std::string_view text);
