// The scroll bar beside the rows: its arithmetic, and the arrows, thumb, wheel and looks
// driven by pointer events.
#include <QtTest>

#include "Pointer.h"
#include "SkinArt.h"
#include "TestWindow.h"
#include "app/ScrollBarGeometry.h"

using namespace ScrollBarGeometry;

class ScrollBarTest : public QObject {
  Q_OBJECT

 private slots:
  void thumbTops_data() {
    QTest::addColumn<int>("scrollMax");
    QTest::addColumn<QVector<int>>("tops");  // for positions 0 .. scrollMax
    QTest::newRow("7 tasks") << 1 << QVector<int>{20, 166};
    QTest::newRow("10 tasks") << 4 << QVector<int>{20, 56, 93, 129, 166};  // 36.5 per position
  }
  void thumbTops() {
    QFETCH(int, scrollMax);
    QFETCH(QVector<int>, tops);
    const double step = ThumbStep(246, scrollMax);
    for (int position = 0; position <= scrollMax; ++position)
      QCOMPARE(ArrowHeight + ThumbOffset(position, step), tops[position]);
    QCOMPARE(ThumbStep(246, 0), 0.0);
  }

  // While dragging, the 206 pixels between the arrows make scrollMax + 1 bands.
  void dragPositions_data() {
    QTest::addColumn<int>("scrollMax");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("position");
    QTest::newRow("7 tasks, top of band 0") << 1 << 20 << 0;
    QTest::newRow("7 tasks, end of band 0") << 1 << 122 << 0;
    QTest::newRow("7 tasks, band 1") << 1 << 123 << 1;
    QTest::newRow("above the bar") << 4 << -50 << 0;
    QTest::newRow("on the up arrow") << 4 << 5 << 0;
    QTest::newRow("below the bar") << 4 << 400 << 4;
    QTest::newRow("10 tasks, band 2") << 4 << 20 + 2 * 206 / 5 + 1 << 2;
  }
  void dragPositions() {
    QFETCH(int, scrollMax);
    QFETCH(int, y);
    QFETCH(int, position);
    QCOMPARE(DragPosition(y, 246, scrollMax), position);
  }

  void zones_data() {
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("zone");
    // Thumb offset 36: the thumb spans 56 .. 116 and is hit strictly inside.
    QTest::newRow("up arrow") << 19 << int(UpArrow);
    QTest::newRow("track under the up arrow") << 20 << int(None);
    QTest::newRow("thumb's top edge") << 56 << int(None);
    QTest::newRow("thumb") << 57 << int(Thumb);
    QTest::newRow("thumb's last row") << 115 << int(Thumb);
    QTest::newRow("thumb's bottom edge") << 116 << int(None);
    QTest::newRow("down arrow's top row") << 226 << int(None);
    QTest::newRow("down arrow") << 227 << int(DownArrow);
  }
  void zones() {
    QFETCH(int, y);
    QFETCH(int, zone);
    QCOMPARE(int(ZoneAt(y, 246, 36)), zone);
  }

  // Wherever the list is scrolled, each row shows its task as the renderer draws it, and
  // only the six tasks shown have pictures.
  void scrollingShowsTheTasksComingIntoView() {
    TestWindow t;
    t.AddMany(40);
    t.Window.show();
    const auto expectRowsShowTheirTasks = [&] {
      for (int i = 0; i < TfrmMain::TaskRowCount; ++i) {
        const CTask* task = t.Model.GetRowTask(uint32_t(TfrmMain::TaskRowCount - 1 - i));
        QVERIFY(task);
        CQtBitmap drawn(BitmapImage(t.Model.RowBitmap.get()).copy());
        t.Renderer.DrawRow(*task, drawn);
        QCOMPARE(t.Window.imgMain[i]->Picture(), drawn.Image);
      }
      int pictured = 0;
      for (const auto& task : t.Model.Tasks) pictured += task->Bitmap != nullptr;
      QCOMPARE(pictured, TfrmMain::TaskRowCount);
    };
    t.Window.imgScrollBar->ScrollTo(30);
    QCOMPARE(t.Model.GetRowTask(0)->Name, std::string("Task 31"));
    expectRowsShowTheirTasks();
    t.Window.FormMouseWheelUp();
    QCOMPARE(t.Model.GetRowTask(0)->Name, std::string("Task 30"));
    expectRowsShowTheirTasks();
    t.Tick(2);
    expectRowsShowTheirTasks();
    t.Window.imgScrollBar->ScrollTo(0);
    expectRowsShowTheirTasks();
  }

  void hiddenWithSixTasksAndTheWheelDoesNothing() {
    TestWindow t;
    t.AddMany(6);
    QVERIFY(t.Window.imgScrollBar->isHidden());
    t.Window.FormMouseWheelDown();
    QCOMPARE(t.Window.ScrollPos(), 0);
    QCOMPARE(t.Model.FirstVisible, 0u);
  }

  // An arrow scrolls on release, only when it was pressed and the pointer is still on it.
  void arrows() {
    TestWindow t;
    t.AddMany(10);
    t.Window.show();
    SkinScrollBar* bar = t.Window.imgScrollBar;
    QVERIFY(!bar->isHidden());
    QCOMPARE(t.Window.ScrollMax(), 4);

    Pointer::Press(bar, {10, 10});  // up arrow at position 0
    Pointer::Release(bar, {10, 10});
    QCOMPARE(t.Window.ScrollPos(), 0);

    Pointer::Press(bar, {10, 235});
    QCOMPARE(bar->State(), 20);
    Pointer::Release(bar, {10, 235});
    QCOMPARE(t.Window.ScrollPos(), 1);
    QCOMPARE(t.Model.FirstVisible, 1u);
    QCOMPARE(bar->ThumbOffset(), 36);
    // The top row now shows the second task.
    QCOMPARE(t.Window.imgMain[5]->Picture(), BitmapImage(t.Model.Tasks[1]->Bitmap.get()));

    Pointer::Press(bar, {10, 10});  // up arrow pressed, released on the track
    Pointer::Release(bar, {10, 150});
    QCOMPARE(t.Window.ScrollPos(), 1);
    Pointer::Press(bar, {10, 10});  // released left of the bar
    Pointer::Release(bar, {0, 10});
    QCOMPARE(t.Window.ScrollPos(), 1);
    Pointer::Press(bar, {10, 150});  // the track outside the thumb does nothing
    Pointer::Release(bar, {10, 150});
    QCOMPARE(t.Window.ScrollPos(), 1);

    bar->ScrollTo(4);
    Pointer::Press(bar, {10, 235});  // down arrow at the end
    Pointer::Release(bar, {10, 235});
    QCOMPARE(t.Window.ScrollPos(), 4);
    QCOMPARE(t.Model.FirstVisible, 4u);
  }

  void thumbDrag() {
    TestWindow t;
    t.AddMany(7);
    t.Window.show();
    SkinScrollBar* bar = t.Window.imgScrollBar;
    Pointer::Press(bar, {10, 50});  // on the thumb at position 0
    QVERIFY(bar->ThumbDragging());
    QCOMPARE(bar->State(), 30);
    Pointer::MoveHeld(bar, {10, 122});
    QCOMPARE(t.Window.ScrollPos(), 0);
    Pointer::MoveHeld(bar, {10, 123});
    QCOMPARE(t.Window.ScrollPos(), 1);
    QCOMPARE(t.Model.FirstVisible, 1u);
    QCOMPARE(bar->ThumbOffset(), 146);
    Pointer::MoveHeld(bar, {10, -40});
    QCOMPARE(t.Window.ScrollPos(), 0);
    Pointer::Release(bar, {10, -40});
    QVERIFY(!bar->ThumbDragging());
    QCOMPARE(bar->State(), 30);  // until the next move
    Pointer::Move(bar, {10, 150});
    QCOMPARE(bar->State(), 0);
  }

  // The bar tells each new position once, whatever moved it there; a range and position
  // taken from the list are not news.
  void positionChangedOncePerNewPosition() {
    SkinScrollBar bar;
    bar.resize(21, 246);
    QSignalSpy moved(&bar, &SkinScrollBar::PositionChanged);
    bar.SetRange(4, 3);
    bar.show();
    Pointer::Press(&bar, {10, 235});  // down arrow: 4
    Pointer::Release(&bar, {10, 235});
    bar.StepDown();                      // at the end
    bar.StepUp();                        // 3
    Pointer::Press(&bar, {10, 150});     // the thumb, at 129 .. 189 for position 3
    Pointer::MoveHeld(&bar, {10, 155});  // still band 3
    Pointer::MoveHeld(&bar, {10, 75});   // band 1
    Pointer::MoveHeld(&bar, {10, 80});
    Pointer::MoveHeld(&bar, {10, -10});  // above the bar: 0
    Pointer::Release(&bar, {10, -10});
    QVector<int> positions;
    for (const QList<QVariant>& signal : moved) positions.append(signal.at(0).toInt());
    QCOMPARE(positions, (QVector<int>{4, 3, 1, 0}));
    QCOMPARE(bar.Position(), 0);
  }

  void wheelMovesOnePositionPerNotch() {
    TestWindow t;
    t.AddMany(8);
    t.Window.show();
    const auto turn = [&](int delta) {
      QWheelEvent event(QPointF(100, 100), QPointF(t.Window.mapToGlobal(QPoint(100, 100))),
                        QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                        false);
      QCoreApplication::sendEvent(&t.Window, &event);
    };
    turn(-120);
    QCOMPARE(t.Window.ScrollPos(), 1);
    turn(-120);
    turn(-120);
    QCOMPARE(t.Window.ScrollPos(), 2);  // the end
    turn(60);
    QCOMPARE(t.Window.ScrollPos(), 2);  // half a notch
    turn(60);
    QCOMPARE(t.Window.ScrollPos(), 1);
    QCOMPARE(t.Model.FirstVisible, 1u);
  }

  // Hover and pressed looks use the matching pictures of each part.
  void looks() {
    TestWindow t;
    t.AddMany(7);
    t.Window.show();
    SkinScrollBar* bar = t.Window.imgScrollBar;
    const auto part = [&](int y, int height) { return bar->Picture().copy(0, y, 21, height); };
    const auto skin = [](int id) {
      return SkinArt::Bitmap(id).convertToFormat(QImage::Format_RGB32);
    };
    QCOMPARE(part(0, 20), skin(1004));
    QCOMPARE(part(226, 20), skin(1007));
    QCOMPARE(part(20, 60), skin(1011));
    Pointer::Move(bar, {10, 5});
    QCOMPARE(bar->State(), 1);
    QCOMPARE(part(0, 20), skin(1005));
    Pointer::Move(bar, {10, 240});
    QCOMPARE(part(0, 20), skin(1004));
    QCOMPARE(part(226, 20), skin(1008));
    Pointer::Press(bar, {10, 240});
    QCOMPARE(part(226, 20), skin(1009));
    Pointer::Release(bar, {10, 240});
    Pointer::Move(bar, {10, 190});
    QCOMPARE(part(20 + 146, 60), skin(1010));  // the thumb went to position 1
    Pointer::Press(bar, {10, 200});
    QCOMPARE(part(20 + 146, 60), skin(1012));
    Pointer::Release(bar, {10, 200});
    Pointer::Move(bar, {10, 100});
    Pointer::Leave(bar);
    QCOMPARE(bar->State(), 0);
    QCOMPARE(part(20 + 146, 60), skin(1011));
  }
};

QTEST_MAIN(ScrollBarTest)
#include "ScrollBarTest.moc"
