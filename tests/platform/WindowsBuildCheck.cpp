// Built with mingw-w64 by the test platform.windows_build: links every Windows
// implementation of the platform layer into one program, so that each one compiles and
// each symbol the program uses exists. It is not run.
#include "platform/Autostart.h"
#include "platform/DataLock.h"
#include "platform/HotKey.h"
#include "platform/Notifications.h"
#include "platform/PanelSpace.h"
#include "platform/SessionEnd.h"
#include "platform/SuspendNotice.h"
#include "platform/TaskbarHiding.h"
#include "platform/TerminationSignals.h"
#include "platform/UserActivity.h"
#include "platform/clock/SystemClock.h"

int main() {
  auto hotKey = CreateHotKey();
  hotKey->Pressed = [] {};
  const bool registered = hotKey->Register('T');
  hotKey->Unregister();
  auto notice = CreateSuspendNotice();
  notice->Suspending = [] {};
  CSystemClock clock;
  const CUserActivity activity = CreateUserActivity()->Read();
  const auto idle = clock.TickCount() - activity.LastInputTick.value_or(0);
  const bool saver = activity.ScreenSaverRunning;
  const bool autostart = RegisterAutostart();
  auto termination = CatchTerminationSignals();
  termination->Received = [] {};
  auto notifications = CreateNotifications();
  notifications->Notify({}, [](uint32_t) {});
  const bool notifying = notifications->ServiceRuns();
  auto sessionEnd = CreateSessionEndNotice();
  sessionEnd->Ending = [] {};
  const bool offTaskbar = KeepOffTaskbar(0);
  const bool panels = ReadPanelReservations().empty();
  CDataLock dataLock;
  const CDataLockAttempt locked = dataLock.TryTake(".", "horalog-user");
  const bool held =
      locked.Outcome == CDataLockAttempt::HeldByAnother && locked.Holder.Host == ThisHostName();
  return registered + notifying + saver + autostart + offTaskbar + panels + held + dataLock.Held() +
         static_cast<int>(idle % 2) + clock.LocalNow().Second;
}
