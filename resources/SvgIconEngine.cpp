/*
 * Turns one SVG file into pixmaps for QIcon at whatever pixel size is asked for, and keeps each
 * size it has drawn in drawn_. paint works out the device pixels of the target rectangle from the
 * painter's device ratio and goes through pixmap, so both paths share the same cache. clone copies
 * the file name and the cache through the copy constructor.
 */
#include "SvgIconEngine.h"

#include <QPainter>

#include "SvgRaster.h"

SvgIconEngine::SvgIconEngine(QString file) : file_(std::move(file)) {}

QPixmap SvgIconEngine::pixmap(const QSize& size, QIcon::Mode, QIcon::State) {
  if (size.isEmpty()) return {};
  // The icons are square: draw the largest square that fits and centre it.
  const quint64 sizeKey = (quint64(size.width()) << 32) | quint32(size.height());
  auto found = drawn_.constFind(sizeKey);
  if (found != drawn_.constEnd()) return *found;

  const int side = qMin(size.width(), size.height());
  QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::transparent);
  const QImage square = SvgRaster::Render(file_, QSize(side, side));
  if (!square.isNull()) {
    QPainter painter(&canvas);
    // The offsets centre the square. For 32x24 the side is 24 and the square lands at (4, 0),
    // leaving transparent bands left and right.
    painter.drawImage((size.width() - side) / 2, (size.height() - side) / 2, square);
  }
  QPixmap drawn = QPixmap::fromImage(canvas);
  // A failed render still caches its transparent canvas, so that size never reads the file again.
  drawn_.insert(sizeKey, drawn);
  return drawn;
}

void SvgIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                          QIcon::State state) {
  const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
  // A 16x16 rect on a ratio-2 device asks pixmap for 32x32, and drawPixmap squeezes that back into
  // the 16x16 logical rect.
  const QSize devicePixels = (QSizeF(rect.size()) * ratio).toSize();
  painter->drawPixmap(rect, pixmap(devicePixels, mode, state));
}

// Any size can be drawn exactly, so the size asked for is reported as the size given.
QSize SvgIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State) { return size; }

QList<QSize> SvgIconEngine::availableSizes(QIcon::Mode, QIcon::State) {
  // Sizes offered to hosts that pick from a list (the D-Bus tray protocol).
  return {QSize(16, 16), QSize(22, 22), QSize(24, 24),  QSize(32, 32),
          QSize(48, 48), QSize(64, 64), QSize(128, 128)};
}

QIconEngine* SvgIconEngine::clone() const { return new SvgIconEngine(*this); }

QString SvgIconEngine::key() const { return QStringLiteral("HoralogSvgIconEngine"); }
