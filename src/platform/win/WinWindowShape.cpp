// On Windows the logical mask Qt sets stays the window's shape.
#include "platform/WindowShape.h"

bool SetNativeShape(uintptr_t, const std::vector<ShapeRect>&) { return false; }
