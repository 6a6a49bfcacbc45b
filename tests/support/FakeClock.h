#pragma once
// A clock source that the tests move by hand: the tick and the local time advance
// together unless a test sets one of them alone (a clock change, a sleep).
#include "Clock.h"

class FakeClockSource : public IClockSource {
 public:
  explicit FakeClockSource(CDateTime now, uint32_t tick = 1000000) : TickValue(tick), NowValue(now) {}
  uint32_t TickCount() override { return TickValue; }
  CDateTime LocalNow() override { return NowValue; }

  void Advance(uint32_t milliseconds) {
    TickValue += milliseconds;
    NowSeconds += milliseconds;
    NowValue = CDateTime::FromSeconds(NowValue.ToSeconds() + NowSeconds / 1000);
    NowSeconds %= 1000;
  }
  void SetNow(CDateTime now) { NowValue = now; }
  void SetTick(uint32_t tick) { TickValue = tick; }

 private:
  uint32_t TickValue;
  CDateTime NowValue;
  uint32_t NowSeconds = 0;  // milliseconds not yet carried into NowValue
};

inline CDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return CDateTime{y, mo, d, h, mi, s};
}
