/*
 * Turns model state and settings into the tray's texts and lists, and decides when a reminder is
 * due. Each sentence goes through Say with the "TrayText" context, and FillIn fills its
 * placeholders. NextReminder is the only function that keeps state. The caller must pass the same
 * CReminderState on every tick, and its Told flags keep each reminder to once per stretch.
 */
#include "app/rules/TrayRules.h"

#include <algorithm>

#include "model/ShownText.h"
#include "model/TaskList.h"

std::string AwayDuration(uint32_t seconds, FTranslate translate) {
  // Adding 30 rounds to the nearest minute. For example, 89 s gives 119/60 = 1 min, 90 s gives 2
  // min, and 3870 s gives 65 min, shown as 1 h 5 min.
  const uint32_t minutes = (seconds + 30) / 60;
  const uint32_t hours = minutes / 60;
  const uint32_t rest = minutes % 60;
  // Under an hour only minutes are shown, so 0 to 29 s reads "0 min".
  if (hours == 0)
    return FillIn(Say(translate, "TrayText", QT_TRANSLATE_NOOP("TrayText", "%1 min")),
                  {std::to_string(minutes)});
  if (rest == 0)
    return FillIn(Say(translate, "TrayText", QT_TRANSLATE_NOOP("TrayText", "%1 h")),
                  {std::to_string(hours)});
  return FillIn(Say(translate, "TrayText", QT_TRANSLATE_NOOP("TrayText", "%1 h %2 min")),
                {std::to_string(hours), std::to_string(rest)});
}

std::optional<CBalloonText> ReturnFromIdleBalloon(const std::optional<CIdlePause>& pause,
                                                  int32_t thresholdMinutes,
                                                  std::string_view taskName, FTranslate translate) {
  if (!pause || !OfferPauseAsWork(pause->Seconds, thresholdMinutes)) return std::nullopt;
  // The title and the body share one rounded duration, so both say the same time.
  const std::string away = AwayDuration(pause->Seconds, translate);
  return CBalloonText{
      FillIn(Say(translate, "TrayText", QT_TRANSLATE_NOOP("TrayText", "Away %1 — not counted")),
             {away}),
      FillIn(Say(translate, "TrayText",
                 QT_TRANSLATE_NOOP("TrayText", "Click here to count the %1 as work on %2.")),
             {away, ShownName(taskName)})};
}

uint32_t TodaySeconds(const CTask& task, const CDateTime& now) {
  // The sum starts from the running measurement and adds each interval that starts on now's date.
  // An interval with a WorkTime of zero or less is skipped, so a negative value never enters the
  // unsigned sum.
  uint32_t seconds = task.CurrentWorkSeconds;
  for (const CCount& count : task.Counts)
    if (count.Start.SameDate(now) && count.WorkTime > 0)
      seconds += static_cast<uint32_t>(count.WorkTime);
  return seconds;
}

std::string TrayMenuTitle(const CTaskList& list, const CDateTime& now, FTranslate translate) {
  const CTask* active = list.GetActiveTask();
  if (!active) return Say(translate, "TrayText", QT_TRANSLATE_NOOP("TrayText", "No task chosen"));
  return FillIn(Say(translate, "TrayText", QT_TRANSLATE_NOOP("TrayText", "%1 — %2 today")),
                {ShownName(active->Name), FormatDuration(TodaySeconds(*active, now))});
}

std::vector<CTask*> RecentTasks(const CTaskList& list, std::size_t most) {
  struct CLatest {
    CTask* Task;
    int64_t Start;
  };
  std::vector<CLatest> measured;
  for (const auto& task : list.Tasks) {
    if (task->Active || task->Counts.empty()) continue;
    // The latest start is the maximum over all of a task's intervals, not its last one.
    int64_t latest = task->Counts.front().Start.UtcSeconds();
    for (const CCount& count : task->Counts) latest = std::max(latest, count.Start.UtcSeconds());
    measured.push_back({task.get(), latest});
  }
  // The greater-than comparison puts the newest first, and stable_sort keeps list order among
  // equal starts.
  std::stable_sort(measured.begin(), measured.end(),
                   [](const CLatest& a, const CLatest& b) { return a.Start > b.Start; });
  std::vector<CTask*> recent;
  // A `most` of 0 gives an empty list.
  for (std::size_t i = 0; i < measured.size() && i < most; ++i) recent.push_back(measured[i].Task);
  return recent;
}

std::string BeginEarlierRefusalText(EIntervalRefusal refusal, FTranslate translate) {
  const auto say = [translate](const char* text) { return Say(translate, "TrayText", text); };
  switch (refusal) {
    case EIntervalRefusal::Allowed:
      return {};
    case EIntervalRefusal::NotMeasuring:
      return say(QT_TRANSLATE_NOOP("TrayText", "Nothing is being measured."));
    case EIntervalRefusal::PreviousDay:
      return say(QT_TRANSLATE_NOOP("TrayText",
                                   "A measurement cannot begin before today's midnight; stop it "
                                   "and add yesterday's time as an interval."));
    case EIntervalRefusal::Overlap:
      return say(QT_TRANSLATE_NOOP("TrayText",
                                   "The task was already measured then: the earlier start would "
                                   "overlap its last interval."));
    // Any other refusal value gets a generic sentence; Allowed, above, gives an empty string.
    default:
      return say(
          QT_TRANSLATE_NOOP("TrayText", "The start of the measurement cannot be moved there."));
  }
}

EReminder NextReminder(CReminderState& state, const CReminderInput& input) {
  const uint32_t now = input.NowTick;
  // Measuring ends the active-but-unmeasured stretch and clears its flag, so a later stretch
  // without measuring can remind again.
  if (input.Measuring) {
    state.ActiveSince.reset();
    state.NothingMeasuredTold = false;
    // A pause ends the working stretch and clears LongTold, so a long measurement after it is told
    // anew.
    if (input.Paused) {
      state.WorkingSince.reset();
      state.LongTold = false;
      return EReminder::Nothing;
    }
    // The stretch opens on its first unpaused tick even when reminders are off, so turning them on
    // mid-stretch counts from its real start.
    if (!state.WorkingSince) state.WorkingSince = now;
    if (!input.Enabled || state.LongTold) return EReminder::Nothing;
    // The tick difference is unsigned, so it stays right across one wrap of the counter. The test
    // is strict: with LongHours 4 it fires above 14400000 ms, not at it.
    if (now - *state.WorkingSince > uint32_t(input.LongHours) * 3600000u) {
      state.LongTold = true;
      return EReminder::LongMeasurement;
    }
    return EReminder::Nothing;
  }
  state.WorkingSince.reset();
  state.LongTold = false;
  // Idleness or no active task resets the stretch but keeps NothingMeasuredTold, so no second
  // reminder comes until something is measured.
  if (!input.UserActive || !input.HasActiveTask) {
    state.ActiveSince.reset();
    return EReminder::Nothing;
  }
  if (!state.ActiveSince) state.ActiveSince = now;
  if (!input.Enabled || state.NothingMeasuredTold) return EReminder::Nothing;
  // This test is inclusive: with ActiveMinutes 10 it fires at exactly 600000 ms.
  if (now - *state.ActiveSince >= uint32_t(input.ActiveMinutes) * 60000u) {
    state.NothingMeasuredTold = true;
    return EReminder::NothingMeasured;
  }
  return EReminder::Nothing;
}

CBalloonText ReminderBalloon(EReminder reminder, char hotKey, std::string_view activeTask,
                             int32_t longHours, FTranslate translate) {
  const std::string key = std::string(1, hotKey);
  // Any other value, Nothing included, gets the nothing-measured balloon.
  if (reminder == EReminder::LongMeasurement)
    return {FillIn(Say(translate, "TrayText",
                       QT_TRANSLATE_N_NOOP("TrayText", "%1 measured for over %n h"), longHours),
                   {ShownName(activeTask)}),
            FillIn(Say(translate, "TrayText",
                       QT_TRANSLATE_NOOP(
                           "TrayText",
                           "The measurement has run without a break since then. If you forgot it, "
                           "stop it with Super+%1; time you did not work can be taken out in the "
                           "task's intervals.")),
                   {key})};
  return {
      FillIn(Say(translate, "TrayText",
                 QT_TRANSLATE_NOOP("TrayText", "Nothing is being measured — Super+%1 starts %2")),
             {key, ShownName(activeTask)}),
      Say(translate, "TrayText",
          QT_TRANSLATE_NOOP(
              "TrayText",
              "You have been at the computer for a while without a running measurement."))};
}
