#pragma once
// Whether a compositing manager draws the program's windows. Only then do the transparent
// pixels of a window with an alpha channel show what lies below; without one they show
// black, and a window's shape is the only way to let the desktop through.

// True on X11 while a compositing manager runs on the program's screen (the selection
// _NET_WM_CM_S<screen> has an owner), and in a Wayland session (WAYLAND_DISPLAY set or the
// session type wayland), whose compositor draws the XWayland windows too. False where
// there is no X11 display (offscreen), and on Windows, whose windows keep their region.
// It asks the X server each time, so the answer follows a compositing manager that starts
// or stops.
bool CompositorRunning();
