// Where the windows go: the main window in the work area's corner beside a panel on each
// edge, the editor above the rows, the statistics window over the work area, and
// the one-shot show at start-up.
#include <QtTest>

#include "Placement.h"
#include "TestWindow.h"

Q_DECLARE_METATYPE(ScreenRect)

class PlacementTest : public QObject {
  Q_OBJECT

 private slots:
  // The free area of a 1920 x 1080 screen beside a panel on each edge.
  void inTheWorkAreasCorner_data() {
    QTest::addColumn<ScreenRect>("workArea");
    QTest::addColumn<QPoint>("mainWindow");
    QTest::newRow("panel at the bottom") << ScreenRect{0, 0, 1920, 1040} << QPoint(1352, 743);
    QTest::newRow("panel at the top") << ScreenRect{0, 40, 1920, 1080} << QPoint(1352, 783);
    QTest::newRow("panel at the right") << ScreenRect{0, 0, 1860, 1080} << QPoint(1292, 783);
    QTest::newRow("panel at the left") << ScreenRect{60, 0, 1920, 1080} << QPoint(1352, 783);
    QTest::newRow("no panel") << ScreenRect{0, 0, 1920, 1080} << QPoint(1352, 783);
  }
  void inTheWorkAreasCorner() {
    QFETCH(ScreenRect, workArea);
    QFETCH(QPoint, mainWindow);
    QCOMPARE(MainWindowPosition(workArea, QSize(558, 287)), mainWindow);
  }

  void mainWindowGoesToTheScreensFreeCorner() {
    TestWindow t;
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(t.Window.pos(), QPoint(free.right() + 1 - 558 - 10, free.bottom() + 1 - 287 - 10));
  }

  // A 192-pixel window above 0, 3 and 6 shown task rows of a main window at y 700.
  void aboveTheRows_data() {
    QTest::addColumn<int>("tasks");
    QTest::addColumn<int>("top");
    QTest::newRow("no task") << 0 << 700 + 52;
    QTest::newRow("three tasks") << 3 << 700 - 74;
    QTest::newRow("six tasks") << 6 << 700 - 200;
    QTest::newRow("nine tasks") << 9 << 700 - 200;
  }
  void aboveTheRows() {
    QFETCH(int, tasks);
    QFETCH(int, top);
    TestWindow t;
    t.AddMany(tasks);
    t.Window.move(400, 700);
    QWidget editor(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    editor.resize(538, 192);
    t.Window.PlaceAboveRows(&editor);
    QCOMPARE(editor.pos(), QPoint(400, top));
  }

  void statisticsWindowCoversTheWorkArea() {
    const ChartsLayout layout = ChartsWindowLayout({0, 40, 1920, 1080}, 42);
    QCOMPARE(layout.Window, QRect(0, 40, 1920, 1040));
    QCOMPARE(layout.Browser, QRect(0, 42, 1920, 998));
    TestWindow t;
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(t.Window.PlaceChartsWindow(), free);
  }

  void showTimerShowsTheWindowOnce() {
    TestWindow t;
    QCOMPARE(t.Window.tmrShowHide->interval(), 10);
    QVERIFY(t.Window.tmrShowHide->isSingleShot());
    QVERIFY(!t.Window.isVisible());
    t.Window.tmrShowHide->start();
    QTRY_VERIFY(t.Window.isVisible());
    QVERIFY(!t.Window.tmrShowHide->isActive());
  }
};

QTEST_MAIN(PlacementTest)
#include "PlacementTest.moc"
