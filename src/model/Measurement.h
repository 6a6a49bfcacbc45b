#pragma once
// The one measurement under way: wall seconds since its start, counted as SpanSeconds
// counts them (the seconds of the local clock, kept within a second of the tick), and the
// idle pauses inside it, each pause truncated to whole seconds by itself.
#include <cstdint>

#include "model/Clock.h"

class CMeasurement {
 public:
  explicit CMeasurement(const CClock& clock);

  void Start();
  void Pause();
  void Resume();
  void Stop();
  void Update();
  // ElapsedSeconds less every pause second; never negative.
  uint32_t WorkSeconds() const { return ElapsedSeconds - (PausedSeconds + CurrentPauseSeconds); }

  CDateTime StartTime;
  uint32_t StartTick = 0;
  uint32_t PauseTick = 0;
  uint32_t ElapsedSeconds = 0;
  uint32_t PausedSeconds = 0;
  uint32_t CurrentPauseSeconds = 0;
  bool Running = false;
  bool Paused = false;

 private:
  const CClock* Clock;
};
