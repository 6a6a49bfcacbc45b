#include "SkinArt.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>

#include "SvgIconEngine.h"
#include "SvgRaster.h"

// The artwork lives in a static library; naming its resource initialiser here
// keeps the linker from dropping the compiled-in files.
static void InitArtResources() { Q_INIT_RESOURCE(art); }

namespace SkinArt {
namespace {

QString ArtFile(const char* name) {
  static const bool initialised = (InitArtResources(), true);
  Q_UNUSED(initialised);
  return QStringLiteral(":/art/") + QLatin1String(name);
}

// The ratio as a whole number of thousandths, the key of the pictures kept for it.
int RatioKey(qreal ratio) { return qRound(ratio * 1000); }

QImage AtRatio(QImage image, qreal ratio) {
  image.setDevicePixelRatio(ratio);
  return image;
}

QImage Keyed(const QImage& drawn, qreal ratio) {
  return AtRatio(SvgRaster::KeyTransparency(drawn, TransparentColor), ratio);
}

QImage RenderAt(const char* file, QSize size, qreal ratio) {
  return SvgRaster::Render(ArtFile(file), DeviceSize(size, ratio));
}

// A strip of `count` cells drawn at once, so that the cells meet as the source draws them;
// each cell is cell x ratio device pixels.
QVector<QImage> RenderStrip(const char* file, QSize cell, int count, qreal ratio) {
  const QSize deviceCell = DeviceSize(cell, ratio);
  const QImage strip =
      SvgRaster::Render(ArtFile(file), QSize(deviceCell.width() * count, deviceCell.height()));
  QVector<QImage> cells;
  for (const QImage& drawn : SvgRaster::SplitStrip(strip, deviceCell, count))
    cells.append(AtRatio(drawn, ratio));
  return cells;
}

QVector<QImage> KeyedStrip(const char* file, QSize cell, int count, qreal ratio) {
  QVector<QImage> cells;
  for (const QImage& drawn : RenderStrip(file, cell, count, ratio))
    cells.append(Keyed(drawn, ratio));
  return cells;
}

QHash<int, QImage> RenderBitmaps(qreal ratio) {
  const QSize row(RowWidth, RowHeight);
  QHash<int, QImage> bitmaps;
  bitmaps.insert(1000, Keyed(RenderAt("header.svg", row, ratio), ratio));
  bitmaps.insert(1001, Keyed(RenderAt("row-active.svg", row, ratio), ratio));
  bitmaps.insert(1002, Keyed(RenderAt("row.svg", row, ratio), ratio));
  bitmaps.insert(1003, Keyed(RenderAt("scroll-track.svg", QSize(21, 246), ratio), ratio));

  // Arrow strips hold normal, hover, pressed; so do the thumb's, whose
  // numbers run hover 1010, normal 1011, pressed 1012.
  const QVector<QImage> up = KeyedStrip("scroll-up.svg", QSize(21, 20), 3, ratio);
  const QVector<QImage> down = KeyedStrip("scroll-down.svg", QSize(21, 20), 3, ratio);
  const QVector<QImage> thumb = KeyedStrip("scroll-thumb.svg", QSize(21, 60), 3, ratio);
  for (int look = 0; look < 3; ++look) {
    if (up.size() == 3) bitmaps.insert(1004 + look, up[look]);
    if (down.size() == 3) bitmaps.insert(1007 + look, down[look]);
  }
  if (thumb.size() == 3) {
    bitmaps.insert(1011, thumb[0]);
    bitmaps.insert(1010, thumb[1]);
    bitmaps.insert(1012, thumb[2]);
  }

  bitmaps.insert(1013, Keyed(RenderAt("dialog-body.svg", QSize(538, 150), ratio), ratio));
  bitmaps.insert(1014, Keyed(RenderAt("dialog-title.svg", QSize(538, 42), ratio), ratio));
  return bitmaps;
}

QVector<QImage> RenderList(ImageList list, qreal ratio) {
  switch (list) {
    case ImageList::Buttons:
      return RenderStrip("buttons.svg", QSize(66, 40), 18, ratio);
    case ImageList::Delete:
      return RenderStrip("delete.svg", QSize(22, 41), 6, ratio);
    case ImageList::Edit:
      return RenderStrip("edit.svg", QSize(42, 41), 6, ratio);
    case ImageList::Main:
      return RenderStrip("close.svg", QSize(61, 42), 3, ratio);
    case ImageList::Icon:
      return {AtRatio(RenderAt("tray-stopped.svg", QSize(16, 16), ratio), ratio),
              AtRatio(RenderAt("tray-paused.svg", QSize(16, 16), ratio), ratio),
              AtRatio(RenderAt("tray-measuring.svg", QSize(16, 16), ratio), ratio)};
  }
  return {};
}

// A translated caption as text in the English caption's place: the same green, its base
// line at 37, ending at x 67 right before the running time, in a face every desktop has,
// made smaller down to 6 pixels until it fits between x 12 and 67, and cut short with an
// ellipsis only beyond that.
void DrawCaptionText(QPainter& painter, const QString& caption, qreal ratio) {
  constexpr int left = 12, right = 67, baseline = 37;
  painter.save();
  painter.scale(ratio, ratio);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setPen(QColor(0x9c, 0xef, 0x72));
  QFont font(QStringLiteral("DejaVu Sans"));
  int pixels = 9;
  for (;; --pixels) {
    font.setPixelSize(pixels);
    if (pixels == 6 || QFontMetrics(font).horizontalAdvance(caption) <= right - left) break;
  }
  painter.setFont(font);
  const QFontMetrics metrics(font);
  const QString shown = metrics.elidedText(caption, Qt::ElideRight, right - left);
  painter.drawText(QPointF(right - metrics.horizontalAdvance(shown), baseline), shown);
  painter.restore();
}

}  // namespace

QImage RenderEfficiencyPicture(const QString& caption, qreal ratio) {
  // The header's own left end with the emblem and caption drawn over it, so
  // the picture meets the header without a seam.
  const QImage header = RenderAt("header.svg", QSize(538, 41), ratio);
  const QImage emblem = RenderAt("efficiency.svg", QSize(69, 41), ratio);
  if (header.isNull() || emblem.isNull()) return {};
  QImage picture = header.copy(QRect(QPoint(0, 0), emblem.size()));
  QPainter painter(&picture);
  painter.drawImage(0, 0, emblem);
  if (caption == QLatin1String(EnglishEfficiencyCaption))
    painter.drawImage(0, 0, RenderAt("efficiency-caption.svg", QSize(69, 41), ratio));
  else
    DrawCaptionText(painter, caption, ratio);
  painter.end();
  return Keyed(picture, ratio);
}

QSize DeviceSize(QSize size, qreal ratio) {
  return QSize(qRound(size.width() * ratio), qRound(size.height() * ratio));
}

QImage Bitmap(int resourceId, qreal ratio) {
  static QHash<int, QHash<int, QImage>> byRatio;
  const int key = RatioKey(ratio);
  auto found = byRatio.find(key);
  if (found == byRatio.end()) found = byRatio.insert(key, RenderBitmaps(ratio));
  return found->value(resourceId);
}

QVector<QImage> Images(ImageList list, qreal ratio) {
  static QHash<int, QHash<int, QVector<QImage>>> byRatio;
  QHash<int, QVector<QImage>>& lists = byRatio[RatioKey(ratio)];
  auto found = lists.find(int(list));
  if (found == lists.end()) found = lists.insert(int(list), RenderList(list, ratio));
  return *found;
}

QImage EfficiencyPicture(qreal ratio) {
  static QHash<int, QImage> byRatio;
  auto found = byRatio.find(RatioKey(ratio));
  if (found == byRatio.end())
    found = byRatio.insert(
        RatioKey(ratio),
        RenderEfficiencyPicture(QCoreApplication::translate("SkinArt", EnglishEfficiencyCaption),
                                ratio));
  return *found;
}

QIcon TrayIcon(int index) {
  static const char* const files[] = {"tray-stopped.svg", "tray-paused.svg", "tray-measuring.svg"};
  static const QVector<QIcon> icons = [] {
    QVector<QIcon> made;
    for (const char* file : files) made.append(QIcon(new SvgIconEngine(ArtFile(file))));
    return made;
  }();
  return index >= 0 && index < icons.size() ? icons[index] : QIcon();
}

QIcon ProgramIcon() {
  static const QIcon icon(new SvgIconEngine(ArtFile("horalog.svg")));
  return icon;
}

}  // namespace SkinArt
