/*
 * Sets a window's bounding shape to the union of the given rectangles through the X shape
 * extension, or returns false when there is no display, no window or no extension.
 */
#include "platform/WindowShape.h"

#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

#include "platform/x11/X11Display.h"

bool SetNativeShape(uintptr_t nativeWindow, const std::vector<ShapeRect>& rects) {
  Display* display = X11Display();
  int eventBase = 0, errorBase = 0;
  if (!display || !nativeWindow || !XShapeQueryExtension(display, &eventBase, &errorBase))
    return false;
  std::vector<XRectangle> shape;
  shape.reserve(rects.size());
  // Coordinates are narrowed to short and sizes to unsigned short, as XRectangle stores them; an
  // empty list sets an empty shape.
  for (const ShapeRect& rect : rects)
    shape.push_back({static_cast<short>(rect.x), static_cast<short>(rect.y),
                     static_cast<unsigned short>(rect.width),
                     static_cast<unsigned short>(rect.height)});
  // The bounding shape decides what is drawn and what takes the pointer, as Qt's own does.
  XShapeCombineRectangles(display, static_cast<Window>(nativeWindow), ShapeBounding, 0, 0,
                          shape.data(), static_cast<int>(shape.size()), ShapeSet, Unsorted);
  XFlush(display);
  return true;
}
