#include "model/TimeZone.h"

namespace {

constexpr int64_t SecondsPerDay = 86400;

}  // namespace

CDateTime LocalAt(const ITimeZone& zone, int64_t utcSeconds) {
  return CDateTime::FromUtc(utcSeconds, zone.UtcOffsetAt(utcSeconds));
}

CDateTime Zoned(const ITimeZone& zone, const CDateTime& wall, const CDateTime* hint) {
  const int64_t local = wall.ToSeconds();
  // The offsets a day before and a day after: every offset lies within 24 hours of UTC, so
  // the moment lies between them, and with one change at most these are the only two.
  const int32_t before = zone.UtcOffsetAt(local - SecondsPerDay);
  const int32_t after = zone.UtcOffsetAt(local + SecondsPerDay);
  const bool beforeFits = zone.UtcOffsetAt(local - before) == before;
  const bool afterFits = before != after && zone.UtcOffsetAt(local - after) == after;
  if (beforeFits && afterFits) {
    if (hint && (hint->UtcOffset == before || hint->UtcOffset == after))
      return wall.WithOffset(hint->UtcOffset);
    return wall.WithOffset(before > after ? before : after);  // the earlier moment
  }
  if (afterFits) return wall.WithOffset(after);
  return wall.WithOffset(before);  // it fits, or the wall time lies in the skipped hour
}

CDateTime ZonedAfter(const ITimeZone& zone, const CDateTime& wall, const CDateTime& start,
                     const CDateTime* hint) {
  const CDateTime taken = Zoned(zone, wall, hint);
  if (taken.UtcSeconds() > start.UtcSeconds()) return taken;
  // The later pass, where there are two: the offset after the change as the hint.
  const CDateTime later = wall.WithOffset(zone.UtcOffsetAt(wall.ToSeconds() + SecondsPerDay));
  const CDateTime other = Zoned(zone, wall, &later);
  return other.UtcSeconds() > start.UtcSeconds() ? other : taken;
}
