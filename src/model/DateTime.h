#pragma once
// A local calendar date with time of day, to the second. Plain fields, no time zone:
// the program works in the user's local time throughout.
#include <cstdint>
#include <string>

struct CDateTime {
  int Year = 0;
  int Month = 0;  // 1..12 (0 only in the zero value)
  int Day = 0;    // 1..31 (0 only in the zero value)
  int Hour = 0;
  int Minute = 0;
  int Second = 0;

  bool IsZero() const { return Year == 0 && Month == 0 && Day == 0; }
  // Same year, month and day; the time of day plays no part.
  bool SameDate(const CDateTime& other) const {
    return Year == other.Year && Month == other.Month && Day == other.Day;
  }
  // Seconds since 1970-01-01 00:00:00 of the same calendar (no time zone, no leap seconds).
  int64_t ToSeconds() const;
  static CDateTime FromSeconds(int64_t seconds);
  // Whether the fields make a real date and time (31 June, month 13 or hour 24 do not).
  bool IsValid() const;

  // "yyyy-mm-dd hh:nn:ss" and "yyyy-mm-dd".
  std::string FormatDateTime() const;
  std::string FormatDate() const;

  friend bool operator==(const CDateTime&, const CDateTime&) = default;
};

// Days in the given month of the given (proleptic Gregorian) year.
int DaysInMonth(int year, int month);
// The span between two date-times in days, fractions counted, without sign.
double DaysBetween(const CDateTime& a, const CDateTime& b);
