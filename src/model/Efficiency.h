#pragma once
// One past day's record: how long the program ran, how much of the measured time
// was idle pause, and how much was work.
#include <cstdint>

#include "DateTime.h"

struct CEfficiency {
  CDateTime Date;  // only the calendar date matters
  int32_t Time = 0;
  int32_t PauseTime = 0;
  int32_t WorkTime = 0;
};
