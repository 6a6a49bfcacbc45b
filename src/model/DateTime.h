#pragma once
// A local calendar date with time of day, to the second, and the offset from UTC that the
// local clock had then. The program shows, stores and counts days in the user's local wall
// time; it compares moments (which comes first, how far apart) in UTC, so that the hour that
// the clocks repeat when they go back, or skip when they go forward, is counted as it passed.
#include <cstdint>
#include <string>

struct CDateTime {
  int Year = 0;
  int Month = 0;  // 1..12 (0 only in the zero value)
  int Day = 0;    // 1..31 (0 only in the zero value)
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
  // Seconds east of UTC of the local time (3600 for CET, 7200 for CEST); 0 for a value
  // that came without one (a date of a daily record, a task's creation read from the file).
  int32_t UtcOffset = 0;

  // Same year, month and day; the time of day plays no part.
  bool SameDate(const CDateTime& other) const {
    return Year == other.Year && Month == other.Month && Day == other.Day;
  }
  // Seconds since 1970-01-01 00:00:00 of the same calendar (no time zone, no leap seconds):
  // the wall time as a number, for days and seconds of the day.
  int64_t ToSeconds() const;
  // The wall time that ToSeconds gives as that number, with offset 0.
  static CDateTime FromSeconds(int64_t seconds);
  // The moment in seconds since 1970-01-01 00:00:00 UTC: ToSeconds() less UtcOffset.
  int64_t UtcSeconds() const { return ToSeconds() - UtcOffset; }
  // The wall time of a moment (UTC seconds) where the local clock is `offset` seconds ahead.
  static CDateTime FromUtc(int64_t utcSeconds, int32_t offset);
  // The same wall time with another offset.
  CDateTime WithOffset(int32_t offset) const {
    CDateTime result = *this;
    result.UtcOffset = offset;
    return result;
  }
  // Whether the fields make a real date and time (31 June, month 13 or hour 24 do not).
  bool IsValid() const;

  // "yyyy-mm-dd hh:nn:ss" and "yyyy-mm-dd" (the wall time; the offset is not shown).
  std::string FormatDateTime() const;
  std::string FormatDate() const;

  // The same wall time with the same offset: the same moment, read the same way.
  friend bool operator==(const CDateTime&, const CDateTime&) = default;
};

// Days in the given month of the given (proleptic Gregorian) year.
int DaysInMonth(int year, int month);
// The span between two date-times in days, fractions counted, without sign.
double DaysBetween(const CDateTime& a, const CDateTime& b);
