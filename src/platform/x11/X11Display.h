#pragma once
// The X display of the running Qt application, shared by the X11 parts.

typedef struct _XDisplay Display;

// Null without a QGuiApplication or on another Qt platform than xcb (offscreen, Wayland).
Display* X11Display();
