/*
 * Applies the correction rules with arithmetic on UTC seconds. A CCount becomes a CSpan running
 * from its start's UtcSeconds for its unsigned duration. The checks compare spans, and a changed
 * interval gets a new local start from the zone only when the start actually moves. Work is
 * divided in proportion to wall time using 64-bit products, and the results are narrowed back into
 * the 32-bit fields. Local midnights come from the zone's reading of a wall time, not from adding
 * 86400 to a moment. That way, a day with a clock change is cut where its clock reads midnight.
 */
#include "model/IntervalEdit.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// The moment (UTC seconds) of the local midnight that begins the day of `local`, and of the
// one after it.
int64_t MidnightOf(const CDateTime& local, const ITimeZone& zone) {
  return Zoned(zone, CDateTime{local.Year, local.Month, local.Day}).UtcSeconds();
}
int64_t NextMidnight(const CDateTime& local, const ITimeZone& zone) {
  const CDateTime midnight{local.Year, local.Month, local.Day};
  // Adding 86400 to the wall-time number moves one calendar day, across a month or year end too,
  // before the zone turns it into a moment.
  return Zoned(zone, CDateTime::FromSeconds(midnight.ToSeconds() + 86400)).UtcSeconds();
}

int32_t Field(int64_t seconds) { return static_cast<int32_t>(seconds); }

}  // namespace

CSpan SpanOf(const CCount& count) {
  const int64_t start = count.Start.UtcSeconds();
  // Time is read as unsigned, so a duration past the signed range still runs forward.
  return CSpan{start, start + static_cast<uint32_t>(count.Time)};
}

CSpan SpanOf(const CDateTime& start, const CDateTime& end) {
  return CSpan{start.UtcSeconds(), end.UtcSeconds()};
}

// End points are excluded: [9:00, 10:00) and [10:00, 11:00) do not overlap.
bool Overlaps(const CSpan& a, const CSpan& b) { return a.Start < b.End && b.Start < a.End; }

bool DayIsArchived(const CDateTime& day, const CDateTime& now) {
  const CDateTime midnight{day.Year, day.Month, day.Day};
  // The count is truncated: 731 days is 2.001 years and archived, while 730 days is 1.998 and not.
  return static_cast<int64_t>(DaysBetween(midnight, now) / 365.25) >= 2;
}

EIntervalRefusal CheckPlacement(const CSpan& span, std::span<const CSpan> others,
                                const CDateTime& now, const ITimeZone& zone) {
  // The checks run in order, and the first failure is the reason reported.
  if (span.End <= span.Start) return EIntervalRefusal::EmptyOrReversed;
  if (span.End > now.UtcSeconds()) return EIntervalRefusal::InTheFuture;
  for (const CSpan& other : others)
    if (Overlaps(span, other)) return EIntervalRefusal::Overlap;
  if (DayIsArchived(LocalAt(zone, span.Start), now)) return EIntervalRefusal::ArchivedDay;
  return EIntervalRefusal::Allowed;
}

CCount Reshaped(const CCount& count, const CSpan& to, const ITimeZone& zone) {
  const CSpan from = SpanOf(count);
  const int64_t time = from.End - from.Start;
  // This is the overlap of the old and new spans, and 0 when they are disjoint.
  const int64_t kept =
      std::max<int64_t>(0, std::min(from.End, to.End) - std::max(from.Start, to.Start));
  const int64_t work = static_cast<uint32_t>(count.WorkTime);
  // Example: an interval of 3600 s with 1800 work, cut to 1200 s, keeps 600 work. The same
  // interval lengthened to 4000 s gets 1800 + 400.
  const int64_t keptWork = time == 0 ? 0 : work * kept / time;
  const int64_t length = to.End - to.Start;
  // An unchanged start keeps its stored date-time and offset exactly.
  const CDateTime start = to.Start == from.Start ? count.Start : LocalAt(zone, to.Start);
  return CCount{start, Field(length), Field(keptWork + (length - kept)), count.ThisRun, count.Kept};
}

std::pair<CCount, CCount> SplitAt(const CCount& count, int64_t moment, const ITimeZone& zone) {
  const CSpan whole = SpanOf(count);
  const int64_t time = whole.End - whole.Start;
  const int64_t first = moment - whole.Start;
  const int64_t work = static_cast<uint32_t>(count.WorkTime);
  // Example: 3600 s with 1000 work, split after 1000 s, gives 1000*1000/3600 = 277 to the first
  // part and 723 to the second.
  const int64_t firstWork = time == 0 ? 0 : work * first / time;
  return {
      CCount{count.Start, Field(first), Field(firstWork), count.ThisRun, count.Kept},
      CCount{LocalAt(zone, moment), Field(time - first), Field(work - firstWork), count.ThisRun}};
}

std::vector<CCount> PiecesByDay(const CSpan& span, const ITimeZone& zone) {
  std::vector<CCount> pieces;
  for (int64_t start = span.Start; start < span.End;) {
    const CDateTime local = LocalAt(zone, start);
    const int64_t midnight = NextMidnight(local, zone);
    // A zone whose midnight falls in a change could name a moment not after the start.
    const int64_t end = midnight > start ? std::min(span.End, midnight) : span.End;
    // An added piece is all work, so its time and work are equal.
    pieces.push_back(CCount{local, Field(end - start), Field(end - start)});
    start = end;
  }
  return pieces;
}

CEfficiency Rebooked(CEfficiency record, int64_t work, int64_t pause) {
  const uint32_t newWork = AddSeconds(static_cast<uint32_t>(record.WorkTime), work);
  const uint32_t newPause = AddSeconds(static_cast<uint32_t>(record.PauseTime), pause);
  // Example: work 100 taken down by 300 stays at 0, and the covered time is the sum of the clamped
  // values.
  const uint32_t covered = AddSeconds(newWork, newPause);
  record.WorkTime = static_cast<int32_t>(newWork);
  record.PauseTime = static_cast<int32_t>(newPause);
  // The record's run time is compared as unsigned and only ever grows.
  record.Time = static_cast<int32_t>(std::max(static_cast<uint32_t>(record.Time), covered));
  return record;
}

EIntervalRefusal CheckBeginEarlier(const CDateTime& measuredSince, int64_t seconds,
                                   std::span<const CSpan> others, const CDateTime& now,
                                   const ITimeZone& zone) {
  if (seconds <= 0) return EIntervalRefusal::EmptyOrReversed;
  const int64_t start = measuredSince.UtcSeconds() - seconds;
  // The earliest allowed start is the local midnight of the present day.
  if (start < MidnightOf(now, zone)) return EIntervalRefusal::PreviousDay;
  // The span reaches the later of now and the current start, so intervals between them also count
  // as overlaps.
  const CSpan running{start, std::max(now.UtcSeconds(), measuredSince.UtcSeconds())};
  for (const CSpan& other : others)
    if (Overlaps(running, other)) return EIntervalRefusal::Overlap;
  return EIntervalRefusal::Allowed;
}

std::optional<int64_t> SecondsToBeginEarlier(int64_t measuredSeconds, uint32_t minutesAgo) {
  const int64_t missing = int64_t{minutesAgo} * 60 - measuredSeconds;
  // Example: 600 s measured and 15 minutes asked gives 300. Asking 10 minutes gives 0, so there is
  // nothing to move.
  if (missing <= 0) return std::nullopt;
  return missing;
}

bool OfferPauseAsWork(uint32_t pauseSeconds, int32_t thresholdMinutes) {
  // 64-bit math keeps the product from overflowing. A threshold of 0 or less offers every pause.
  return int64_t{pauseSeconds} >= int64_t{thresholdMinutes} * 60;
}
