#pragma once
// Where horalog-export takes the present moment: the local time, or a fixed one (--now)
// so that the day's record and the two-year rule give the same result on any day.
#include <optional>
#include <string_view>

#include "Clock.h"

class CLocalClockSource final : public IClockSource {
 public:
  uint32_t TickCount() override;
  CDateTime LocalNow() override;
};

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
