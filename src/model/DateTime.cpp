/*
 * Converts between CDateTime's wall time and a plain count of seconds on the proleptic Gregorian
 * calendar, without time zones. ToSeconds and FromSeconds are inverses and also work for counts
 * before 1970. FromUtc builds on them: it shifts a UTC moment by the offset, converts it and tags
 * the result with that offset. Validation, formatting and DaysBetween all work on the wall-time
 * fields.
 */
#include "model/DateTime.h"

#include <cstdio>
#include <cstdlib>

namespace {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Days from 1970-01-01 to the given civil date (proleptic Gregorian calendar).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Counting years from March puts February, and so the leap day, at the end of the year. January
  // and February belong to the year before, and no leap test is needed below.
  y -= m <= 2;
  // This is floor division, so negative years also get yoe in 0..399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // The day of the year is counted from 1 March. For example, 1 January gives (153*10+2)/5 + 0 =
  // 306.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // Worked example, 1970-01-01: y 1969, era 4, yoe 369, doy 306, doe 135080, and 584388 + 135080 -
  // 719468 = 0.
  return era * 146097 + doe - 719468;
}

}  // namespace

int DaysInMonth(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // A month outside 1..12 has 0 days, so IsValid rejects any day in it.
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool CDateTime::IsValid() const {
  // UtcOffset is not checked; only the wall-time fields are.
  return Year >= 1 && Year <= 9999 && Month >= 1 && Month <= 12 && Day >= 1 &&
         Day <= DaysInMonth(Year, Month) && Hour >= 0 && Hour <= 23 && Minute >= 0 &&
         Minute <= 59 && Second >= 0 && Second <= 59;
}

int64_t CDateTime::ToSeconds() const {
  // Fields out of range are not rejected but carry over: hour 24 gives the next day's midnight.
  return DaysFromCivil(Year, Month, Day) * 86400 + Hour * 3600 + Minute * 60 + Second;
}

CDateTime CDateTime::FromSeconds(int64_t seconds) {
  int64_t days = seconds / 86400;
  int64_t rest = seconds % 86400;
  // The division truncates toward zero, so a negative rest is moved into the day before. For
  // example, -1 gives day -1, 86399 seconds, which is 1969-12-31 23:59:59.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  // Inverse of DaysFromCivil.
  const int64_t z = days + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  CDateTime result;
  result.Day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  result.Month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // Months 1 and 2 come at the end of a March-based year, so they belong to the next civil year.
  result.Year = static_cast<int>(yoe + era * 400 + (result.Month <= 2));
  result.Hour = static_cast<int>(rest / 3600);
  result.Minute = static_cast<int>(rest / 60 % 60);
  result.Second = static_cast<int>(rest % 60);
  return result;
}

CDateTime CDateTime::FromUtc(int64_t utcSeconds, int32_t offset) {
  // The offset is added before the conversion. For example, UTC 0 with offset 3600 gives
  // 1970-01-01 01:00:00, tagged 3600.
  return FromSeconds(utcSeconds + offset).WithOffset(offset);
}

std::string CDateTime::FormatDateTime() const {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", Year, Month, Day, Hour, Minute,
                Second);
  return text;
}

std::string CDateTime::FormatDate() const {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", Year, Month, Day);
  return text;
}

double DaysBetween(const CDateTime& a, const CDateTime& b) {
  // Wall seconds are used, not UtcSeconds, so the two offsets play no part.
  return static_cast<double>(std::llabs(a.ToSeconds() - b.ToSeconds())) / 86400.0;
}
