#include "forms/SeeThrough.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "platform/Compositing.h"
#include "platform/WindowShape.h"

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
  // The region counts the picture's own pixels, whatever its device pixel ratio.
  QImage mask = picture.convertToFormat(QImage::Format_RGB32)
                    .createMaskFromColor(key | 0xFF000000u, Qt::MaskInColor);
  mask.setDevicePixelRatio(1);
  return QRegion(QBitmap::fromImage(mask));
}

QRegion LogicalCover(const QImage& picture, QRgb key) {
  if (picture.isNull()) return {};
  const qreal ratio = picture.devicePixelRatio();
  if (ratio == 1) return VisibleRegion(picture, key);
  const QImage device = picture.convertToFormat(QImage::Format_RGB32);
  const QSize logical(qRound(device.width() / ratio), qRound(device.height() / ratio));
  // Each logical pixel spans the device pixels from floor(x r) up to ceil((x + 1) r).
  const auto span = [ratio](int at, int limit) {
    const int from = std::min(int(std::floor(at * ratio)), limit - 1);
    return std::pair{from, std::clamp(int(std::ceil((at + 1) * ratio)), from + 1, limit)};
  };
  const QRgb opaqueKey = key | 0xFF000000u;
  QImage cover(logical, QImage::Format_RGB32);
  cover.fill(opaqueKey);
  for (int y = 0; y < logical.height(); ++y) {
    const auto [top, bottom] = span(y, device.height());
    auto* out = reinterpret_cast<QRgb*>(cover.scanLine(y));
    for (int x = 0; x < logical.width(); ++x) {
      const auto [left, right] = span(x, device.width());
      for (int dy = top; dy < bottom && out[x] == opaqueKey; ++dy) {
        const auto* in = reinterpret_cast<const QRgb*>(device.constScanLine(dy));
        for (int dx = left; dx < right; ++dx)
          if (in[dx] != opaqueKey) {
            out[x] = 0xFF000000u;
            break;
          }
      }
    }
  }
  return VisibleRegion(cover, key);
}

void SetSeeThroughShape(QWidget& window, const QImage& picture, QRgb key) {
  const QRegion device = VisibleRegion(picture, key);
  if (device.isEmpty()) {
    window.clearMask();
    return;
  }
  window.setMask(LogicalCover(picture, key));
  // Before the native window exists Qt keeps the mask and sets it at creation; the window
  // sets its shape again when it is shown. At a ratio of 1 the shape is the mask's, set again
  // all the same: Qt passes on no mask equal to the one before, which may have left a finer
  // shape of another ratio on the window.
  if (!window.testAttribute(Qt::WA_WState_Created)) return;
  std::vector<ShapeRect> rects;
  rects.reserve(size_t(device.rectCount()));
  for (const QRect& rect : device)
    rects.push_back({rect.x(), rect.y(), rect.width(), rect.height()});
  SetNativeShape(window.winId(), rects);
}

bool DrawSeeThroughWithAlpha(QStringView platform, bool compositorRunning) {
  // Qt's Wayland platforms ("wayland", "wayland-egl", ...) always have a compositor.
  if (platform.startsWith(u"wayland")) return true;
  return platform == u"xcb" && compositorRunning;
}

bool UseAlphaWhereComposited(QWidget& window) {
  const bool alpha = DrawSeeThroughWithAlpha(QGuiApplication::platformName(), CompositorRunning());
  if (alpha) window.setAttribute(Qt::WA_TranslucentBackground);
  return alpha;
}
