#include "platform/Compositing.h"

#include <X11/Xlib.h>

#include <string>

#include "platform/x11/X11Display.h"
#include "platform/x11/X11UserActivity.h"

bool CompositorRunning() {
  Display* display = X11Display();
  if (!display) return false;
  if (InWaylandSession()) return true;
  // A compositing manager owns the selection of the screen it draws (the EWMH rule).
  const std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(display));
  const Atom selection = XInternAtom(display, name.c_str(), False);
  return selection != None && XGetSelectionOwner(display, selection) != None;
}
