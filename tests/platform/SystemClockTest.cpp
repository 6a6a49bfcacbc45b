// The system clock that feeds the model's clock snapshot.
#include <gtest/gtest.h>

#include <QTest>

#include <cstdlib>
#include <ctime>

#include "SystemClock.h"

namespace {

TEST(SystemClockTest, TickMovesWithTime) {
  CSystemClock clock;
  const uint32_t before = clock.TickCount();
  QTest::qWait(300);
  const uint32_t elapsed = clock.TickCount() - before;
  EXPECT_GE(elapsed, 300u);
  EXPECT_LT(elapsed, 2000u);
}

CDateTime FromTm(const std::tm& t) {
  return CDateTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

// In a zone 5:45 ahead of UTC (no zone files needed), the local time is UTC plus that.
TEST(SystemClockTest, LocalNowIsTheLocalTimeOfTheZone) {
  const char* previous = std::getenv("TZ");
  const std::string saved = previous ? previous : "";
  setenv("TZ", "HLG-5:45", 1);
  tzset();

  CSystemClock clock;
  const std::time_t start = std::time(nullptr);
  const CDateTime now = clock.LocalNow();
  const std::time_t end = std::time(nullptr);
  std::tm expected{};
  bool matched = false;
  for (std::time_t t = start; t <= end && !matched; ++t) {
    const std::time_t shifted = t + 5 * 3600 + 45 * 60;
    gmtime_r(&shifted, &expected);
    matched = now == FromTm(expected);
  }
  EXPECT_TRUE(matched) << now.Year << "-" << now.Month << "-" << now.Day << " " << now.Hour << ":" << now.Minute
                       << ":" << now.Second;

  if (previous)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

}  // namespace
