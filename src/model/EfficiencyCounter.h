#pragma once
// Work and pause seconds over a span of wall time: the run of the program, or one day; its
// run time counted as the measurement counts its wall seconds (SpanSeconds), so that it
// holds the work and pause of every measurement inside it.
#include <cstdint>

#include "model/Clock.h"
#include "model/Kept.h"
#include "model/Measurement.h"

class CEfficiencyCounter {
 public:
  explicit CEfficiencyCounter(const CClock& clock);

  void Reset();
  // Shows the running measurement's seconds as the current ones and recomputes Percent.
  void Update(const CMeasurement& measurement);
  // Books a measurement that was just stopped into the sums.
  void Accumulate(const CMeasurement& measurement);

  // The three totals of the day's record.
  uint32_t TotalTime() const { return CarriedSeconds + ElapsedSeconds; }
  uint32_t TotalPauseTime() const { return PauseSeconds + CurrentPauseSeconds; }
  uint32_t TotalWorkTime() const { return WorkSeconds + CurrentWorkSeconds; }

  CDateTime StartTime;
  uint32_t StartTick = 0;
  uint32_t CarriedSeconds = 0;
  uint32_t ElapsedSeconds = 0;
  uint32_t WorkSeconds = 0;
  uint32_t CurrentWorkSeconds = 0;
  uint32_t PauseSeconds = 0;
  uint32_t CurrentPauseSeconds = 0;
  uint32_t Percent = 0;
  // The day's stored record held this beside its seconds (the data file's unknown content);
  // it goes with the day into its record. Reset clears it.
  CKeptRef Kept;

 private:
  const CClock* Clock;
};
