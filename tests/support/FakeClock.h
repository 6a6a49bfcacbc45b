#pragma once
// A clock source that the tests move by hand: the tick and the local time advance
// together unless a test sets one of them alone (a clock change, a sleep). Its time zone is
// UTC unless a test gives it others' rules (SetZone, BerlinRules): the present moment is
// kept in UTC and read out in local time, so that it passes through a change of the clocks
// as a real clock does.
#include <utility>
#include <vector>

#include "model/Clock.h"

class FakeClockSource : public IClockSource {
 public:
  explicit FakeClockSource(CDateTime now, uint32_t tick = 1000000)
      : TickValue(tick), NowUtc(now.ToSeconds()) {}
  uint32_t TickCount() override { return TickValue; }
  CDateTime LocalNow() override { return LocalAt(*this, NowUtc); }
  int32_t UtcOffsetAt(int64_t utcSeconds) const override {
    int32_t offset = Offset;
    for (const auto& [from, next] : Changes)
      if (utcSeconds >= from) offset = next;
    return offset;
  }

  void Advance(uint32_t milliseconds) {
    TickValue += milliseconds;
    NowMilliseconds += milliseconds;
    NowUtc += NowMilliseconds / 1000;
    NowMilliseconds %= 1000;
  }
  // The local wall time now (the earlier moment where the zone shows it twice).
  void SetNow(CDateTime now) { NowUtc = Zoned(*this, now).UtcSeconds(); }
  // The present moment in UTC seconds: the later pass of a repeated hour, for one.
  void SetNowUtc(int64_t utcSeconds) { NowUtc = utcSeconds; }
  void SetTick(uint32_t tick) { TickValue = tick; }
  // The zone: `offset` seconds east of UTC, then from each moment (UTC seconds, in order)
  // the offset paired with it. The local wall time now stays as it was.
  void SetZone(int32_t offset, std::vector<std::pair<int64_t, int32_t>> changes = {}) {
    const CDateTime wall = LocalNow();
    Offset = offset;
    Changes = std::move(changes);
    SetNow(wall);
  }

 private:
  uint32_t TickValue;
  int64_t NowUtc;
  uint32_t NowMilliseconds = 0;  // not yet carried into NowUtc
  int32_t Offset = 0;
  std::vector<std::pair<int64_t, int32_t>> Changes;
};

inline CDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return CDateTime{y, mo, d, h, mi, s};
}

// Central European time in 2026: CET (+1:00), CEST (+2:00) from 29 March 01:00 UTC (02:00
// CET becomes 03:00 CEST), CET again from 25 October 01:00 UTC (03:00 CEST becomes 02:00 CET).
inline void BerlinRules(FakeClockSource& source) {
  source.SetZone(3600,
                 {{At(2026, 3, 29, 1).ToSeconds(), 7200}, {At(2026, 10, 25, 1).ToSeconds(), 3600}});
}
// A wall time with the Central European offset: CET(...) +1:00, CEST(...) +2:00.
inline CDateTime CET(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return At(y, mo, d, h, mi, s).WithOffset(3600);
}
inline CDateTime CEST(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return At(y, mo, d, h, mi, s).WithOffset(7200);
}
