#pragma once
// The decisions behind correcting a task's measured time: where an interval may lie, how
// its work changes when it is shortened, lengthened or split, how an added span divides
// into days, and how a day's record takes seconds in and out. Pure functions on values;
// CTaskList applies them (TaskListEditing.cpp).
//
// The rules the user sees:
// - An interval belongs to the day it starts on, as a measurement does (at midnight the
//   running measurement is closed and a new one begins); its work and pause seconds are in
//   that day's record.
// - The pause seconds of an interval are taken to be spread evenly over it: a part cut off
//   takes its share of the work and of the pause, and a split divides both in proportion to
//   the wall time of the two parts (the first part rounds down).
// - Wall time added to an interval (an earlier start, a later end) and an interval the user
//   adds are work: the user says they worked then.
// - A day's record keeps its run time at least as long as its work and pause together: an
//   added interval on a day the program did not run (long enough) lengthens the day's time;
//   removing work never shortens it (the program did run then). So does the counter of the
//   program's run (the gauge) for the intervals measured in this run, and both for the
//   running measurement begun before the program started: a day or a run is never more than
//   all work, and each grows by what it lacks, so no second is counted twice.
// - Intervals of one task never overlap; intervals of two tasks may (the list never checked
//   that, and a user may count the same hour for two tasks on purpose).
// - Days whose records have gone to the archive (two years) are not corrected: the archive
//   is only ever appended to, so their intervals and records stay as they are.
// - The running measurement is not edited; it may begin earlier, back to today's midnight
//   and the end of the task's last interval, before the program's start too.
// - An idle pause just left may be booked as work; one that went on over midnight books
//   its part before midnight to the old day's interval and record.
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "model/DateTime.h"
#include "model/Efficiency.h"
#include "model/Task.h"
#include "model/TimeZone.h"

// Why a correction is refused; Allowed when it may be made (not "None": the X11 headers
// define that name). The window turns each into a sentence of its own.
enum class EIntervalRefusal {
  Allowed,
  NoSuchInterval,   // the task is not in the list, or has no interval at that place
  RunningInterval,  // the interval under way: it can only be stopped (or begun earlier)
  EmptyOrReversed,  // the end would not come after the start
  InTheFuture,      // the interval would end (or a split would fall) after the present moment
  Overlap,          // it would overlap another interval of the same task
  ArchivedDay,      // it would lie on a day whose record has gone to the archive
  SplitOutside,     // the moment to split at is not strictly inside the interval
  NotMeasuring,     // begin earlier: no measurement of a task runs
  PreviousDay,      // begin earlier: the measurement would begin before today's midnight
  NoPauseToBook,    // no idle pause has just ended, or its interval has changed since
};

// A span of time in seconds since 1970 UTC (CDateTime::UtcSeconds): the hour the clocks
// repeat when they go back is an hour later than the first pass, not the same hour again.
// The end is not part of it, so an interval ending at 10:00 and one starting then touch
// without overlapping.
struct CSpan {
  int64_t Start = 0;
  int64_t End = 0;
  friend bool operator==(const CSpan&, const CSpan&) = default;
};

CSpan SpanOf(const CCount& count);
CSpan SpanOf(const CDateTime& start, const CDateTime& end);
bool Overlaps(const CSpan& a, const CSpan& b);

// Whether the daily record of that day is one the data file no longer holds: two years old
// or more against now, counted as the loader counts when it moves records to the archive.
bool DayIsArchived(const CDateTime& day, const CDateTime& now);

// Whether an interval may take the span among the task's other intervals (the running one
// included, up to now): empty or reversed, ending after now, overlapping one of them, or
// starting on an archived day (its local day by the zone), in that order of precedence.
EIntervalRefusal CheckPlacement(const CSpan& span, std::span<const CSpan> others,
                                const CDateTime& now, const ITimeZone& zone);

// The interval moved to the span (a new start or a new end): the wall time both cover keeps
// its share of the old work; wall time beyond the old interval is work. A start that stays
// keeps its date-time as it was; a new one is the zone's local time of that moment. What the
// data file held on it that the program does not read (Kept) stays with it.
CCount Reshaped(const CCount& count, const CSpan& to, const ITimeZone& zone);

// The two parts of an interval split at a moment (UTC seconds) strictly inside it: the work
// and the pause divide in proportion to the parts' wall time, the first part rounded down;
// the second starts at the zone's local time of the moment. Only the first part keeps what
// the data file held on the interval unread (Kept), so that it is not doubled.
std::pair<CCount, CCount> SplitAt(const CCount& count, int64_t moment, const ITimeZone& zone);

// An added span of work as the measurement would have booked it: one interval per local day
// it touches, cut at each local midnight of the zone, all of it work.
std::vector<CCount> PiecesByDay(const CSpan& span, const ITimeZone& zone);

// A day's record with work and pause seconds taken in (positive) or out (negative): neither
// falls below 0 nor past the unsigned 32-bit range, and the record's run time grows when
// work and pause together would exceed it.
CEfficiency Rebooked(CEfficiency record, int64_t work, int64_t pause);

// Whether the running measurement, started at measuredSince, may begin `seconds` earlier
// (now is the present moment, others the task's closed intervals): at least one second,
// not before today's midnight, not into an interval of the same task. The program's own
// start is no limit: a user who starts the computer and works before remembering the timer
// gets that time, and the run time of the day and of the program's run grows to cover it.
EIntervalRefusal CheckBeginEarlier(const CDateTime& measuredSince, int64_t seconds,
                                   std::span<const CSpan> others, const CDateTime& now,
                                   const ITimeZone& zone);

// The tray menu's "Started ... ago": by how many seconds the measurement, measured for
// measuredSeconds up to now, has to begin earlier to count as begun minutesAgo minutes before
// now; none when it began that long ago already (a start never moves later).
std::optional<int64_t> SecondsToBeginEarlier(int64_t measuredSeconds, uint32_t minutesAgo);

// Whether to offer the idle pause just left as work: it lasted at least the threshold.
bool OfferPauseAsWork(uint32_t pauseSeconds, int32_t thresholdMinutes);
