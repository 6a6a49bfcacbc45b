/*
 * Holds the platform-free decisions the timer and hot-key handling ask for. These are idle
 * detection and hot-key debouncing from millisecond tick counters, the tray icon and hint from the
 * list's measuring and paused state, and the balloon texts. Durations come from FormatDuration and
 * names from ShownName. The balloon functions read the list before the toggle they announce.
 */
#include "app/rules/StateRules.h"

#include <cstdio>

#include "model/ShownText.h"
#include "model/TaskList.h"

std::string FormatDuration(uint32_t seconds) {
  char text[32];
  // Hours do not wrap: 90061 gives "25:01:01".
  std::snprintf(text, sizeof text, "%u:%02u:%02u", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

bool IsIdle(uint32_t nowTick, uint32_t lastInputTick, int32_t maxIdleSeconds) {
  // maxIdleSeconds is scaled by 1000 to match the ticks. A limit of 60 means idle from a
  // difference of 60000, that value included.
  return nowTick - lastInputTick >= static_cast<uint32_t>(maxIdleSeconds) * 1000u;
}

bool HotKeyPressActs(uint32_t nowTick, uint32_t lastHotKeyTick) {
  // Strictly more: a press exactly 1000 ticks after the last one is ignored.
  return nowTick - lastHotKeyTick > 1000u;
}

int TrayIconIndex(const CTaskList& list) {
  // Paused is tested before measuring, so a paused measurement shows icon 1, not 2.
  if (list.IsPaused()) return 1;
  return list.IsMeasuring() ? 2 : 0;
}

std::string TrayHint(const CTaskList& list, FTranslate translate) {
  if (!list.IsMeasuring())
    return Say(translate, "TrayText", QT_TRANSLATE_NOOP("TrayText", "Horalog [stopped]"));
  const CTask* active = list.GetActiveTask();
  // A measurement with no active task gets the generic started hint without times.
  if (!active)
    return Say(translate, "TrayText", QT_TRANSLATE_NOOP("TrayText", "Horalog [started]"));
  return FillIn(Say(translate, "TrayText", QT_TRANSLATE_NOOP("TrayText", "Horalog - %1 [%2]")),
                {ShownName(active->Name), FormatDuration(active->RunSeconds())});
}

std::string BalloonBody(const CTask* active, FTranslate translate) {
  if (!active) return " - ";
  return FillIn(Say(translate, "TrayText",
                    QT_TRANSLATE_NOOP("TrayText", "Task name: %1\nCurrent: %2\nTotal: %3")),
                {ShownName(active->Name), FormatDuration(active->RunSeconds()),
                 FormatDuration(active->TotalSeconds())});
}

CBalloonText HotKeyBalloon(const CTaskList& list, FTranslate translate) {
  // The title and body both read the same untoggled list, so the body shows the task's times as
  // they stood when the key was pressed.
  return {list.IsMeasuring()
              ? Say(translate, "TrayText", QT_TRANSLATE_NOOP("TrayText", "Task stopped"))
              : Say(translate, "TrayText", QT_TRANSLATE_NOOP("TrayText", "Task started")),
          BalloonBody(list.GetActiveTask(), translate)};
}
