// Idle time and screen-saver state from Win32; the input tick is on GetTickCount's scale,
// the same as SystemTickCount.
#include "WinApi.h"

#include "UserActivity.h"

std::optional<uint32_t> LastInputTick() {
  LASTINPUTINFO info{};
  info.cbSize = sizeof(info);
  if (!GetLastInputInfo(&info)) return std::nullopt;
  return info.dwTime;
}

bool ScreenSaverRunning() {
  BOOL running = FALSE;
  return SystemParametersInfoW(SPI_GETSCREENSAVERRUNNING, 0, &running, 0) && running;
}
