#pragma once
// Colour-key transparency for the skinned windows: pixels of one colour are not drawn
// (in a picture) or not shown (in a window).
#include <QImage>
#include <QRegion>

// A copy of the picture for drawing with alpha: pixels of the key colour become fully
// transparent; a picture that already has alpha keeps it.
QImage KeyToAlpha(const QImage& picture, QRgb key);

// The pixels of the picture whose colour is not the key: the part of a window that stays
// visible when the key colour is see-through.
QRegion VisibleRegion(const QImage& picture, QRgb key);
