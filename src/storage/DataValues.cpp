#include "storage/DataValues.h"

#include <optional>
#include <string>

#include "storage/DataFileError.h"

namespace {

// An optional sign and decimal digits up to `atEnd`, within 32 bits; else the fallback.
template <class AtEnd>
int64_t ParseInteger(const char* p, AtEnd atEnd, int64_t fallback) {
  const bool negative = !atEnd(p) && *p == '-';
  if (!atEnd(p) && (*p == '-' || *p == '+')) ++p;
  if (atEnd(p)) return fallback;
  uint64_t value = 0;
  for (; !atEnd(p); ++p) {
    const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
    if (digit > 9) return fallback;
    value = value * 10 + digit;
    if (value > 0xFFFFFFFFull) return fallback;
  }
  const int64_t signedValue = negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value);
  return signedValue < -0x80000000ll ? fallback : signedValue;
}

// The number that the characters from position `first` (counted from 1) to `last` hold;
// none when they hold no number or lie past the end of the text.
std::optional<int64_t> NumberAt(std::string_view text, size_t first, size_t last) {
  if (text.size() < first) return std::nullopt;
  const int64_t missing = -0x100000000ll;  // outside what ReadInteger gives
  const int64_t value = ReadInteger(text.substr(first - 1, last - first + 1), missing);
  if (value == missing || value == 9999) return std::nullopt;
  return value;
}

const char* const DateTimeSentence =
    QT_TRANSLATE_NOOP("DataFile", "%1: '%2' is not a valid date and time");

CDateTime ValidOrThrow(const CDateTime& value, std::string_view text, const char* sentence) {
  if (!value.IsValid()) throw CConversionError(sentence, std::string(text));
  return value;
}

// The form the writer produces, every number with all its digits: read without detours,
// since a heavy file holds hundreds of thousands of them. Gives the same numbers as the
// general rule below, which takes every other text.
std::optional<CDateTime> ReadPlainDateTime(std::string_view text) {
  if (text.size() < 19) return std::nullopt;
  const auto* c = reinterpret_cast<const unsigned char*>(text.data());
  const auto digit = [c](int at) { return static_cast<unsigned>(c[at]) - unsigned{'0'}; };
  const unsigned y1 = digit(0), y2 = digit(1), y3 = digit(2), y4 = digit(3), mo1 = digit(5),
                 mo2 = digit(6), d1 = digit(8), d2 = digit(9), h1 = digit(11), h2 = digit(12),
                 mi1 = digit(14), mi2 = digit(15), s1 = digit(17), s2 = digit(18);
  if ((y1 > 9) | (y2 > 9) | (y3 > 9) | (y4 > 9) | (mo1 > 9) | (mo2 > 9) | (d1 > 9) | (d2 > 9) |
      (h1 > 9) | (h2 > 9) | (mi1 > 9) | (mi2 > 9) | (s1 > 9) | (s2 > 9))
    return std::nullopt;
  return CDateTime{static_cast<int>(y1 * 1000 + y2 * 100 + y3 * 10 + y4),
                   static_cast<int>(mo1 * 10 + mo2),
                   static_cast<int>(d1 * 10 + d2),
                   static_cast<int>(h1 * 10 + h2),
                   static_cast<int>(mi1 * 10 + mi2),
                   static_cast<int>(s1 * 10 + s2)};
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

// Writes the number with the given count of digits, zeros in front; false when it does not
// fit, so that the caller can take the general formatting.
bool PutDigits(char*& out, int value, int digits) {
  if (value < 0) return false;
  for (int i = digits - 1; i >= 0; --i) {
    out[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  out += digits;
  return value == 0;
}

bool PutDate(char*& out, const CDateTime& value) {
  if (!PutDigits(out, value.Year, 4)) return false;
  *out++ = '-';
  if (!PutDigits(out, value.Month, 2)) return false;
  *out++ = '-';
  return PutDigits(out, value.Day, 2);
}

CDateText FromString(const std::string& text) {
  CDateText result{};
  text.copy(result.Text, sizeof result.Text - 1);
  return result;
}

}  // namespace

int64_t ReadInteger(std::string_view text, int64_t fallback) {
  const char* const end = text.data() + text.size();
  return ParseInteger(
      text.data(), [end](const char* p) { return p == end; }, fallback);
}

int64_t ReadInteger(const char* text, int64_t fallback) {
  // Plain digits, as the writer puts them, in one tight loop: the terminating null ends it
  // as any other character that is no digit does.
  uint64_t value = 0;
  const char* p = text;
  for (unsigned digit; (digit = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9; ++p)
    value = value * 10 + digit;
  if (*p == '\0' && p != text && p - text <= 10)
    return value <= 0xFFFFFFFFull ? static_cast<int64_t>(value) : fallback;
  return ParseInteger(
      text, [](const char* q) { return *q == '\0'; }, fallback);
}

bool ReadBoolean(std::string_view text) {
  if (EqualsIgnoringAsciiCase(text, "true")) return true;
  if (EqualsIgnoringAsciiCase(text, "false")) return false;
  const int64_t missing = -0x100000000ll;
  const int64_t number = ReadInteger(text, missing);
  if (number == missing)
    throw CConversionError(QT_TRANSLATE_NOOP("DataFile", "%1: '%2' is not a valid boolean"),
                           std::string(text));
  return number != 0;
}

std::optional<CDateTime> ReadStoredDateTime(std::string_view text) {
  if (const std::optional<CDateTime> plain = ReadPlainDateTime(text)) {
    if (plain->Year == 9999) return std::nullopt;
    // Days up to the 28th exist in every month: only the others need the calendar.
    const CDateTime& v = *plain;
    if (v.Year >= 1 && v.Month >= 1 && v.Month <= 12 && v.Day >= 1 && v.Day <= 28 && v.Hour <= 23 &&
        v.Minute <= 59 && v.Second <= 59)
      return v;
    return ValidOrThrow(v, text, DateTimeSentence);
  }
  const auto year = NumberAt(text, 1, 4), month = NumberAt(text, 6, 7), day = NumberAt(text, 9, 10);
  const auto hour = NumberAt(text, 12, 13), minute = NumberAt(text, 15, 16),
             second = NumberAt(text, 18, 19);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  const CDateTime value{static_cast<int>(*year),   static_cast<int>(*month),
                        static_cast<int>(*day),    static_cast<int>(*hour),
                        static_cast<int>(*minute), static_cast<int>(*second)};
  return ValidOrThrow(value, text, DateTimeSentence);
}

std::optional<CDateTime> ReadStoredDate(std::string_view text) {
  const auto year = NumberAt(text, 1, 4), month = NumberAt(text, 6, 7), day = NumberAt(text, 9, 10);
  if (!year || !month || !day) return std::nullopt;
  const CDateTime value{static_cast<int>(*year), static_cast<int>(*month), static_cast<int>(*day)};
  return ValidOrThrow(value, text, QT_TRANSLATE_NOOP("DataFile", "%1: '%2' is not a valid date"));
}

CDateTime ReadDateTimeValue(std::string_view text, const CClock& clock) {
  return ReadStoredDateTime(text).value_or(clock.Now());
}

CDateTime ReadDateValue(std::string_view text, const CClock& clock) {
  return ReadStoredDate(text).value_or(clock.Now());
}

CDateText DateTimeText(const CDateTime& value) {
  CDateText result{};
  char* out = result.Text;
  if (!PutDate(out, value)) return FromString(value.FormatDateTime());
  *out++ = ' ';
  bool fits = PutDigits(out, value.Hour, 2);
  *out++ = ':';
  fits = PutDigits(out, value.Minute, 2) && fits;
  *out++ = ':';
  fits = PutDigits(out, value.Second, 2) && fits;
  return fits ? result : FromString(value.FormatDateTime());
}

CDateText DateText(const CDateTime& value) {
  CDateText result{};
  char* out = result.Text;
  return PutDate(out, value) ? result : FromString(value.FormatDate());
}

std::optional<int32_t> ReadUtcOffset(const char* text) {
  constexpr int64_t mostMinutes = 24 * 60;
  constexpr int64_t missing = -0x100000000ll;  // outside what ReadInteger gives
  const int64_t minutes = ReadInteger(text, missing);
  if (minutes == missing || minutes < -mostMinutes || minutes > mostMinutes) return std::nullopt;
  return static_cast<int32_t>(minutes * 60);
}

CDateText UtcOffsetText(int32_t seconds) {
  // Digit by digit, as the dates: a heavy file holds hundreds of thousands of offsets.
  CDateText result{};
  char* out = result.Text;
  const int32_t minutes = seconds / 60;
  *out++ = minutes < 0 ? '-' : '+';
  uint32_t rest =
      minutes < 0 ? 0u - static_cast<uint32_t>(minutes) : static_cast<uint32_t>(minutes);
  char digits[12];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest > 0);
  while (count > 0) *out++ = digits[--count];
  return result;
}

const char* SortByText(uint8_t sortBy) {
  switch (sortBy) {
    case 0:
      return "Priority";
    case 1:
      return "Name";
    default:
      return "Category";
  }
}

uint8_t ReadSortBy(std::string_view text) {
  if (text == "Priority") return 0;
  if (text == "Name") return 1;
  return 2;
}
