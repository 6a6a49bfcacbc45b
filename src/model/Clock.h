#pragma once
// The clock snapshot: every time computation of the model reads it, never the
// platform clock. The program gives it the platform's source; tests give it a fake.
#include <cstdint>

#include "model/DateTime.h"
#include "model/TimeZone.h"

// Where the snapshot comes from, with the rules of the local time zone.
class IClockSource : public ITimeZone {
 public:
  virtual ~IClockSource() = default;
  // A monotonic millisecond counter cut to its low 32 bits (wraps after ~49.7 days).
  virtual uint32_t TickCount() = 0;
  // The local date-time, with the offset from UTC that the local clock has now.
  virtual CDateTime LocalNow() = 0;
};

class CClock {
 public:
  explicit CClock(IClockSource& source) : Source(&source) {}

  // Takes a new snapshot from the source.
  void Refresh() {
    TickValue = Source->TickCount();
    NowValue = Source->LocalNow();
  }
  uint32_t Tick() const { return TickValue; }
  // The local date-time of the snapshot; its UtcOffset is the zone's offset then.
  const CDateTime& Now() const { return NowValue; }
  // The zone's rules, which the source keeps (they are no part of the snapshot).
  const ITimeZone& Zone() const { return *Source; }
  // The local date-time of a moment (UTC seconds), by the zone's rules.
  CDateTime LocalAt(int64_t utcSeconds) const { return ::LocalAt(*Source, utcSeconds); }

 private:
  IClockSource* Source;
  uint32_t TickValue = 0;
  CDateTime NowValue;
};

// Seconds between two ticks: an unsigned 32-bit difference, safe across the wrap,
// divided by 1000 and truncated.
inline uint32_t TickSeconds(uint32_t from, uint32_t to) { return (to - from) / 1000u; }

// The whole seconds of a span that the tick measured as `milliseconds` and the local clock
// as `wallSeconds` (its whole seconds at the end less those at the start): the local clock's
// count, so that each second of the clock is counted in the one span in which it ends, and
// spans one after the other add up to the time they cover instead of each losing its
// fraction of a second. Never fewer than the tick's whole seconds, and at most one more when
// the tick measured a fraction: a clock set forward or back in between (or a change to or
// from summer time) moves nothing.
inline uint32_t SpanSeconds(uint32_t milliseconds, int64_t wallSeconds) {
  const uint32_t whole = milliseconds / 1000u;
  const uint32_t most = whole + (milliseconds % 1000u != 0 ? 1u : 0u);
  return wallSeconds < whole  ? whole
         : wallSeconds > most ? most
                              : static_cast<uint32_t>(wallSeconds);
}
