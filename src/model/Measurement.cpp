/*
 * Keeps the one measurement's counts from the clock's tick and wall time. A state change that the
 * current state does not allow is ignored, and Update must be called to refresh the elapsed and
 * current pause seconds.
 */
#include "model/Measurement.h"

CMeasurement::CMeasurement(const CClock& clock) : StartTime(clock.Now()), Clock(&clock) {}

void CMeasurement::Start() {
  if (Running) return;
  Running = true;
  Paused = false;
  StartTick = Clock->Tick();
  StartTime = Clock->Now();
  ElapsedSeconds = PausedSeconds = CurrentPauseSeconds = 0;
}

void CMeasurement::Pause() {
  if (!Running || Paused) return;
  Paused = true;
  PauseTick = Clock->Tick();
}

void CMeasurement::Resume() {
  if (!Running || !Paused) return;
  Paused = false;
  PausedSeconds += TickSeconds(PauseTick, Clock->Tick());
  CurrentPauseSeconds = 0;
}

void CMeasurement::Stop() {
  if (!Running) return;
  // Closing an open pause first adds its seconds to PausedSeconds, so WorkSeconds leaves them out
  // after the stop.
  Resume();
  Running = false;
}

void CMeasurement::Update() {
  if (!Running) {
    CurrentPauseSeconds = 0;
    return;
  }
  CurrentPauseSeconds = Paused ? TickSeconds(PauseTick, Clock->Tick()) : 0;
  ElapsedSeconds =
      SpanSeconds(Clock->Tick() - StartTick, Clock->Now().ToSeconds() - StartTime.ToSeconds());
}
