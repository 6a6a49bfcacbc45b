#pragma once
// When the running program saves its data file besides the user's changes: at every 601st
// tick of the state timer (before the tick books its second, so that the file holds the
// measurement as it stood) and at once when the day counter has moved to a new date (the
// day that ended joins the daily records). The journal between saves is CJournalKeeper's
// (storage/JournalKeeper.h). Saves nothing itself: the program asks it at each tick.
#include "model/DateTime.h"

class CSavePolicy {
 public:
  static constexpr int TicksBetweenSaves = 600;  // the save comes at the 601st tick

  // Counts from nothing, with `day` the day counter's date at the start.
  explicit CSavePolicy(const CDateTime& day = {});

  // A tick of the state timer: true at every 601st one, which then counts from nothing.
  bool PeriodicSaveDue();
  // The day counter's date after a tick: true once when it differs from the one seen at
  // the start or at the call before (midnight, or a clock set to another day).
  bool NewDayBegun(const CDateTime& day);

 private:
  int TicksSinceSave = 0;
  CDateTime LastSeenDay;
};
