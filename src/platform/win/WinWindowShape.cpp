// On Windows the logical mask Qt sets stays the window's shape.
#include "WindowShape.h"

bool SetNativeShape(uintptr_t, const std::vector<ShapeRect>&) { return false; }
