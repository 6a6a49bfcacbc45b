// The hot key on Linux: the X server's grab on an X11 session; in a Wayland session the
// desktop's global shortcuts portal, with the grab through XWayland standing in.
#include "HotKey.h"
#include "PortalHotKey.h"
#include "X11HotKey.h"
#include "X11UserActivity.h"

std::unique_ptr<IHotKey> CreateHotKey() {
  if (!InWaylandSession()) return CreateX11HotKey(EHotKeyReach::Everywhere);
  return std::make_unique<CPortalHotKey>(CreateX11HotKey(EHotKeyReach::OwnWindowsOnly));
}
