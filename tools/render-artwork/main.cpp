// render-artwork: writes every picture of the program as PNG into a folder, plus
// contact-sheet.png for review, and prints how long loading all pictures took.
//   render-artwork [folder]   (default: artwork)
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
void LoadEverything() {
  for (int id : kBitmapIds) SkinArt::Bitmap(id);
  for (const ListName& each : kLists) SkinArt::Images(each.list);
  SkinArt::EfficiencyPicture();
  for (int i = 0; i < 3; ++i) SkinArt::TrayIcon(i).pixmap(16, 16);
  SkinArt::ProgramIcon().pixmap(48, 48);
}

bool Save(const QImage& image, const QDir& folder, const QString& name) {
  const bool saved = image.save(folder.filePath(name));
  if (!saved) std::fprintf(stderr, "render-artwork: cannot write %s\n", qPrintable(folder.filePath(name)));
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("artwork");
  QDir folder;
  if (!folder.mkpath(path)) {
    std::fprintf(stderr, "render-artwork: cannot create %s\n", qPrintable(path));
    return 1;
  }
  folder.setPath(path);

  QElapsedTimer timer;
  timer.start();
  LoadEverything();
  const qint64 loadMicroseconds = timer.nsecsElapsed() / 1000;
  std::printf("loading all pictures once: %.1f ms\n", loadMicroseconds / 1000.0);

  bool ok = true;
  for (int id : kBitmapIds) ok &= Save(SkinArt::Bitmap(id), folder, QStringLiteral("bitmap-%1.png").arg(id));
  for (const ListName& each : kLists) {
    const QVector<QImage> images = SkinArt::Images(each.list);
    for (int i = 0; i < images.size(); ++i)
      ok &= Save(images[i], folder, QStringLiteral("%1-%2.png").arg(QLatin1String(each.name)).arg(i, 2, 10, QLatin1Char('0')));
  }
  ok &= Save(SkinArt::EfficiencyPicture(), folder, QStringLiteral("imgEfficiency.png"));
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
