#include "SeeThrough.h"

#include <QBitmap>

QImage KeyToAlpha(const QImage& picture, QRgb key) {
  if (picture.isNull()) return {};
  QImage drawn = picture.convertToFormat(QImage::Format_ARGB32);
  const QRgb opaqueKey = key | 0xFF000000u;
  for (int y = 0; y < drawn.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(drawn.scanLine(y));
    for (int x = 0; x < drawn.width(); ++x)
      if (line[x] == opaqueKey) line[x] = 0;
  }
  return drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QRegion VisibleRegion(const QImage& picture, QRgb key) {
  if (picture.isNull()) return {};
  // QImage's mask gives the key colour's pixels the index 1 (white) with MaskInColor, and
  // every other pixel the index 0 (black); a bitmap made from it sets its black pixels,
  // and the region holds the set ones.
  const QImage mask = picture.convertToFormat(QImage::Format_RGB32)
                          .createMaskFromColor(key | 0xFF000000u, Qt::MaskInColor);
  return QRegion(QBitmap::fromImage(mask));
}
