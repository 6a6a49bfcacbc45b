/*
 * Three stateless steps from SVG source to window pixels. Render draws a whole document at a size.
 * KeyTransparency turns its alpha into a hard colour key for RGB32 windows. SplitStrip cuts a
 * horizontal strip into equal cells. Each one returns a new image.
 */
#include "SvgRaster.h"

#include <QPainter>
#include <QSvgRenderer>

namespace SvgRaster {

QImage Render(const QString& file, QSize size) {
  QSvgRenderer renderer(file);
  if (!renderer.isValid() || size.isEmpty()) return {};
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.render(&painter, QRectF(QPointF(0, 0), size));
  return image;
}

QImage KeyTransparency(const QImage& image, QRgb key) {
  // Straight alpha is needed here, so the colour kept for a partly covered pixel is its own and
  // not darkened by premultiplication.
  const QImage straight = image.convertToFormat(QImage::Format_ARGB32);
  QImage keyed(straight.size(), QImage::Format_RGB32);
  // The key minus one step of green. With the pure-green key 0xFF00FF00, a drawn pixel of exactly
  // that green becomes green 0xFE and stays opaque.
  const QRgb nearKey = qRgb(qRed(key), qGreen(key) - 1, qBlue(key));
  for (int y = 0; y < straight.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(straight.constScanLine(y));
    auto* out = reinterpret_cast<QRgb*>(keyed.scanLine(y));
    for (int x = 0; x < straight.width(); ++x) {
      const QRgb colour = qRgb(qRed(in[x]), qGreen(in[x]), qBlue(in[x]));
      // Alpha 127 becomes the key and alpha 128 keeps its colour, so there are no blended edge
      // pixels.
      if (qAlpha(in[x]) < 128)
        out[x] = qRgb(qRed(key), qGreen(key), qBlue(key));
      else
        out[x] = colour == qRgb(qRed(key), qGreen(key), qBlue(key)) ? nearKey : colour;
    }
  }
  return keyed;
}

QVector<QImage> SplitStrip(const QImage& strip, QSize cell, int count) {
  QVector<QImage> cells;
  // A strip too small for all the cells gives an empty vector, never a partial one. Cells are
  // taken from the top at x = i * cell width.
  if (strip.width() < cell.width() * count || strip.height() < cell.height()) return cells;
  cells.reserve(count);
  for (int i = 0; i < count; ++i)
    cells.append(strip.copy(i * cell.width(), 0, cell.width(), cell.height()));
  return cells;
}

}  // namespace SvgRaster
