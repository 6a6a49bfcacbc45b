#pragma once
// Colour-key transparency for the skinned windows: pixels of one colour are not drawn
// (in a picture) or not shown (in a window).
#include <QImage>
#include <QRegion>
#include <QStringView>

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

// Whether the see-through pixels are drawn transparent in a window with an alpha channel
// (true) or only cut away by the window's shape (false), on Qt's platform (its name, as
// QGuiApplication::platformName gives it) with or without a compositing manager. Only a
// compositor shows what lies below a transparent pixel, and a Wayland compositor may not
// honour an X11 window's shape; on X11 without a compositor the transparent pixels would
// show black. The shape is kept in both cases: it lets the pointer through the see-through
// parts. Platforms that composite nothing (offscreen, minimal) keep the shape alone.
bool DrawSeeThroughWithAlpha(QStringView platform, bool compositorRunning);

// Gives the window an alpha channel (Qt::WA_TranslucentBackground) where
// DrawSeeThroughWithAlpha says so for the running program, asking whether a compositor
// runs now. Call it before the native window is made (before the first show or winId):
// Qt picks the window's visual then. True when the window draws with alpha; its paint
// events then leave the see-through parts transparent instead of painting the key colour.
bool UseAlphaWhereComposited(QWidget& window);
