#pragma once
// The decisions of the running program that need no platform: when the user counts as
// idle, whether a hot-key press acts, which tray icon and hint to show, and the texts
// of the hot-key balloon. The state timer and the hot key feed them platform values.
#include <cstdint>
#include <string>

#include "model/Wording.h"

class CTask;
class CTaskList;

// "h:mm:ss" with the hours not wrapped at 24.
std::string FormatDuration(uint32_t seconds);

// Idle when at least maxIdleSeconds have passed since the last input; the tick
// difference is unsigned, so the counter's wrap does no harm.
bool IsIdle(uint32_t nowTick, uint32_t lastInputTick, int32_t maxIdleSeconds);

// A hot-key press acts only more than a second after the previous one (held keys repeat).
bool HotKeyPressActs(uint32_t nowTick, uint32_t lastHotKeyTick);

// 0 stopped, 1 paused, 2 measuring.
int TrayIconIndex(const CTaskList& list);

// The tray icon's hint for the present state. A task's name in the texts below is shown as
// ShownName gives it (ShownText.h): its beginning, isolated, whatever its length. Every text
// below is English unless a translate function is given (Wording.h).
std::string TrayHint(const CTaskList& list, FTranslate translate = nullptr);

// The hot-key balloon's body, from the state before the toggle: the active task's name
// with its current and total times, or " - " without an active task.
std::string BalloonBody(const CTask* active, FTranslate translate = nullptr);

// The hot-key balloon, from the state before the toggle: "Task stopped" when a
// measurement runs (paused or not), since the key then stops it, else "Task started";
// the body as BalloonBody gives it for the active task.
struct CBalloonText {
  std::string Title;
  std::string Body;
};
CBalloonText HotKeyBalloon(const CTaskList& list, FTranslate translate = nullptr);
