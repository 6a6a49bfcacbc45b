// The program's pictures at the exact sizes the windows use. Every picture is
// rendered once, on first request, from the SVG sources compiled into the binary
// and kept for the rest of the run.
#pragma once

#include <QIcon>
#include <QImage>
#include <QVector>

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
QImage Bitmap(int resourceId);

enum class ImageList { Buttons, Delete, Edit, Main, Icon };

// The list's images in list order, Format_ARGB32_Premultiplied, transparent
// outside the button's shape:
//   Buttons 18 x 66x40: kind + state, kinds hide 0, start 3, stop 6, add 9,
//           options 12, charts 15; states normal 0, hover 1, pressed 2
//   Delete   6 x 22x41 and Edit 6 x 42x41: states 0..2 for an inactive row,
//           3..5 for the active row
//   Main     3 x 61x42: the dialogs' close button, normal, hover, pressed
//   Icon     3 x 16x16: tray states stopped, paused, measuring
QVector<QImage> Images(ImageList list);

// The picture over the header's left end: flexed-arm emblem and "turned ON:".
// 69x41, Format_RGB32, pure green in the rounded corners.
QImage EfficiencyPicture();

// Tray icon 0 stopped, 1 paused, 2 measuring; drawn anew for each size asked,
// so it is sharp in a tray of any size. A null icon for an unknown index.
QIcon TrayIcon(int index);

QIcon ProgramIcon();

}  // namespace SkinArt
