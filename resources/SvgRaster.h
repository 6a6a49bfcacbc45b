// Turning SVG sources into the pixel images the windows use.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QVector>

namespace SvgRaster {

// The whole document scaled to `size` on a transparent background,
// Format_ARGB32_Premultiplied. A null image when the file cannot be read.
QImage Render(const QString& file, QSize size);

// Makes a colour-keyed bitmap (Format_RGB32) for the windows' see-through key:
// pixels less than half covered become the key colour, the others opaque in
// their own, unblended colour, so no edge mixes with the key into a fringe.
// A drawn pixel that happens to equal the key is moved one step off it.
QImage KeyTransparency(const QImage& image, QRgb key);

// Cuts a horizontal strip of equal cells into `count` images of `cell` size.
QVector<QImage> SplitStrip(const QImage& strip, QSize cell, int count);

}  // namespace SvgRaster
