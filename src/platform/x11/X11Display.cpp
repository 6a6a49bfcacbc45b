/*
 * Takes Xlib's display from Qt's X11 native interface, or null when Qt offers none.
 */
#include "platform/x11/X11Display.h"

#include <QGuiApplication>
#include <qguiapplication_platform.h>

Display* X11Display() {
  if (!qGuiApp) return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->display() : nullptr;
}
