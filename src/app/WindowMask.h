#pragma once
// The see-through shape of a window drawn over a key colour.
#include <QImage>
#include <QRegion>

// The pixels of the picture that are not the key colour (compared with full alpha, so
// give an opaque picture, such as the window's grab).
QRegion OpaqueRegion(const QImage& picture, QRgb key);
