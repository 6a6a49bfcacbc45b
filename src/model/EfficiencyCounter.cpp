#include "model/EfficiencyCounter.h"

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
  // Unsigned 32-bit arithmetic, truncating, as the gauge has always shown it.
  Percent = ElapsedSeconds == 0 ? 0 : (WorkSeconds + CurrentWorkSeconds) * 100u / ElapsedSeconds;
}

void CEfficiencyCounter::Accumulate(const CMeasurement& measurement) {
  CurrentWorkSeconds = CurrentPauseSeconds = 0;
  WorkSeconds += measurement.WorkSeconds();
  PauseSeconds += measurement.PausedSeconds + measurement.CurrentPauseSeconds;
}
