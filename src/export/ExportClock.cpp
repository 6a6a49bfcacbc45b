#include "ExportClock.h"

#include <chrono>
#include <ctime>

uint32_t CLocalClockSource::TickCount() {
  const auto elapsed = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

CDateTime CLocalClockSource::LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return CDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                   local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::optional<CDateTime> ParseMoment(std::string_view text) {
  static constexpr std::string_view pattern = "dddd-dd-dd dd:dd:dd";
  if (text.size() != pattern.size()) return std::nullopt;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (pattern[i] == 'd' ? !digit : text[i] != pattern[i]) return std::nullopt;
  }
  const auto number = [text](size_t at, size_t length) {
    int value = 0;
    for (size_t i = at; i < at + length; ++i) value = value * 10 + (text[i] - '0');
    return value;
  };
  const CDateTime moment{number(0, 4), number(5, 2),  number(8, 2),
                         number(11, 2), number(14, 2), number(17, 2)};
  if (!moment.IsValid()) return std::nullopt;
  return moment;
}
