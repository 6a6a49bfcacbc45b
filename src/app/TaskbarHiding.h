#pragma once
// Keeps a window out of the taskbar and the pager. Qt::Tool alone does not do it under
// every window manager; the window must also carry _NET_WM_STATE_SKIP_TASKBAR when it is
// mapped.
class QWidget;

// Sets the state on the window's native window; call it before each show (a window
// manager drops the state when the window is withdrawn). False where there is no X11
// display (offscreen, Wayland).
bool KeepOffTaskbar(QWidget& window);
