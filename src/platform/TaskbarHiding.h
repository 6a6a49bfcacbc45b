#pragma once
// Keeps a window out of the taskbar and the pager. A tool window alone does not do it under
// every X11 window manager; the window must also carry _NET_WM_STATE_SKIP_TASKBAR when it is
// mapped.
#include <cstdint>

// Sets the state on a native window (QWidget::winId(), which makes it); call it before each
// show, since a window manager drops the state when the window is withdrawn. False where
// there is no X11 display (offscreen, Wayland). On Windows a tool window has no taskbar
// button already, and this only returns true.
bool KeepOffTaskbar(uintptr_t nativeWindow);
