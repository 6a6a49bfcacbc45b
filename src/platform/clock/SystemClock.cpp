#include "platform/clock/SystemClock.h"

#ifdef _WIN32
#include "platform/win/WinApi.h"
#else
#include <chrono>
#endif

uint32_t SystemTickCount() {
#ifdef _WIN32
  // The same counter that GetLastInputInfo reports on.
  return GetTickCount();
#else
  using namespace std::chrono;
  const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  return static_cast<uint32_t>(ms);
#endif
}

CDateTime LocalDateTime(std::time_t moment) {
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &moment);
#else
  localtime_r(&moment, &local);
#endif
  CDateTime result;
  result.Year = local.tm_year + 1900;
  result.Month = local.tm_mon + 1;
  result.Day = local.tm_mday;
  result.Hour = local.tm_hour;
  result.Minute = local.tm_min;
  // A leap second (60) is folded into the last second of the minute.
  result.Second = local.tm_sec > 59 ? 59 : local.tm_sec;
#ifdef _WIN32
  // The local fields read as UTC, less the moment: the offset in force.
  result.UtcOffset = static_cast<int32_t>(_mkgmtime(&local) - moment);
#else
  result.UtcOffset = static_cast<int32_t>(local.tm_gmtoff);
#endif
  return result;
}
