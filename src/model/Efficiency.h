#pragma once
// One past day's record: how long the program ran, how much of the measured time
// was idle pause, and how much was work.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "model/DateTime.h"
#include "model/Kept.h"

// A count of seconds as the unsigned 32-bit fields hold them, changed by `change` and kept
// within their range (never below 0, never past the largest value).
inline uint32_t AddSeconds(uint32_t value, int64_t change) {
  const int64_t sum = int64_t{value} + change;
  return static_cast<uint32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<uint32_t>::max()));
}

struct CEfficiency {
  CDateTime Date;  // only the calendar date matters
  int32_t Time = 0;
  int32_t PauseTime = 0;
  int32_t WorkTime = 0;
  CKeptRef Kept = nullptr;  // what the data file held on this record that the program does not read

  // Adds the seconds of another record of the same day (the clock set forward and back
  // again leaves two), as the unsigned durations they are.
  void Add(const CEfficiency& other) {
    const auto sum = [](int32_t a, int32_t b) {
      return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
    };
    Time = sum(Time, other.Time);
    PauseTime = sum(PauseTime, other.PauseTime);
    WorkTime = sum(WorkTime, other.WorkTime);
  }
};
