#pragma once
// The see-through shape of a window in the window system's own pixels. Qt takes a widget's
// mask in logical pixels and scales it to the screen, so at 150 % or 200 % the shape moves in
// steps of whole logical pixels; pictures drawn at the screen's resolution need a shape as
// fine as their pixels.
#include <cstdint>
#include <vector>

struct ShapeRect {
  int x = 0, y = 0, width = 0, height = 0;
};

// Makes the native window (QWidget::winId()) show exactly the union of the rectangles, in its
// device pixels from its top-left corner. Call it after QWidget::setMask, which sets the
// coarser shape again. False where there is no X11 display (offscreen, Wayland) or on
// Windows, where the logical mask stays.
bool SetNativeShape(uintptr_t nativeWindow, const std::vector<ShapeRect>& rects);
