#pragma once
// A fixed present moment for horalog-export (--now), so that the day's record and the
// two-year rule give the same result on any day. Without it the export reads the system
// clock (CSystemClock).
#include <optional>
#include <string_view>

#include "Clock.h"

class CFixedClockSource final : public IClockSource {
 public:
  explicit CFixedClockSource(const CDateTime& now) : Now(now) {}
  uint32_t TickCount() override { return 0; }
  CDateTime LocalNow() override { return Now; }

 private:
  CDateTime Now;
};

// "yyyy-mm-dd hh:nn:ss" exactly, naming a real date and time; none otherwise.
std::optional<CDateTime> ParseMoment(std::string_view text);
// "yyyy-mm-dd" exactly, naming a real date (at midnight); none otherwise.
std::optional<CDateTime> ParseDay(std::string_view text);
