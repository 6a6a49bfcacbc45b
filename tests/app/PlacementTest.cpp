// Where the windows go: the main window in the work area's corner beside a panel on each
// edge, the editor above the rows or clear of the header, the statistics window over the
// work area, and
// the one-shot show at start-up.
#include <QtTest>

#include "TestWindow.h"
#include "app/Placement.h"

Q_DECLARE_METATYPE(ScreenRect)
Q_DECLARE_METATYPE(std::vector<CPanelReservation>)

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

  // The free area of a screen from what the window manager reports and the panels' bands
  // (PanelSpace.h): without a window manager the area is the whole screen and the bands
  // are taken out here; with one they are out already and change nothing.
  void freeAreaLeavesThePanelsOut_data() {
    using Band = CPanelReservation;
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<std::vector<Band>>("bands");
    QTest::addColumn<ScreenRect>("free");
    const QRect screen(0, 0, 1920, 1080);
    QTest::newRow("no panel") << screen << screen << 1.0 << std::vector<Band>{}
                              << ScreenRect{0, 0, 1920, 1080};
    QTest::newRow("a tray panel at the bottom right, no window manager")
        << screen << screen << 1.0 << std::vector<Band>{{Band::Bottom, 1700, 1056, 220, 24}}
        << ScreenRect{0, 0, 1920, 1056};
    QTest::newRow("a tray panel at the top, no window manager")
        << screen << screen << 1.0 << std::vector<Band>{{Band::Top, 1700, 0, 220, 24}}
        << ScreenRect{0, 24, 1920, 1080};
    QTest::newRow("docks left and right")
        << screen << screen << 1.0
        << std::vector<Band>{{Band::Left, 0, 0, 48, 1080}, {Band::Right, 1860, 200, 60, 400}}
        << ScreenRect{48, 0, 1860, 1080};
    QTest::newRow("the window manager took the panel out already")
        << screen << QRect(0, 0, 1920, 1040) << 1.0
        << std::vector<Band>{{Band::Bottom, 0, 1040, 1920, 40}} << ScreenRect{0, 0, 1920, 1040};
    QTest::newRow("a panel on the other monitor")
        << QRect(1920, 0, 1280, 1024) << QRect(1920, 0, 1280, 1024) << 1.0
        << std::vector<Band>{{Band::Bottom, 0, 1056, 1920, 24}} << ScreenRect{1920, 0, 3200, 1024};
    QTest::newRow("the second monitor's own panel")
        << QRect(1920, 0, 1280, 1024) << QRect(1920, 0, 1280, 1024) << 1.0
        << std::vector<Band>{{Band::Top, 1920, 0, 1280, 30}} << ScreenRect{1920, 30, 3200, 1024};
    QTest::newRow("scaled twice: 25 desktop pixels are 13 of the program's")
        << QRect(0, 0, 960, 540) << QRect(0, 0, 960, 540) << 2.0
        << std::vector<Band>{{Band::Bottom, 0, 1055, 1920, 25}} << ScreenRect{0, 0, 960, 527};
    QTest::newRow("a panel that would leave nothing is not believed")
        << screen << screen << 1.0 << std::vector<Band>{{Band::Bottom, 0, 0, 1920, 1080}}
        << ScreenRect{0, 0, 1920, 1080};
  }
  void freeAreaLeavesThePanelsOut() {
    QFETCH(QRect, screen);
    QFETCH(QRect, available);
    QFETCH(double, ratio);
    QFETCH(std::vector<CPanelReservation>, bands);
    QFETCH(ScreenRect, free);
    QCOMPARE(FreeArea(screen, available, ratio, bands), free);
  }

  // A 192-pixel window above 0, 3 and 6 shown task rows of a main window at y 450, with
  // room for it on the test's 800 x 800 screen.
  void aboveTheRows_data() {
    QTest::addColumn<int>("tasks");
    QTest::addColumn<int>("top");
    QTest::newRow("no task") << 0 << 450 + 52;
    QTest::newRow("three tasks") << 3 << 450 - 74;
    QTest::newRow("six tasks") << 6 << 450 - 200;
    QTest::newRow("nine tasks") << 9 << 450 - 200;
  }
  void aboveTheRows() {
    QFETCH(int, tasks);
    QFETCH(int, top);
    TestWindow t;
    t.AddMany(tasks);
    t.Window.move(100, 450);
    QWidget editor(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    editor.resize(538, 192);
    t.Window.PlaceAboveRows(&editor);
    QCOMPARE(editor.pos(), QPoint(100, top));
  }

  // A 538 x 192 window in the free area of a 1920 x 1080 screen with a 40-pixel panel on top.
  void keptInsideTheWorkArea_data() {
    QTest::addColumn<QPoint>("wanted");
    QTest::addColumn<QPoint>("kept");
    QTest::newRow("inside") << QPoint(400, 300) << QPoint(400, 300);
    QTest::newRow("above the top, under the panel") << QPoint(400, -17) << QPoint(400, 40);
    QTest::newRow("off the left") << QPoint(-100, 300) << QPoint(0, 300);
    QTest::newRow("past the right") << QPoint(1700, 300) << QPoint(1920 - 538, 300);
    QTest::newRow("past the bottom") << QPoint(400, 1000) << QPoint(400, 1080 - 192);
    QTest::newRow("off two edges") << QPoint(2000, -500) << QPoint(1920 - 538, 40);
  }
  void keptInsideTheWorkArea() {
    QFETCH(QPoint, wanted);
    QFETCH(QPoint, kept);
    QCOMPARE(KeptInside(wanted, QSize(538, 192), {0, 40, 1920, 1080}), kept);
  }

  void aWindowLargerThanTheAreaKeepsItsTitleBarInside() {
    QCOMPARE(KeptInside(QPoint(-50, -50), QSize(2000, 1200), {0, 40, 1920, 1080}), QPoint(0, 40));
    QCOMPARE(KeptInside(QPoint(300, 500), QSize(2000, 1200), {0, 40, 1920, 1080}), QPoint(0, 40));
  }

  // The main window dragged to the top of the screen: no room above its header, so the editor
  // opens below it, on the screen.
  void editorOfAMainWindowAtTheTopOpensBelowIt() {
    TestWindow t;
    t.AddMany(3);
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    t.Window.move(free.left() + 100, free.top() + 20);
    QWidget editor(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    editor.resize(538, 192);
    t.Window.PlaceAboveRows(&editor);
    QCOMPARE(editor.pos(), QPoint(free.left() + 100, free.top() + 20 + 287 + 1));
  }

  // A 538 x 192 window for a main window in the corner of a 1280 x 800 screen at 200 % with a
  // 24-pixel panel on top: 640 x 388 free, the main window at (72, 103), its header 41 high
  // 41 pixels above the bottom for each shown task row.
  void clearOfTheHeaderOnAScaledScreen_data() {
    QTest::addColumn<int>("tasks");
    QTest::addColumn<int>("top");
    QTest::addColumn<bool>("clear");  // whether it leaves the header whole
    QTest::newRow("no task: above the header") << 0 << 155 << true;
    QTest::newRow("three tasks: above the header") << 3 << 29 << true;
    QTest::newRow("four tasks: no room either side, the least covered") << 4 << 208 << false;
    QTest::newRow("five tasks: below the main window, over the rows") << 5 << 208 << true;
    QTest::newRow("six tasks: below the main window, over the rows") << 6 << 208 << true;
  }
  void clearOfTheHeaderOnAScaledScreen() {
    QFETCH(int, tasks);
    QFETCH(int, top);
    QFETCH(bool, clear);
    const ScreenRect free{0, 12, 640, 400};
    const QPoint main = MainWindowPosition(free, QSize(558, 287));
    QCOMPARE(main, QPoint(72, 103));
    const QRect header(72, 103 + 246 - 41 * tasks, 538, 41);
    const QPoint above(72, AboveRowsTop(103, 287, 192, tasks, 41));
    const QPoint placed = ClearOfHeader(above, QSize(538, 192), header, 103 + 287, free);
    QCOMPARE(placed, QPoint(72, top));
    QCOMPARE(!QRect(placed, QSize(538, 192)).intersects(header), clear);
  }

  // With room above, the place above stands whatever lies below.
  void clearOfTheHeaderKeepsThePlaceAboveWhenItFits() {
    const ScreenRect free{0, 0, 1920, 1080};
    const QRect header(1352, 743 + 123, 538, 41);
    QCOMPARE(ClearOfHeader(QPoint(1352, 743 - 74), QSize(538, 192), header, 743 + 287, free),
             QPoint(1352, 743 - 74));
  }

  // A 558 x 287 window against two screens side by side (1920 x 1080 and 1280 x 1024).
  void aKeptPlaceStaysWhileAScreenHoldsPartOfIt_data() {
    QTest::addColumn<QPoint>("window");
    QTest::addColumn<bool>("onScreen");
    QTest::newRow("in the first screen's corner") << QPoint(1352, 783) << true;
    QTest::newRow("on the second screen") << QPoint(2500, 600) << true;
    QTest::newRow("across both") << QPoint(1700, 100) << true;
    QTest::newRow("half off the left edge") << QPoint(-300, 100) << true;
    QTest::newRow("below the second screen, beside the first") << QPoint(2500, 1030) << false;
    QTest::newRow("right of the second screen") << QPoint(3200, 100) << false;
    QTest::newRow("touching the first screen's left edge from outside")
        << QPoint(-558, 100) << false;
    QTest::newRow("above both") << QPoint(100, -287) << false;
  }
  void aKeptPlaceStaysWhileAScreenHoldsPartOfIt() {
    QFETCH(QPoint, window);
    QFETCH(bool, onScreen);
    const std::vector<QRect> screens{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    QCOMPARE(OnSomeScreen(QRect(window, QSize(558, 287)), screens), onScreen);
    QVERIFY(!OnSomeScreen(QRect(window, QSize(558, 287)), {}));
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
