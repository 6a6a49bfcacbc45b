/*
 * Counts ticks toward the periodic save and keeps the last date seen, so each new date reports
 * once.
 */
#include "app/SavePolicy.h"

CSavePolicy::CSavePolicy(const CDateTime& day) : LastSeenDay(day) {}

bool CSavePolicy::PeriodicSaveDue() {
  if (++TicksSinceSave <= TicksBetweenSaves) return false;
  TicksSinceSave = 0;
  return true;
}

bool CSavePolicy::NewDayBegun(const CDateTime& day) {
  if (day.SameDate(LastSeenDay)) return false;
  LastSeenDay = day;
  return true;
}
