#pragma once
// The local time zone's rules as the model needs them: the offset from UTC at a moment, and
// the moment a wall-clock time names. Where the clocks go back, one wall time names two
// moments (the repeated hour); where they go forward, it names none (the skipped hour).
#include <cstdint>

#include "model/DateTime.h"

class ITimeZone {
 public:
  virtual ~ITimeZone() = default;
  // Seconds east of UTC of the local clock at the moment (seconds since 1970 UTC).
  virtual int32_t UtcOffsetAt(int64_t utcSeconds) const = 0;
};

// The local date-time of a moment, with the offset the zone has then.
CDateTime LocalAt(const ITimeZone& zone, int64_t utcSeconds);

// A wall-clock time given the offset by which the zone's clock showed it; its own offset is
// not looked at. Where the wall time was shown twice, the hint's offset when it is one of the
// two (a time the user kept or moved within the repeated hour keeps its pass), else the
// earlier of the two moments; where it was never shown, the offset before the change (the
// moment then lies that far past the change). Assumes at most one change within a day of it,
// as every zone has.
CDateTime Zoned(const ITimeZone& zone, const CDateTime& wall, const CDateTime* hint = nullptr);

// The same for the end of a span that begins at `start`: where the wall time names two
// moments and the one Zoned takes does not come after the start, the other one when it does
// (an end at 02:10 after a start at 02:50 CEST is 02:10 CET).
CDateTime ZonedAfter(const ITimeZone& zone, const CDateTime& wall, const CDateTime& start,
                     const CDateTime* hint = nullptr);

// A zone with one offset all year (UTC by default): the tests' clock and a fixed --now.
class CFixedZone final : public ITimeZone {
 public:
  explicit CFixedZone(int32_t offset = 0) : Offset(offset) {}
  int32_t UtcOffsetAt(int64_t) const override { return Offset; }

 private:
  int32_t Offset;
};
