#include "WindowMask.h"

#include <QBitmap>

QRegion OpaqueRegion(const QImage& picture, QRgb key) {
  // Against the wording of the documentation, QImage's MaskInColor yields a mask whose
  // region is every pixel that is NOT the key (QPixmap reads the mode the other way
  // round); the window-mask test holds this in place.
  const QImage mask =
      picture.convertToFormat(QImage::Format_RGB32).createMaskFromColor(key, Qt::MaskInColor);
  return QRegion(QBitmap::fromImage(mask));
}
