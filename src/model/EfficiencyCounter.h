#pragma once
// Work and pause seconds over a span of wall time: the run of the program, or one day; its
// run time counted as the measurement counts its wall seconds (SpanSeconds), so that it
// holds the work and pause of every measurement inside it. Work booked from before the span
// began (a measurement begun earlier, a corrected interval) lengthens the run time to hold
// it too: the run time is never shorter than the work and pause counted.
#include <cstdint>

#include "model/Clock.h"
#include "model/Efficiency.h"
#include "model/Kept.h"
#include "model/Measurement.h"

// The share of the run time that was work, in percent, truncated: 0 without run time, and
// never more than 100 (work counted twice, for two tasks at once, does not make more of it).
uint32_t EfficiencyPercent(uint32_t workSeconds, uint32_t runSeconds);

class CEfficiencyCounter {
 public:
  explicit CEfficiencyCounter(const CClock& clock);

  void Reset();
  // Shows the running measurement's seconds as the current ones and recomputes Percent.
  void Update(const CMeasurement& measurement);
  // Books a measurement that was just stopped into the sums.
  void Accumulate(const CMeasurement& measurement);
  // Takes work and pause seconds into the sums (positive) or out of them (negative), as a
  // correction does (Rebooked): neither falls below 0, the current seconds stay, and the run
  // time grows (CarriedSeconds) when work and pause together would exceed it; it never
  // shrinks. Rebook(0, 0) only lets the run time catch up with the work of a measurement
  // begun before the span.
  void Rebook(int64_t work, int64_t pause);
  // Adds the seconds of a record of the same span (the part of a run that its data file
  // lacked): its run time to CarriedSeconds, its work and pause to the sums; then as
  // Rebook(0, 0).
  void Take(const CEfficiency& seconds);

  // The three totals of the day's record, and Percent's share of work over them.
  uint32_t TotalTime() const { return CarriedSeconds + ElapsedSeconds; }
  uint32_t TotalPauseTime() const { return PauseSeconds + CurrentPauseSeconds; }
  uint32_t TotalWorkTime() const { return WorkSeconds + CurrentWorkSeconds; }

  CDateTime StartTime;
  uint32_t StartTick = 0;
  // Run time beyond ElapsedSeconds: the earlier runs of the day (the loader sets it) and the
  // time before the span that booked work covers.
  uint32_t CarriedSeconds = 0;
  uint32_t ElapsedSeconds = 0;
  uint32_t WorkSeconds = 0;
  uint32_t CurrentWorkSeconds = 0;
  uint32_t PauseSeconds = 0;
  uint32_t CurrentPauseSeconds = 0;
  // EfficiencyPercent of the totals, recomputed by every call above that changes them.
  uint32_t Percent = 0;
  // The day's stored record held this beside its seconds (the data file's unknown content);
  // it goes with the day into its record. Reset clears it.
  CKeptRef Kept;

 private:
  void Recompute() { Percent = EfficiencyPercent(TotalWorkTime(), TotalTime()); }

  const CClock* Clock;
};
