#pragma once
// Colour-key transparency for the skinned windows: pixels of one colour are not drawn
// (in a picture) or not shown (in a window).
#include <QImage>
#include <QRegion>

class QWidget;

// A copy of the picture for drawing with alpha: pixels of the key colour become fully
// transparent; a picture that already has alpha keeps it.
QImage KeyToAlpha(const QImage& picture, QRgb key);

// The pixels of the picture whose colour is not the key: the part of a window that stays
// visible when the key colour is see-through.
QRegion VisibleRegion(const QImage& picture, QRgb key);

// The logical pixels (of the picture's size in logical pixels) that hold at least one
// device pixel of the picture whose colour is not the key: a logical mask that covers every
// drawn pixel of a picture with a device pixel ratio above 1.
QRegion LogicalCover(const QImage& picture, QRgb key);

// Makes the window show only the pixels of the picture (the window's size, at the window's
// device pixel ratio) whose colour is not the key: Qt's mask in logical pixels, then, where
// the window system allows, the window's shape in device pixels, so that a rounded corner
// drawn at 200 % is cut at 200 % too. An empty shape shows the whole window.
void SetSeeThroughShape(QWidget& window, const QImage& picture, QRgb key);
