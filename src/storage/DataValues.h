#pragma once
// How the data file's attribute values are read and how dates are written. Numbers are
// written as plain decimal text.
#include <cstdint>
#include <optional>
#include <string_view>

#include "model/Clock.h"
#include "model/DateTime.h"

// A whole number: an optional sign and decimal digits, nothing else, within 32 bits
// (-2147483648 to 4294967295, so that unsigned durations read back). Anything else is not
// a number and gives the fallback.
int64_t ReadInteger(std::string_view text, int64_t fallback);
// The same for a text that ends with a null character (an attribute value as the parser
// holds it), read without measuring it first.
int64_t ReadInteger(const char* text, int64_t fallback);
// A fallback that no number gives: ReadInteger(text, NoNumber) == NoNumber says that the text
// is not a number.
inline constexpr int64_t NoNumber = -0x100000000ll;

// "true" and "false" in any letter case, or a whole number (non-zero is true); anything
// else raises CConversionError.
bool ReadBoolean(std::string_view text);

// Six numbers at fixed places of "yyyy-mm-dd hh:nn:ss" (the characters between them are
// not looked at). A place without a number, or holding 9999, makes the value the clock's
// present time; numbers that make no real date and time raise CConversionError.
CDateTime ReadDateTimeValue(std::string_view text, const CClock& clock);
// The same with the three numbers of "yyyy-mm-dd"; the time of day is 00:00:00.
CDateTime ReadDateValue(std::string_view text, const CClock& clock);
// The two without a clock: none where a number is missing (the text is then no date at
// all); the same CConversionError for numbers that make no real date and time.
std::optional<CDateTime> ReadStoredDateTime(std::string_view text);
std::optional<CDateTime> ReadStoredDate(std::string_view text);

// A date as the file holds it: "yyyy-mm-dd hh:nn:ss", or "yyyy-mm-dd" alone. The same texts
// as CDateTime's FormatDateTime and FormatDate, without the C formatting functions, which
// took half the time of saving a heavy file; kept in place, without an allocation.
struct CDateText {
  char Text[32];
};
CDateText DateTimeText(const CDateTime& value);
CDateText DateText(const CDateTime& value);

// An interval's StartOffset: the UTC offset of its Start, in whole minutes east of UTC with
// a sign ("+60" for CET, "+120" for CEST, "-300" for EST, "+0" for UTC), read and written in
// seconds. Reading takes a whole number as ReadInteger does within 24 hours either way; none
// for anything else (the caller then takes the zone's rules). An offset with seconds (local
// mean time before 1900) is written to the minute, towards zero.
std::optional<int32_t> ReadUtcOffset(const char* text);
CDateText UtcOffsetText(int32_t seconds);

// SortBy is stored as a word: 0 "Priority", 1 "Name", anything else "Category". Reading
// compares exactly, letter case included; an unknown word gives 2.
const char* SortByText(uint8_t sortBy);
uint8_t ReadSortBy(std::string_view text);
