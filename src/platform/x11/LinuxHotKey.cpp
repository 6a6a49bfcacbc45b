// The hot key on Linux: the X server's grab on an X11 session; in a Wayland session KDE's
// global shortcut service where it runs on KDE's desktop, else the desktop's global shortcuts
// portal, with the grab through XWayland standing in.
#include "platform/HotKey.h"
#include "platform/x11/KGlobalAccelHotKey.h"
#include "platform/x11/PortalHotKey.h"
#include "platform/x11/X11HotKey.h"
#include "platform/x11/X11UserActivity.h"

std::unique_ptr<IHotKey> CreateHotKey() {
  if (!InWaylandSession()) return CreateX11HotKey(EHotKeyReach::Everywhere);
  // KDE's portal hands its shortcuts to the same service, which KDE's own programs use.
  if (KdeDesktop(qEnvironmentVariable("XDG_CURRENT_DESKTOP")) &&
      KGlobalAccelRuns(QDBusConnection::sessionBus()))
    return std::make_unique<CKGlobalAccelHotKey>(CreateX11HotKey(EHotKeyReach::OwnWindowsOnly));
  return std::make_unique<CPortalHotKey>(CreateX11HotKey(EHotKeyReach::OwnWindowsOnly));
}
