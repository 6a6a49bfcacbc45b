// The main window's rows, header, buttons and pointer handling, driven by real mouse
// events on the offscreen platform.
#include <QAccessible>
#include <QtTest>

#include <QLineEdit>
#include <QSignalSpy>

#include "Pointer.h"
#include "TestWindow.h"
#include "forms/FormHistory.h"
#include "forms/FormNewTask.h"
#include "forms/FormOptions.h"
#include "forms/TitleBarDrag.h"

namespace {

// Which row images are shown, bottom (imgMain00) first.
QVector<bool> ShownRows(const TfrmMain& w) {
  QVector<bool> shown;
  for (const SkinImage* row : w.imgMain) shown.append(!row->isHidden());
  return shown;
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void windowIsABorderlessToolOnTopOfFixedSize() {
    TestWindow t;
    const Qt::WindowFlags flags = t.Window.windowFlags();
    QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    QCOMPARE(t.Window.minimumSize(), QSize(558, 287));
    QCOMPARE(t.Window.maximumSize(), QSize(558, 287));
  }

  // The header stands right above the shown rows; the buttons ride on it.
  void headerAndRowsForTaskCounts_data() {
    QTest::addColumn<int>("tasks");
    QTest::addColumn<int>("headerRow");  // index into imgMain
    QTest::addColumn<int>("headerTop");
    QTest::newRow("no task") << 0 << 0 << 246;
    QTest::newRow("three tasks") << 3 << 3 << 123;
    QTest::newRow("six tasks") << 6 << 6 << 0;
    QTest::newRow("eight tasks") << 8 << 6 << 0;
  }
  void headerAndRowsForTaskCounts() {
    QFETCH(int, tasks);
    QFETCH(int, headerRow);
    QFETCH(int, headerTop);
    TestWindow t;
    t.AddMany(tasks);
    TfrmMain& w = t.Window;

    const int shown = std::min(tasks, 6);
    QCOMPARE(w.ShownTaskRows, shown);
    QCOMPARE(w.HeaderRowTag, shown + 1);
    QVector<bool> expected(7, false);
    for (int i = 0; i <= headerRow; ++i) expected[i] = true;
    QCOMPARE(ShownRows(w), expected);

    SkinImage* header = w.imgMain[headerRow];
    QCOMPARE(header->y(), headerTop);
    QCOMPARE(header->Tag, w.HeaderRowTag);
    QCOMPARE(w.imgEfficiency->Tag, w.HeaderRowTag);
    QCOMPARE(header->Picture(), BitmapImage(t.Model.GaugeBitmap.get()));
    QCOMPARE(w.imgEfficiency->pos(), QPoint(0, headerTop));
    QCOMPARE(w.imgAdd->pos(), QPoint(190, headerTop));
    QCOMPARE(w.imgControl->pos(), QPoint(258, headerTop));
    QCOMPARE(w.imgOptions->pos(), QPoint(326, headerTop));
    QCOMPARE(w.imgCharts->pos(), QPoint(394, headerTop));
    QCOMPARE(w.imgClose->pos(), QPoint(462, headerTop));

    // Task rows from the top down show FirstVisible, FirstVisible + 1, ...
    for (int i = 0; i < 6; ++i) {
      const bool taskRow = i < shown;
      QCOMPARE(!w.imgOptionsRow[i]->isHidden(), taskRow);
      QCOMPARE(!w.imgDelete[i]->isHidden(), taskRow);
      if (!taskRow) continue;
      const int rowIndex = shown - 1 - i;
      QCOMPARE(w.imgMain[i]->Tag, rowIndex);
      QCOMPARE(w.imgMain[i]->Picture(), BitmapImage(t.Model.Tasks[rowIndex]->Bitmap.get()));
    }
    QCOMPARE(!w.imgScrollBar->isHidden(), tasks > 6);
  }

  // The see-through shape: nothing above the header, the rows and scroll bar solid.
  void windowShapeFollowsTheShownRows() {
    TestWindow t;
    t.AddMany(3);
    const QRegion mask = t.Window.mask();
    QVERIFY(!mask.contains(QPoint(200, 60)));   // above the header
    QVERIFY(mask.contains(QPoint(200, 140)));   // header
    QVERIFY(mask.contains(QPoint(200, 270)));   // lowest row
    QVERIFY(!mask.contains(QPoint(548, 200)));  // no scroll bar
    QVERIFY(!mask.contains(QPoint(0, 123)));    // the header's rounded corner
    t.AddMany(5);
    QVERIFY(t.Window.mask().contains(QPoint(200, 20)));
    QVERIFY(t.Window.mask().contains(QPoint(548, 150)));
  }

  void activeRowHasTheDarkerEditAndDeleteButtons() {
    TestWindow t;
    t.AddMany(3);  // the first task added is active; it is in the top row
    TfrmMain& w = t.Window;
    QCOMPARE(w.imgOptionsRow[2]->Tag, int(TfrmMain::KindEditActive));
    QCOMPARE(w.imgDelete[2]->Tag, int(TfrmMain::KindDeleteActive));
    QCOMPARE(w.imgDelete[2]->Picture(), w.ilDelete[3]);
    for (int i : {0, 1}) {
      QCOMPARE(w.imgOptionsRow[i]->Tag, int(TfrmMain::KindEdit));
      QCOMPARE(w.imgDelete[i]->Tag, int(TfrmMain::KindDelete));
      QCOMPARE(w.imgOptionsRow[i]->Picture(), w.ilEdit[0]);
    }
  }

  // Pressing another task's row while measuring books the interval to the old task,
  // selects the new one and leaves the start/stop button in its start look.
  void pressingAnotherRowWhileMeasuringStops() {
    TestWindow t;
    t.AddMany(3);
    t.Window.show();
    CTask* first = t.Model.Tasks[0].get();
    CTask* third = t.Model.Tasks[2].get();
    t.Model.StartMeasuring();
    t.Tick(5);
    QCOMPARE(t.Window.imgControl->Kind(), int(TfrmMain::KindStop));
    QCOMPARE(t.Window.imgControl->Hint(), QString("Stop task"));

    Pointer::Press(t.Window.imgMain[0], {100, 20});  // lowest row: the third task
    QVERIFY(!t.Model.IsMeasuring());
    QCOMPARE(first->Counts.size(), size_t{1});
    QCOMPARE(first->Counts[0].WorkTime, 5);
    QVERIFY(third->Active && !first->Active);
    QCOMPARE(t.Window.imgControl->Kind(), int(TfrmMain::KindStart));
    QCOMPARE(t.Window.imgControl->Hint(), QString("Start task"));
    QCOMPARE(t.Window.imgDelete[0]->Kind(), int(TfrmMain::KindDeleteActive));
    QCOMPARE(t.Window.imgDelete[2]->Kind(), int(TfrmMain::KindDelete));
  }

  void pressingTheActiveRowKeepsTheMeasurement() {
    TestWindow t;
    t.AddMany(2);
    t.Window.show();
    t.Model.StartMeasuring();
    t.Tick(2);
    Pointer::Press(t.Window.imgMain[1], {100, 20});  // top row: the active first task
    QVERIFY(t.Model.IsMeasuring());
    QVERIFY(t.Model.Tasks[0]->Counts.empty());
  }

  void rightPressSelectsNothingAndStartsNoDrag() {
    TestWindow t;
    t.AddMany(2);
    t.Window.show();
    Pointer::Press(t.Window.imgMain[0], {100, 20}, Qt::RightButton);
    QVERIFY(t.Model.Tasks[0]->Active);
    QVERIFY(!t.Model.Tasks[1]->Active);
    Pointer::Press(t.Window.imgMain[2], {100, 20}, Qt::RightButton);  // header
    QVERIFY(!t.Window.HeaderDrag->Dragging());
  }

  void doubleClickOnAnotherRowSwitchesTheMeasurement() {
    TestWindow t;
    t.AddMany(3);
    t.Window.show();
    t.Model.StartMeasuring();
    t.Tick(3);
    Pointer::DoubleClick(t.Window.imgMain[0], {100, 20});
    QCOMPARE(t.Model.Tasks[0]->Counts.size(), size_t{1});
    QVERIFY(t.Model.Tasks[2]->Active);
    QVERIFY(t.Model.IsMeasuring());
    QCOMPARE(t.Window.imgControl->Kind(), int(TfrmMain::KindStop));
    QCOMPARE(t.Window.imgControl->Hint(), QString("Stop task"));
  }

  void doubleClickOnTheHeaderStartsTheActiveTask() {
    TestWindow t;
    t.AddMany(2);
    t.Window.show();
    Pointer::DoubleClick(t.Window.imgMain[2], {150, 20});
    QVERIFY(t.Model.IsMeasuring());
    QVERIFY(t.Model.Tasks[0]->Active);
    QCOMPARE(t.Window.imgControl->Kind(), int(TfrmMain::KindStop));
  }

  // The start button does nothing without a selected task; its look and hint say so.
  void startWithoutActiveTaskKeepsTheStartLookAndHint() {
    TestWindow t;
    t.AddMany(2);
    t.Window.show();
    t.Window.DeleteRowTask(0);  // the active first task, in the top row
    QVERIFY(!t.Model.GetActiveTask());
    Pointer::Click(t.Window.imgControl, {30, 20});
    QVERIFY(!t.Model.IsMeasuring());
    QCOMPARE(t.Window.imgControl->Kind(), int(TfrmMain::KindStart));
    QCOMPARE(t.Window.imgControl->Hint(), QString("Start task"));
  }

  void startAndStopButton() {
    TestWindow t;
    t.AddMany(1);
    t.Window.show();
    Pointer::Click(t.Window.imgControl, {30, 20});
    QVERIFY(t.Model.IsMeasuring());
    QCOMPARE(t.Window.imgControl->Tag, 10000 + int(TfrmMain::KindStop));  // still under the pointer
    QCOMPARE(t.Window.imgControl->Picture(), t.Window.ilButtons[TfrmMain::KindStop + 1]);
    t.Tick(4);
    Pointer::Click(t.Window.imgControl, {30, 20});
    QVERIFY(!t.Model.IsMeasuring());
    QCOMPARE(t.Model.Tasks[0]->RunWorkSeconds, 4u);
    QCOMPARE(t.Window.imgControl->Kind(), int(TfrmMain::KindStart));
  }

  // Deleting the active task while it is measured books the interval first.
  void deletingTheMeasuredTask() {
    TestWindow t;
    t.AddMany(3);
    t.Window.show();
    t.Model.StartMeasuring();
    t.Tick(7);
    Pointer::Click(t.Window.imgDelete[2], {10, 20});  // top row: the active first task
    QCOMPARE(t.Model.TaskCount(), 2u);
    QCOMPARE(t.Model.Tasks[0]->Name, std::string("Task 02"));
    QVERIFY(!t.Model.IsMeasuring());
    QVERIFY(!t.Model.GetActiveTask());
    QCOMPARE(t.Model.RunEfficiency.WorkSeconds, 7u);
    QCOMPARE(t.Window.imgControl->Kind(), int(TfrmMain::KindStart));
    QCOMPARE(t.Window.imgControl->Hint(), QString("Start task"));
    QCOMPARE(t.Window.ShownTaskRows, 2);
    QCOMPARE(t.Window.imgMain[2]->Tag, t.Window.HeaderRowTag);
  }

  void keyboardDrivesTheRows() {
    TestWindow t;
    t.AddMany(8);
    t.Window.show();
    const auto active = [&] {
      return t.Model.GetActiveTask() ? t.Model.GetActiveTask()->Name : std::string("-");
    };
    const auto key = [&](Qt::Key k, int times = 1) {
      for (int i = 0; i < times; ++i) QTest::keyClick(&t.Window, k);
    };
    QCOMPARE(active(), std::string("Task 01"));
    key(Qt::Key_Down, 6);  // past the six shown rows: the list scrolls
    QCOMPARE(active(), std::string("Task 07"));
    QCOMPARE(t.Model.FirstVisible, 1u);
    QCOMPARE(t.Window.ScrollPos(), 1);
    key(Qt::Key_Down, 3);  // stays on the last
    QCOMPARE(active(), std::string("Task 08"));
    key(Qt::Key_Up, 9);
    QCOMPARE(active(), std::string("Task 01"));
    QCOMPARE(t.Model.FirstVisible, 0u);
    // The wheel took the rows away from the active task: the key brings it back first.
    t.Window.FormMouseWheelDown();
    t.Window.FormMouseWheelDown();
    QCOMPARE(t.Window.ActiveRow(), -1);
    key(Qt::Key_Down);
    QCOMPARE(active(), std::string("Task 02"));
    QCOMPARE(t.Window.ActiveRow(), 1);
    key(Qt::Key_Up);

    key(Qt::Key_Return);
    QVERIFY(t.Model.IsMeasuring());
    t.Tick(3);
    key(Qt::Key_Down);  // another task: the measurement stops, as a click on its row does
    QVERIFY(!t.Model.IsMeasuring());
    QCOMPARE(t.Model.Tasks[0]->Counts.size(), size_t{1});
    QCOMPARE(t.Model.Tasks[0]->Counts[0].WorkTime, 3);
    key(Qt::Key_Enter);
    QVERIFY(t.Model.IsMeasuring() && active() == "Task 02");
    key(Qt::Key_Return);
    QVERIFY(!t.Model.IsMeasuring());

    key(Qt::Key_Delete);
    QCOMPARE(t.Model.TaskCount(), 7u);
    QCOMPARE(t.Model.Tasks[1]->Name, std::string("Task 03"));
    QCOMPARE(active(), std::string("-"));
    key(Qt::Key_Up);  // nothing selected: Up takes the last task, Down the first
    QCOMPARE(active(), std::string("Task 08"));
    QCOMPARE(t.Model.FirstVisible, 1u);
    key(Qt::Key_Delete);
    key(Qt::Key_Down);
    QCOMPARE(active(), std::string("Task 01"));
  }

  // The keys beside the rows' own do what the header's buttons do, or open the active
  // task's editor or history; with other modifiers they do nothing.
  void keysDoWhatTheButtonsDo_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("outcome");
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("Insert") << int(Qt::Key_Insert) << 0 << "add";
    QTest::newRow("Ctrl+N") << int(Qt::Key_N) << ctrl << "add";
    QTest::newRow("F2") << int(Qt::Key_F2) << 0 << "edit Report";
    QTest::newRow("Ctrl+H") << int(Qt::Key_H) << ctrl << "history Report";
    QTest::newRow("Ctrl+O") << int(Qt::Key_O) << ctrl << "options";
    QTest::newRow("Ctrl+T") << int(Qt::Key_T) << ctrl << "statistics";
    QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << "hidden";
    QTest::newRow("N alone") << int(Qt::Key_N) << 0 << "nothing";
    QTest::newRow("Ctrl+Shift+N") << int(Qt::Key_N) << int(ctrl | Qt::ShiftModifier) << "nothing";
    QTest::newRow("Shift+Insert") << int(Qt::Key_Insert) << int(Qt::ShiftModifier) << "nothing";
    QTest::newRow("Alt+F2") << int(Qt::Key_F2) << int(Qt::AltModifier) << "nothing";
    QTest::newRow("Ctrl+Escape") << int(Qt::Key_Escape) << ctrl << "nothing";
  }
  void keysDoWhatTheButtonsDo() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, outcome);
    TestWindow t;
    t.Add("Mail", "", 0, 100);
    t.Add("Report", "", 0, 200);
    t.Window.show();
    // Mail, the first task, became the active one; Report is chosen instead.
    for (uint32_t row = 0; row < t.Model.VisibleRowCount(); ++row)
      if (t.Model.GetRowTask(row)->Name == "Report") t.Model.SelectRow(row);
    t.Window.RepaintRows();
    QCOMPARE(t.Model.GetActiveTask()->Name, std::string("Report"));
    QSignalSpy statistics(&t.Window, &TfrmMain::StatisticsRequested);
    QTest::keyClick(&t.Window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    const auto shown = [](QWidget* window) { return window && window->isVisible(); };
    QString made = "nothing";
    if (!t.Window.isVisible())
      made = "hidden";
    else if (statistics.count())
      made = "statistics";
    else if (shown(t.Window.frmNewTask))
      made = t.Window.frmNewTask->EditMode ? "edit " + t.Window.frmNewTask->edtName->text() : "add";
    else if (shown(t.Window.frmHistory))
      made = "history " + QString::fromStdString(t.Window.frmHistory->Task->Name);
    else if (shown(t.Window.frmOptions))
      made = "options";
    QCOMPARE(made, outcome);
    QVERIFY(!t.Model.IsMeasuring());
    QCOMPARE(t.Model.TaskCount(), 2u);
  }

  // F2 and Ctrl+H take the active task even when the rows were scrolled away from it, and
  // open nothing without one; a held key acts once, but Up and Down walk on.
  void keysFollowTheActiveTaskAndActOncePerPress() {
    TestWindow t;
    t.AddMany(8);
    t.Window.show();
    t.Window.FormMouseWheelDown();
    t.Window.FormMouseWheelDown();
    QCOMPARE(t.Window.ActiveRow(), -1);
    QTest::keyClick(&t.Window, Qt::Key_F2);
    QVERIFY(t.Window.frmNewTask && t.Window.frmNewTask->isVisible());
    QCOMPARE(t.Window.frmNewTask->edtName->text(), QString("Task 01"));
    QCOMPARE(t.Window.ActiveRow(), 0);
    t.Window.HideSecondaryWindows();

    const auto held = [&](Qt::Key key) {
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
      QApplication::sendEvent(&t.Window, &press);
    };
    held(Qt::Key_Return);
    QVERIFY(!t.Model.IsMeasuring());
    held(Qt::Key_Escape);
    QVERIFY(t.Window.isVisible());
    held(Qt::Key_Down);
    held(Qt::Key_Down);
    QCOMPARE(t.Model.GetActiveTask()->Name, std::string("Task 03"));

    QTest::keyClick(&t.Window, Qt::Key_Delete);  // no task is active now
    QVERIFY(!t.Model.GetActiveTask());
    QTest::keyClick(&t.Window, Qt::Key_F2);
    QTest::keyClick(&t.Window, Qt::Key_H, Qt::ControlModifier);
    QVERIFY(!t.Window.frmNewTask->isVisible());
    QVERIFY(!t.Window.frmHistory || !t.Window.frmHistory->isVisible());
  }

  // Tab goes from the rows to the header's buttons from the left, then to each shown row's
  // edit and delete buttons from the top, and back; Enter on a button presses it, and the
  // window shown again has the keys on its rows.
  void tabGoesFromTheRowsToEveryButtonInReadingOrder() {
    TestWindow t;
    t.Add("Mail", "", 0, 100);
    t.Add("Report", "", 0, 200);
    t.Window.show();
    t.Window.activateWindow();
    QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == &t.Window; }));
    QCOMPARE(QApplication::focusWidget(), &t.Window);
    TfrmMain& w = t.Window;
    const QList<QWidget*> expected = {
        w.imgAdd,           w.imgControl,   w.imgOptions,       w.imgCharts,    w.imgClose,
        w.imgOptionsRow[1], w.imgDelete[1], w.imgOptionsRow[0], w.imgDelete[0], &w};
    for (QWidget* next : expected) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), next);
    }
    QTest::keyClick(&w, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.imgAdd);
    QTest::keyClick(w.imgAdd, Qt::Key_Return);  // the Add button, not the row's start
    QVERIFY(!t.Model.IsMeasuring());
    QVERIFY(w.frmNewTask && w.frmNewTask->isVisible());
    w.HideSecondaryWindows();
    QTest::keyClick(w.imgAdd, Qt::Key_Tab);
    QTest::keyClick(w.imgControl, Qt::Key_Space);
    QVERIFY(t.Model.IsMeasuring());
    w.hide();
    w.show();
    QCOMPARE(w.focusWidget(), &w);
  }

  void screenReadersHearWhatThePicturesShow() {
    TestWindow t;
    t.Add("Email", "Work", 3600);
    t.Add("Report");
    t.Window.show();
    t.Model.StartMeasuring();
    t.Tick(5);
    const auto spoken = [](QWidget* widget, QAccessible::Text text) {
      return QAccessible::queryAccessibleInterface(widget)->text(text);
    };
    // Rows fill from the bottom: Email is the upper one.
    QCOMPARE(spoken(t.Window.imgMain[1], QAccessible::Name),
             QString("Email, measuring, 0:00:05 this run, 1:00:05 in all"));
    QCOMPARE(spoken(t.Window.imgMain[1], QAccessible::Description), QString("Category: Work"));
    QCOMPARE(spoken(t.Window.imgMain[0], QAccessible::Name), QString("Report"));
    QCOMPARE(spoken(t.Window.imgMain[0], QAccessible::Description),
             QString("Category: (unassigned)"));
    QVERIFY2(spoken(t.Window.imgEfficiency, QAccessible::Name).startsWith("Efficiency "),
             qPrintable(spoken(t.Window.imgEfficiency, QAccessible::Name)));
    QCOMPARE(spoken(t.Window.imgControl, QAccessible::Name), QString("Stop task"));

    t.Model.PauseMeasuring();
    t.Window.RepaintRows();
    QCOMPARE(spoken(t.Window.imgMain[1], QAccessible::Name),
             QString("Email, paused, 0:00:05 this run, 1:00:05 in all"));
    t.Window.SetMeasuring(false);
    QCOMPARE(spoken(t.Window.imgMain[1], QAccessible::Name),
             QString("Email, selected, 0:00:05 this run, 1:00:05 in all"));
  }

  void deletingDownToSixTasksHidesTheScrollBar() {
    TestWindow t;
    t.AddMany(7);
    t.Model.SetFirstVisible(1);
    t.Show();
    QVERIFY(!t.Window.imgScrollBar->isHidden());
    t.Window.DeleteRowTask(0);
    QCOMPARE(t.Model.FirstVisible, 0u);
    QCOMPARE(t.Window.ScrollMax(), 0);
    QVERIFY(t.Window.imgScrollBar->isHidden());
    QCOMPARE(t.Window.imgMain[5]->Picture(), BitmapImage(t.Model.Tasks[0]->Bitmap.get()));
  }

  // The pointer to the task open in the editor must not outlive the task.
  void deletingTheEditedTaskForgetsIt() {
    TestWindow t;
    t.AddMany(2);
    t.Window.EditedTask = t.Model.Tasks[0].get();
    t.Window.DeleteRowTask(0);
    QCOMPARE(t.Window.EditedTask, nullptr);
    t.Window.EditedTask = t.Model.Tasks[0].get();  // Task 02
    t.Add("Task 01");
    t.Window.DeleteRowTask(0);  // Task 01, not the edited one
    QCOMPARE(t.Window.EditedTask, t.Model.Tasks[0].get());
  }

  // Enter, press, release and leave give hover, pressed, hover and normal; the state
  // is kept in the Tag beside the kind.
  void buttonLooks() {
    TestWindow t;
    t.Window.show();
    SkinImage* add = t.Window.imgAdd;
    const auto look = [&](int state) {
      QCOMPARE(add->Tag, state * 10000 + int(TfrmMain::KindAdd));
      QCOMPARE(add->Picture(), t.Window.ilButtons[TfrmMain::KindAdd + state]);
    };
    look(0);
    Pointer::Enter(add);
    look(1);
    Pointer::Press(add, {5, 5});
    look(2);
    Pointer::Release(add, {5, 5});
    look(1);
    Pointer::Leave(add);
    look(0);
    // A kind change keeps the look.
    Pointer::Enter(t.Window.imgControl);
    t.Window.imgControl->SetKind(TfrmMain::KindStop);
    QCOMPARE(t.Window.imgControl->Tag, 10000 + int(TfrmMain::KindStop));
    QCOMPARE(t.Window.imgControl->Picture(), t.Window.ilButtons[TfrmMain::KindStop + 1]);
  }

  // The row buttons take looks 0..2 of their list, 3..5 on the active row; a row that
  // becomes active or inactive under the pointer keeps the hover look in its new colours.
  void rowButtonLooks_data() {
    QTest::addColumn<bool>("edit");  // else delete
    QTest::addColumn<int>("row");    // imgMain index; the top row (2) holds the active task
    QTest::newRow("edit, inactive row") << true << 0;
    QTest::newRow("edit, active row") << true << 2;
    QTest::newRow("delete, inactive row") << false << 0;
    QTest::newRow("delete, active row") << false << 2;
  }
  void rowButtonLooks() {
    QFETCH(bool, edit);
    QFETCH(int, row);
    TestWindow t;
    t.AddMany(3);
    t.Window.show();
    SkinButton* button = edit ? t.Window.imgOptionsRow[row] : t.Window.imgDelete[row];
    const QVector<QImage>& list = edit ? t.Window.ilEdit : t.Window.ilDelete;
    const auto looks = [&](int state, bool active) {
      QCOMPARE(int(button->State()), state);
      QCOMPARE(button->Picture(), list[state + (active ? 3 : 0)]);
    };
    const bool active = row == 2;
    looks(SkinButton::Normal, active);
    Pointer::Enter(button);
    looks(SkinButton::Hover, active);
    Pointer::Press(button, {5, 5});
    looks(SkinButton::Pressed, active);
    Pointer::Release(button, {60, 5});  // off the button: no click
    looks(SkinButton::Hover, active);
    Pointer::Press(t.Window.imgMain[0], {100, 20});  // the lowest row's task becomes the active one
    looks(SkinButton::Hover, !active);
    Pointer::Leave(button);
    looks(SkinButton::Normal, !active);
  }

  void hideButtonHidesTheWindow() {
    TestWindow t;
    t.Window.show();
    Pointer::Click(t.Window.imgClose, {30, 20});
    QVERIFY(!t.Window.isVisible());
  }

  // Dragging by the header or by the gauge picture keeps the pressed point under the
  // pointer; leaving the header row ends the drag, leaving the picture does not.
  void draggingByHeaderAndGaugePicture() {
    TestWindow t;
    t.AddMany(1);
    t.Window.move(300, 200);
    t.Window.show();
    SkinImage* header = t.Window.imgMain[1];
    Pointer::Press(header, {150, 10});
    QVERIFY(t.Window.HeaderDrag->Dragging());
    Pointer::MoveHeld(header, {180, 30});
    QCOMPARE(t.Window.pos(), QPoint(330, 220));
    Pointer::Release(header, {180, 30});
    QVERIFY(!t.Window.HeaderDrag->Dragging());

    SkinImage* picture = t.Window.imgEfficiency;
    Pointer::Press(picture, {10, 10});
    Pointer::Leave(picture);
    QVERIFY(t.Window.HeaderDrag->Dragging());
    Pointer::MoveHeld(picture, {0, 0});
    QCOMPARE(t.Window.pos(), QPoint(320, 210));
    Pointer::Leave(header);
    QVERIFY(!t.Window.HeaderDrag->Dragging());
  }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
