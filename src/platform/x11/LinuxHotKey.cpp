// The hot key on Linux: the X server's grab on an X11 session; in a Wayland session the
// desktop's global shortcuts portal, with the grab through XWayland standing in.
#include "platform/HotKey.h"
#include "platform/x11/PortalHotKey.h"
#include "platform/x11/X11HotKey.h"
#include "platform/x11/X11UserActivity.h"

std::unique_ptr<IHotKey> CreateHotKey() {
  if (!InWaylandSession()) return CreateX11HotKey(EHotKeyReach::Everywhere);
  return std::make_unique<CPortalHotKey>(CreateX11HotKey(EHotKeyReach::OwnWindowsOnly));
}
