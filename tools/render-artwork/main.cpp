// render-artwork: writes every picture of the program as PNG into a folder, plus
// contact-sheet.png for review, and prints how long loading all pictures took.
//   render-artwork [folder] [--ratio R]   (default: artwork, 1)
// With a device pixel ratio (1.25, 1.5, 2, 3: a screen at 125 % ...) the skin pictures
// are drawn as a screen of that ratio gets them, named with @<R>x; the contact sheet
// stays at 1.
#include <cstdio>

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>

#include "ContactSheet.h"
#include "SkinArt.h"

namespace {

const int kBitmapIds[] = {1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007,
                          1008, 1009, 1010, 1011, 1012, 1013, 1014};

struct ListName {
  SkinArt::ImageList list;
  const char* name;
};
const ListName kLists[] = {{SkinArt::ImageList::Buttons, "ilButtons"},
                           {SkinArt::ImageList::Delete, "ilDelete"},
                           {SkinArt::ImageList::Edit, "ilEdit"},
                           {SkinArt::ImageList::Main, "ilMain"},
                           {SkinArt::ImageList::Icon, "ilIcon"}};

// Everything the program asks for at start-up, once.
void LoadEverything(qreal ratio) {
  for (int id : kBitmapIds) SkinArt::Bitmap(id, ratio);
  for (const ListName& each : kLists) SkinArt::Images(each.list, ratio);
  SkinArt::EfficiencyPicture(ratio);
  for (int i = 0; i < 3; ++i) SkinArt::TrayIcon(i).pixmap(16, 16);
  SkinArt::ProgramIcon().pixmap(48, 48);
}

bool Save(const QImage& image, const QDir& folder, const QString& name) {
  const bool saved = image.save(folder.filePath(name));
  if (!saved)
    std::fprintf(stderr, "render-artwork: cannot write %s\n", qPrintable(folder.filePath(name)));
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  QString path = QStringLiteral("artwork");
  qreal ratio = 1;
  for (int i = 1; i < argc; ++i) {
    if (qstrcmp(argv[i], "--ratio") == 0 && i + 1 < argc) {
      bool number = false;
      ratio = QString::fromLatin1(argv[++i]).toDouble(&number);
      if (!number || ratio < 1 || ratio > 4) {
        std::fprintf(stderr, "render-artwork: --ratio takes a number from 1 to 4\n");
        return 2;
      }
    } else {
      path = QString::fromLocal8Bit(argv[i]);
    }
  }
  // "@2x" beside the name of a picture drawn for another ratio than 1.
  const QString suffix = ratio == 1 ? QString() : QStringLiteral("@%1x").arg(ratio);
  QDir folder;
  if (!folder.mkpath(path)) {
    std::fprintf(stderr, "render-artwork: cannot create %s\n", qPrintable(path));
    return 1;
  }
  folder.setPath(path);

  QElapsedTimer timer;
  timer.start();
  LoadEverything(ratio);
  const qint64 loadMicroseconds = timer.nsecsElapsed() / 1000;
  std::printf("loading all pictures once at %g x: %.1f ms\n", ratio, loadMicroseconds / 1000.0);

  bool ok = true;
  for (int id : kBitmapIds)
    ok &= Save(SkinArt::Bitmap(id, ratio), folder,
               QStringLiteral("bitmap-%1%2.png").arg(id).arg(suffix));
  for (const ListName& each : kLists) {
    const QVector<QImage> images = SkinArt::Images(each.list, ratio);
    for (int i = 0; i < images.size(); ++i)
      ok &= Save(images[i], folder,
                 QStringLiteral("%1-%2%3.png")
                     .arg(QLatin1String(each.name))
                     .arg(i, 2, 10, QLatin1Char('0'))
                     .arg(suffix));
  }
  ok &= Save(SkinArt::EfficiencyPicture(ratio), folder,
             QStringLiteral("imgEfficiency%1.png").arg(suffix));
  for (int i = 0; i < 3; ++i)
    for (int side : {16, 22, 24, 32, 48, 64})
      ok &= Save(SkinArt::TrayIcon(i).pixmap(side, side).toImage(), folder,
                 QStringLiteral("tray-%1-%2px.png").arg(i).arg(side));
  for (int side : {16, 24, 32, 48, 64, 128, 256})
    ok &= Save(SkinArt::ProgramIcon().pixmap(side, side).toImage(), folder,
               QStringLiteral("horalog-%1px.png").arg(side));
  ok &= Save(ContactSheet::Compose(), folder, QStringLiteral("contact-sheet.png"));

  std::printf("pictures written to %s\n", qPrintable(folder.absolutePath()));
  return ok ? 0 : 1;
}
