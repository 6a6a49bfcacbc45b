// The main window and a skinned dialog moved between two screens of different pixel
// density (offscreen screens at 96 and 192 dpi: device pixel ratios 1 and 2): every picture
// is drawn again at the ratio of the screen the window is on.
#include <QScreen>
#include <QTemporaryFile>
#include <QWindow>
#include <QtTest>

#include "TestWindow.h"
#include "forms/FormNewTask.h"

namespace {

// The ratios of the pictures a window shows, with where each was seen.
QStringList PictureRatios(const QWidget& window, qreal expected) {
  QStringList wrong;
  for (const SkinImage* image : window.findChildren<SkinImage*>()) {
    if (image->isHidden() || !image->HasPicture()) continue;
    if (image->Picture().devicePixelRatio() != expected)
      wrong << QStringLiteral("%1 at %2: %3")
                   .arg(QString::fromLatin1(image->metaObject()->className()))
                   .arg(image->y())
                   .arg(image->Picture().devicePixelRatio());
  }
  return wrong;
}

QScreen* Screen(const char* name) {
  for (QScreen* screen : QGuiApplication::screens())
    if (screen->name() == QLatin1String(name)) return screen;
  return nullptr;
}

// The screen a step of the tests moves to: the dense one first, then back and forth.
QScreen* ScreenOfStep(int step) { return Screen(step % 2 ? "plain" : "dense"); }

void MoveToScreen(QWidget& window, QScreen* screen) {
  // The offscreen platform keeps a window's device pixels on another screen and so changes
  // its size; a real screen keeps the size, as the resize after the move does.
  const QSize size = window.size();
  window.windowHandle()->setScreen(screen);
  window.move(screen->geometry().topLeft() + QPoint(20, 20));
  QCoreApplication::processEvents();
  window.resize(size);
  QCoreApplication::processEvents();
}

}  // namespace

class ScreenRatioTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QCOMPARE(QGuiApplication::screens().size(), 2);
    QCOMPARE(Screen("plain")->devicePixelRatio(), 1.0);
    QCOMPARE(Screen("dense")->devicePixelRatio(), 2.0);
  }

  void mainWindowFollowsTheScreensRatio() {
    TestWindow t;
    t.Add("Write the quarterly report", "Work", 3725);
    t.Add("Code review");
    t.Window.show();
    MoveToScreen(t.Window, Screen("plain"));
    for (int step = 0; step < 3; ++step) {
      const qreal ratio = step % 2 ? 1.0 : 2.0;
      MoveToScreen(t.Window, ScreenOfStep(step));
      QCOMPARE(t.Window.devicePixelRatioF(), ratio);
      const QStringList wrong = PictureRatios(t.Window, ratio);
      QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
      // The model's pictures come from the renderer at the new ratio, its layout unchanged.
      QCOMPARE(t.Renderer.DevicePixelRatio(), ratio);
      const CTask* task = t.Model.GetRowTask(0);
      QCOMPARE(BitmapImage(task->Bitmap.get()).size(), QSize(538, 41) * ratio);
      QCOMPARE(task->Bitmap->Width(), 538);
      QCOMPARE(BitmapImage(t.Model.GaugeBitmap.get()).devicePixelRatio(), ratio);
      // The shape still holds the rows and leaves out what lies above the header.
      QVERIFY(t.Window.mask().contains(QPoint(270, 270)));
      QVERIFY(!t.Window.mask().contains(QPoint(270, 20)));
    }
  }

  void dialogFollowsTheScreensRatio() {
    TfrmNewTask dialog;
    dialog.UseSkinArt();
    dialog.show();
    MoveToScreen(dialog, Screen("plain"));
    for (int step = 0; step < 3; ++step) {
      const qreal ratio = step % 2 ? 1.0 : 2.0;
      MoveToScreen(dialog, ScreenOfStep(step));
      const QStringList wrong = PictureRatios(dialog, ratio);
      QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
      QCOMPARE(dialog.imgBorder->Picture().size(), QSize(538, 42) * ratio);
      QCOMPARE(dialog.ComposeSkin().size(), dialog.size() * ratio);
      // The rounded corner stays see-through, the title bar beside it not.
      QVERIFY(!dialog.mask().contains(QPoint(0, 0)));
      QVERIFY(dialog.mask().contains(QPoint(200, 20)));
    }
  }
};

int main(int argc, char** argv) {
  // Two screens side by side, the second at twice the density.
  QTemporaryFile config(QDir::tempPath() + QStringLiteral("/screens-XXXXXX.json"));
  if (!config.open()) return 2;
  config.write(R"({"screens": [
    {"name": "plain", "x": 0, "y": 0, "width": 1280, "height": 800,
     "logicalDpi": 96, "logicalBaseDpi": 96},
    {"name": "dense", "x": 1280, "y": 0, "width": 1280, "height": 800,
     "logicalDpi": 192, "logicalBaseDpi": 96}
  ]})");
  config.close();
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
  QApplication app(argc, argv);
  ScreenRatioTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "ScreenRatioTest.moc"
