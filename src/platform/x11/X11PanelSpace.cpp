// The panels' struts on the top-level windows. Without a window manager a panel's window is
// a child of the root window; under one it may sit in the manager's frame one level down,
// but such a manager reports the work area itself.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "platform/PanelSpace.h"
#include "platform/x11/X11Display.h"

namespace {

// The window's CARDINAL values of the property, at most `wanted` of them.
std::vector<long> Cardinals(Display* display, Window window, Atom property, long wanted) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<long> values;
  if (XGetWindowProperty(display, window, property, 0, wanted, False, XA_CARDINAL, &type, &format,
                         &count, &after, &data) == Success &&
      type == XA_CARDINAL && format == 32 && data)
    values.assign(reinterpret_cast<long*>(data),
                  reinterpret_cast<long*>(data) + count);  // Xlib hands 32-bit items as longs
  if (data) XFree(data);
  return values;
}

}  // namespace

std::vector<CPanelReservation> ReadPanelReservations() {
  std::vector<CPanelReservation> bands;
  Display* display = X11Display();
  if (!display) return bands;
  const Window root = DefaultRootWindow(display);
  XWindowAttributes rootAttributes;
  if (!XGetWindowAttributes(display, root, &rootAttributes)) return bands;
  const Atom partial = XInternAtom(display, "_NET_WM_STRUT_PARTIAL", False);
  const Atom strut = XInternAtom(display, "_NET_WM_STRUT", False);

  Window rootReturn = 0, parent = 0;
  Window* children = nullptr;
  unsigned int childCount = 0;
  if (!XQueryTree(display, root, &rootReturn, &parent, &children, &childCount)) return bands;
  for (unsigned int i = 0; i < childCount; ++i) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, children[i], &attributes) ||
        attributes.map_state != IsViewable)
      continue;
    std::vector<long> values = Cardinals(display, children[i], partial, 12);
    if (values.size() != 12) values = Cardinals(display, children[i], strut, 4);
    const std::vector<CPanelReservation> own =
        ReservationsFromStrut(values.data(), static_cast<int>(values.size()), rootAttributes.width,
                              rootAttributes.height);
    bands.insert(bands.end(), own.begin(), own.end());
  }
  if (children) XFree(children);
  return bands;
}
