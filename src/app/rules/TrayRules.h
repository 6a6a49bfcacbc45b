#pragma once
// What the tray shows beyond the icon and its hint: the balloon that offers an idle pause
// as work when the user comes back, the tray menu's title, its recently measured tasks and
// its "Started ... ago" with the sentences for a start that cannot be moved earlier, and the
// reminders of a forgotten timer. A task's name in them is shown as ShownName gives it
// (ShownText.h): its beginning, isolated, whatever its length. The texts are English unless a
// translate function is given (Wording.h).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/rules/StateRules.h"
#include "model/IntervalEdit.h"

struct CDateTime;
class CTask;
class CTaskList;
struct CIdlePause;

// A time away as people say it: minutes rounded to the nearest one (half a minute up),
// "14 min", "1 h", "2 h 5 min".
std::string AwayDuration(uint32_t seconds, FTranslate translate = nullptr);

// The balloon when a measurement resumes after an idle pause: none without a pause just
// left or when it was shorter than thresholdMinutes; else "Away 14 min — not counted", and
// a body that tells that a click counts the time as work of the task.
std::optional<CBalloonText> ReturnFromIdleBalloon(const std::optional<CIdlePause>& pause,
                                                  int32_t thresholdMinutes,
                                                  std::string_view taskName,
                                                  FTranslate translate = nullptr);

// The task's work on now's date: its intervals that start that day and the measurement
// under way (a measurement is closed and begun anew at midnight).
uint32_t TodaySeconds(const CTask& task, const CDateTime& now);

// The tray menu's title: "Email — 0:12:04 today", or that no task is chosen.
std::string TrayMenuTitle(const CTaskList& list, const CDateTime& now,
                          FTranslate translate = nullptr);

// The tasks the tray menu offers to measure: up to `most` tasks with at least one
// interval, latest interval start first, the active task left out (the menu's Start and
// Stop are for it). Tasks whose latest intervals start at the same moment keep the list's
// order.
std::vector<CTask*> RecentTasks(const CTaskList& list, std::size_t most = 5);

// Why the running measurement could not begin earlier, for the user.
std::string BeginEarlierRefusalText(EIntervalRefusal refusal, FTranslate translate = nullptr);

// The reminders of a forgotten timer, decided tick by tick. Nothing measured: the user has
// been active (input within the idle limit, no screen saver) without a break for
// ReminderActiveMinutes while the active task is not measured; told once, again only after
// something has been measured. A long measurement: the measurement has run without an
// idle pause for more than LongMeasurementHours; told once for that stretch (a pause or a
// stop begins a new one).
enum class EReminder { Nothing, NothingMeasured, LongMeasurement };  // not "None": X11 defines it
struct CReminderInput {
  bool Enabled = false;        // ForgottenTimerReminder
  bool HasActiveTask = false;  // what the hot key would start
  bool Measuring = false;
  bool Paused = false;         // an idle pause of the measurement
  bool UserActive = false;     // known input within the idle limit and no screen saver
  uint32_t NowTick = 0;        // ms
  int32_t ActiveMinutes = 10;  // ReminderActiveMinutes
  int32_t LongHours = 4;       // LongMeasurementHours
};
struct CReminderState {
  std::optional<uint32_t> ActiveSince;  // the user active with nothing measured since then
  bool NothingMeasuredTold = false;
  std::optional<uint32_t> WorkingSince;  // the measurement runs without a pause since then
  bool LongTold = false;
};
EReminder NextReminder(CReminderState& state, const CReminderInput& input);

// The reminder's balloon: "Nothing is being measured — Super+T starts Report", or
// "Report measured for over 4 h".
CBalloonText ReminderBalloon(EReminder reminder, char hotKey, std::string_view activeTask,
                             int32_t longHours, FTranslate translate = nullptr);
