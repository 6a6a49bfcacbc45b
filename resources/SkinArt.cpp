#include "SkinArt.h"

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

QImage Keyed(const QImage& drawn) { return SvgRaster::KeyTransparency(drawn, TransparentColor); }

QVector<QImage> KeyedStrip(const char* file, QSize cell, int count) {
  const QImage strip = SvgRaster::Render(ArtFile(file), QSize(cell.width() * count, cell.height()));
  QVector<QImage> cells;
  for (const QImage& drawn : SvgRaster::SplitStrip(strip, cell, count)) cells.append(Keyed(drawn));
  return cells;
}

QHash<int, QImage> RenderBitmaps() {
  const QSize row(RowWidth, RowHeight);
  QHash<int, QImage> bitmaps;
  bitmaps.insert(1000, Keyed(SvgRaster::Render(ArtFile("header.svg"), row)));
  bitmaps.insert(1001, Keyed(SvgRaster::Render(ArtFile("row-active.svg"), row)));
  bitmaps.insert(1002, Keyed(SvgRaster::Render(ArtFile("row.svg"), row)));
  bitmaps.insert(1003, Keyed(SvgRaster::Render(ArtFile("scroll-track.svg"), QSize(21, 246))));

  // Arrow strips hold normal, hover, pressed; so do the thumb's, whose
  // numbers run hover 1010, normal 1011, pressed 1012.
  const QVector<QImage> up = KeyedStrip("scroll-up.svg", QSize(21, 20), 3);
  const QVector<QImage> down = KeyedStrip("scroll-down.svg", QSize(21, 20), 3);
  const QVector<QImage> thumb = KeyedStrip("scroll-thumb.svg", QSize(21, 60), 3);
  for (int look = 0; look < 3; ++look) {
    if (up.size() == 3) bitmaps.insert(1004 + look, up[look]);
    if (down.size() == 3) bitmaps.insert(1007 + look, down[look]);
  }
  if (thumb.size() == 3) {
    bitmaps.insert(1011, thumb[0]);
    bitmaps.insert(1010, thumb[1]);
    bitmaps.insert(1012, thumb[2]);
  }

  bitmaps.insert(1013, Keyed(SvgRaster::Render(ArtFile("dialog-body.svg"), QSize(538, 150))));
  bitmaps.insert(1014, Keyed(SvgRaster::Render(ArtFile("dialog-title.svg"), QSize(538, 42))));
  return bitmaps;
}

QVector<QImage> RenderList(ImageList list) {
  switch (list) {
    case ImageList::Buttons:
      return SvgRaster::SplitStrip(SvgRaster::Render(ArtFile("buttons.svg"), QSize(66 * 18, 40)),
                                   QSize(66, 40), 18);
    case ImageList::Delete:
      return SvgRaster::SplitStrip(SvgRaster::Render(ArtFile("delete.svg"), QSize(22 * 6, 41)),
                                   QSize(22, 41), 6);
    case ImageList::Edit:
      return SvgRaster::SplitStrip(SvgRaster::Render(ArtFile("edit.svg"), QSize(42 * 6, 41)),
                                   QSize(42, 41), 6);
    case ImageList::Main:
      return SvgRaster::SplitStrip(SvgRaster::Render(ArtFile("close.svg"), QSize(61 * 3, 42)),
                                   QSize(61, 42), 3);
    case ImageList::Icon:
      return {SvgRaster::Render(ArtFile("tray-stopped.svg"), QSize(16, 16)),
              SvgRaster::Render(ArtFile("tray-paused.svg"), QSize(16, 16)),
              SvgRaster::Render(ArtFile("tray-measuring.svg"), QSize(16, 16))};
  }
  return {};
}

QImage RenderEfficiencyPicture() {
  // The header's own left end with the emblem and caption drawn over it, so
  // the picture meets the header without a seam.
  const QImage header = SvgRaster::Render(ArtFile("header.svg"), QSize(538, 41));
  const QImage emblem = SvgRaster::Render(ArtFile("efficiency.svg"), QSize(69, 41));
  if (header.isNull() || emblem.isNull()) return {};
  QImage picture = header.copy(0, 0, 69, 41);
  QPainter painter(&picture);
  painter.drawImage(0, 0, emblem);
  painter.end();
  return Keyed(picture);
}

}  // namespace

QImage Bitmap(int resourceId) {
  static const QHash<int, QImage> bitmaps = RenderBitmaps();
  return bitmaps.value(resourceId);
}

QVector<QImage> Images(ImageList list) {
  static const QHash<int, QVector<QImage>> lists = [] {
    QHash<int, QVector<QImage>> rendered;
    for (ImageList each : {ImageList::Buttons, ImageList::Delete, ImageList::Edit,
                           ImageList::Main, ImageList::Icon})
      rendered.insert(int(each), RenderList(each));
    return rendered;
  }();
  return lists.value(int(list));
}

QImage EfficiencyPicture() {
  static const QImage picture = RenderEfficiencyPicture();
  return picture;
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
