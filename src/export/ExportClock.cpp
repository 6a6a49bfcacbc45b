/*
 * Parses fixed-width date and date-time texts. ParseMoment checks the shape against a pattern,
 * reads the six numbers and lets CDateTime reject dates that cannot exist. ParseDay appends
 * midnight and reuses ParseMoment.
 */
#include "export/ExportClock.h"

#include <string>

std::optional<CDateTime> ParseMoment(std::string_view text) {
  static constexpr std::string_view pattern = "dddd-dd-dd dd:dd:dd";
  if (text.size() != pattern.size()) return std::nullopt;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    // Each 'd' needs a digit and each other place its exact separator, so a one-digit month
    // already fails the length test.
    if (pattern[i] == 'd' ? !digit : text[i] != pattern[i]) return std::nullopt;
  }
  const auto number = [text](size_t at, size_t length) {
    int value = 0;
    for (size_t i = at; i < at + length; ++i) value = value * 10 + (text[i] - '0');
    return value;
  };
  const CDateTime moment{number(0, 4),  number(5, 2),  number(8, 2),
                         number(11, 2), number(14, 2), number(17, 2)};
  // The pattern lets through month 13 or second 99; IsValid decides whether the moment exists.
  if (!moment.IsValid()) return std::nullopt;
  return moment;
}

std::optional<CDateTime> ParseDay(std::string_view text) {
  if (text.size() != 10) return std::nullopt;
  return ParseMoment(std::string(text) + " 00:00:00");
}
