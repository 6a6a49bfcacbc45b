/*
 * Keeps a window off the taskbar and pager by replacing its _NET_WM_STATE property with the two
 * skip states over Qt's xcb connection.
 */
#include "platform/TaskbarHiding.h"

#include <QGuiApplication>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  // A failed request gives no reply, and the atom then counts as none.
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

}  // namespace

bool KeepOffTaskbar(uintptr_t nativeWindow) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection() || !nativeWindow) return false;
  xcb_connection_t* connection = x11->connection();
  const auto id = static_cast<xcb_window_t>(nativeWindow);
  const xcb_atom_t state = Atom(connection, "_NET_WM_STATE");
  const xcb_atom_t states[] = {Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                               Atom(connection, "_NET_WM_STATE_SKIP_PAGER")};
  // Unless all three atoms are known, nothing is written and the caller gets false.
  if (state == XCB_ATOM_NONE || states[0] == XCB_ATOM_NONE || states[1] == XCB_ATOM_NONE)
    return false;
  // Qt adds its own states (above, for a stay-on-top window) to these when it maps the window.
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32, 2, states);
  // Sends the request now rather than leaving it in the connection's buffer.
  xcb_flush(connection);
  return true;
}
