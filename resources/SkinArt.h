// The program's pictures at the exact sizes the windows use. Every picture is
// rendered once for each device pixel ratio asked for, on first request, from the SVG
// sources compiled into the binary and kept for the rest of the run.
//
// A picture for ratio r holds size x r device pixels (rounded) and carries r as its
// QImage::devicePixelRatio, so that a painter places it at its size in logical pixels
// while a screen at 150 % or 200 % gets every pixel drawn from the source.
#pragma once

#include <QIcon>
#include <QImage>
#include <QVector>
#include <QtGlobal>

namespace SkinArt {

// The colour the windows treat as see-through.
inline constexpr QRgb TransparentColor = 0xFF00FF00;

// The size of a task row and of the header row (skin bitmaps 1000..1002).
inline constexpr int RowWidth = 538;
inline constexpr int RowHeight = 41;
// The height of a skinned window's title bar (skin bitmap 1014 and the close button).
inline constexpr int TitleHeight = 42;

// Skin bitmaps by their resource number: 1000 header bar, 1001 active row,
// 1002 row, 1003..1012 scroll bar (track, up/down arrows and thumb in their
// looks), 1013 dialog body, 1014 dialog title bar.
// Format_RGB32 at the exact size, pure green (0x00FF00) where see-through.
// A null image for an unknown number.
QImage Bitmap(int resourceId, qreal ratio = 1);

enum class ImageList { Buttons, Delete, Edit, Main, Icon };

// The list's images in list order, Format_ARGB32_Premultiplied, transparent
// outside the button's shape:
//   Buttons 18 x 66x40: kind + state, kinds hide 0, start 3, stop 6, add 9,
//           options 12, charts 15; states normal 0, hover 1, pressed 2
//   Delete   6 x 22x41 and Edit 6 x 42x41: states 0..2 for an inactive row,
//           3..5 for the active row
//   Main     3 x 61x42: the dialogs' close button, normal, hover, pressed
//   Icon     3 x 16x16: tray states stopped, paused, measuring
QVector<QImage> Images(ImageList list, qreal ratio = 1);

// The caption of the gauge's running time, under the emblem of the efficiency picture.
inline constexpr const char* EnglishEfficiencyCaption = QT_TRANSLATE_NOOP("SkinArt", "turned ON:");

// The picture over the header's left end: flexed-arm emblem and the caption in the
// user's language (the translation installed when it is first asked for).
// 69x41, Format_RGB32, pure green in the rounded corners.
QImage EfficiencyPicture(qreal ratio = 1);

// The same picture drawn anew with the given caption: the English one as drawn in the
// artwork, any other as text in its place, made to fit.
QImage RenderEfficiencyPicture(const QString& caption, qreal ratio = 1);

// Tray icon 0 stopped, 1 paused, 2 measuring; drawn anew for each size asked,
// so it is sharp in a tray of any size. A null icon for an unknown index.
QIcon TrayIcon(int index);

// The device pixels of a picture of `size` logical pixels at a ratio: each side rounded.
QSize DeviceSize(QSize size, qreal ratio);

QIcon ProgramIcon();

}  // namespace SkinArt
