#pragma once
// The platform's services played by a test: the user's input and the screen saver, the
// global hot key, the suspend notice, the desktop's notification service, the termination
// signals and the session's end.
// Together with FakeClockSource they let the program's decisions run in fake time without
// a display.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/HotKey.h"
#include "platform/Notifications.h"
#include "platform/SessionEnd.h"
#include "platform/SuspendNotice.h"
#include "platform/TerminationSignals.h"
#include "platform/UserActivity.h"

// The user as the system reports them: the tick of the last input (nothing: the system
// cannot tell) and the screen saver.
class FakeUserActivity final : public IUserActivity {
 public:
  CUserActivity Read() override { return Now; }
  std::string Name() const override { return "played by the test"; }
  void InputAt(uint32_t tick) { Now.LastInputTick = tick; }
  CUserActivity Now;
};

// A hot key that any letter can be given; Press plays the user pressing it.
class FakeHotKey final : public IHotKey {
 public:
  bool Register(char letter) override {
    Letter = Refuse ? 0 : HotKeyCharacter(letter);
    return Letter != 0;
  }
  void Unregister() override { Letter = 0; }
  EHotKeyReach Reach() const override { return Letter ? TakenReach : EHotKeyReach::Nowhere; }
  std::string Trigger() const override { return TakenTrigger; }
  void Press() {
    if (Letter && Pressed) Pressed();
  }
  // Plays a desktop that answers later: where the key works from now on.
  void Answer(EHotKeyReach reach, std::string trigger = {}) {
    TakenReach = reach;
    TakenTrigger = std::move(trigger);
    if (reach == EHotKeyReach::Nowhere) Letter = 0;
    if (ReachChanged) ReachChanged();
  }
  char Letter = 0;                                     // the letter taken, 0 when none
  bool Refuse = false;                                 // another program holds every combination
  EHotKeyReach TakenReach = EHotKeyReach::Everywhere;  // where a taken key works
  std::string TakenTrigger;
};

// The desktop's notification service: keeps what was sent and answers at once with a new id
// (the replaced one for a replacement), or 0 while Refusing. Invoke and Close play the user.
class FakeNotifications final : public INotifications {
 public:
  bool ServiceRuns() override { return Runs; }
  void Notify(const CNotification& notification, std::function<void(uint32_t id)> sent) override {
    Sent.push_back(notification);
    const uint32_t id = Refusing ? 0 : notification.Replaces ? notification.Replaces : ++LastId;
    if (sent) sent(id);
  }
  void Close(uint32_t id) override {
    ClosedByProgram.push_back(id);
    Dismiss(id);
  }
  std::string Name() const override { return "played by the test"; }
  void Invoke(uint32_t id, const std::string& action) {
    if (ActionInvoked) ActionInvoked(id, action);
  }
  void Dismiss(uint32_t id) {
    if (Closed) Closed(id);
  }
  bool Runs = true;
  bool Refusing = false;
  std::vector<CNotification> Sent;
  std::vector<uint32_t> ClosedByProgram;
  uint32_t LastId = 0;
};

class FakeSuspendNotice final : public ISuspendNotice {
 public:
  void Suspend() {
    if (Suspending) Suspending();
  }
};

// The termination signals played: Send delivers one as the event loop would; EndWithin
// keeps what the program asked for, so that a test can play the watchdog.
class FakeTerminationSignals final : public ITerminationSignals {
 public:
  void Send() {
    if (Received) Received();
  }
  void EndWithin(int graceMs, std::function<void()> lastResort) override {
    GraceMs = graceMs;
    LastResort = std::move(lastResort);
  }
  int GraceMs = 0;  // 0: EndWithin never called
  std::function<void()> LastResort;
};

// The session's end played: End is the moment the process may end right after.
class FakeSessionEnd final : public ISessionEnd {
 public:
  void End() {
    if (Ending) Ending();
  }
};
