/*
 * Keeps a span's work, pause and run seconds. Finished measurements go into WorkSeconds and
 * PauseSeconds, while the running one shows only in the Current fields. The elapsed time is
 * measured again from the start snapshot on each Update. Corrections run through Rebooked on the
 * totals and are then split back into the booked sums and CarriedSeconds. Every change ends in
 * Recompute, so Percent follows the totals.
 */
#include "model/EfficiencyCounter.h"

#include <algorithm>
#include <limits>

#include "model/IntervalEdit.h"

uint32_t EfficiencyPercent(uint32_t workSeconds, uint32_t runSeconds) {
  if (runSeconds == 0) return 0;
  // The 64-bit product cannot overflow. For example, 3600 of 7200 seconds gives 50.
  return static_cast<uint32_t>(std::min<uint64_t>(100, uint64_t{workSeconds} * 100 / runSeconds));
}

CEfficiencyCounter::CEfficiencyCounter(const CClock& clock) : Clock(&clock) { Reset(); }

void CEfficiencyCounter::Reset() {
  StartTime = Clock->Now();
  StartTick = Clock->Tick();
  CarriedSeconds = ElapsedSeconds = WorkSeconds = CurrentWorkSeconds = 0;
  PauseSeconds = CurrentPauseSeconds = Percent = 0;
  Kept.reset();
}

void CEfficiencyCounter::Update(const CMeasurement& measurement) {
  if (measurement.Running) {
    CurrentWorkSeconds = measurement.WorkSeconds();
    CurrentPauseSeconds = measurement.PausedSeconds + measurement.CurrentPauseSeconds;
  } else {
    CurrentWorkSeconds = CurrentPauseSeconds = 0;
  }
  ElapsedSeconds =
      SpanSeconds(Clock->Tick() - StartTick, Clock->Now().ToSeconds() - StartTime.ToSeconds());
  Recompute();
}

void CEfficiencyCounter::Accumulate(const CMeasurement& measurement) {
  // The current seconds are cleared first; otherwise the stopped measurement would count both here
  // and in the sums.
  CurrentWorkSeconds = CurrentPauseSeconds = 0;
  WorkSeconds += measurement.WorkSeconds();
  PauseSeconds += measurement.PausedSeconds + measurement.CurrentPauseSeconds;
  Recompute();
}

void CEfficiencyCounter::Rebook(int64_t work, int64_t pause) {
  const CEfficiency before{StartTime, static_cast<int32_t>(TotalTime()),
                           static_cast<int32_t>(TotalPauseTime()),
                           static_cast<int32_t>(TotalWorkTime())};
  const CEfficiency after = Rebooked(before, work, pause);
  // Rebooked worked on totals that include the current seconds, so these are taken off to leave
  // only the booked sums.
  WorkSeconds = AddSeconds(static_cast<uint32_t>(after.WorkTime), -int64_t{CurrentWorkSeconds});
  PauseSeconds = AddSeconds(static_cast<uint32_t>(after.PauseTime), -int64_t{CurrentPauseSeconds});
  // Rebooked never lowers the run time, so only its growth, never a negative amount, goes to
  // CarriedSeconds.
  CarriedSeconds = AddSeconds(CarriedSeconds, int64_t{static_cast<uint32_t>(after.Time)} -
                                                  static_cast<uint32_t>(before.Time));
  Recompute();
}

void CEfficiencyCounter::Take(const CEfficiency& seconds) {
  CarriedSeconds += static_cast<uint32_t>(seconds.Time);
  PauseSeconds += static_cast<uint32_t>(seconds.PauseTime);
  WorkSeconds += static_cast<uint32_t>(seconds.WorkTime);
  Rebook(0, 0);
}
