// The secondary windows from the keyboard alone, opened from the main window: Tab visits
// every control in reading order, Enter presses the default button (or the focused one),
// Escape closes without applying and gives the keyboard back to the main window, and the
// control with the keyboard wears the skin's focus frame.
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStringList>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>
#include <functional>

#include "TestWindow.h"
#include "forms/FormControls.h"
#include "forms/FormHistory.h"
#include "forms/FormNewTask.h"
#include "forms/FormOptions.h"
#include "forms/FormReminders.h"
#include "forms/SkinButton.h"

namespace {

// "Report" (active, measured 9:00-9:10) above "Mail"; the main window shown.
struct KeyboardWindow : TestWindow {
  CTask* report;
  KeyboardWindow() {
    report = Add("Report", "", 0, 200);
    Add("Mail", "", 0, 100);
    Model.StartMeasuring();
    Tick(600);
    Model.StopMeasuring();
    Tick(60);
    Window.InitSecondaryWindows();
    Window.move(100, 450);
    Window.show();
    Window.activateWindow();
    Active = QTest::qWaitFor([this] { return QApplication::activeWindow() == &Window; });
  }
  bool Active;

  // Opens one of the windows as its button or menu entry does, and waits until it has the
  // keyboard.
  SkinnedFrame* Open(const QString& which) {
    SkinnedFrame* window = nullptr;
    if (!Active) return nullptr;
    if (which == "editor") {
      Window.OpenEditorForNewTask();
      window = Window.frmNewTask;
    } else if (which == "editor (edit)") {
      Window.OpenEditorForRow(0);
      window = Window.frmNewTask;
    } else if (which == "options") {
      Window.OpenOptions();
      window = Window.frmOptions;
    } else if (which == "reminders") {
      Window.OpenReminders();
      window = Window.frmReminders;
    } else if (which == "history") {
      Window.OpenHistory(report);
      window = Window.frmHistory;
    }
    // (isActiveWindow is true for a window of the main window's while that one is active.)
    if (window && !QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }))
      return nullptr;
    return window;
  }
};

// The control of the window that holds the keyboard (the editable list for its text field).
QWidget* Focused(QWidget* window) {
  QWidget* focused = QApplication::focusWidget();
  while (focused && focused->parentWidget() && focused->parentWidget() != window)
    focused = focused->parentWidget();
  return focused;
}

// Presses Tab until the keyboard is back where it started: the controls in the order
// visited, the first one first. Stops after 30 presses.
QList<QWidget*> TabRound(QWidget* window) {
  QList<QWidget*> visited{Focused(window)};
  for (int i = 0; i < 30; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* next = Focused(window);
    if (next == visited.first()) break;
    visited << next;
  }
  return visited;
}

QString Names(const QList<QWidget*>& widgets) {
  QStringList names;
  for (const QWidget* widget : widgets)
    names << (widget ? QString::fromLatin1(widget->metaObject()->className()) : QString("-"));
  return names.join(' ');
}

// Presses a key where the keyboard is.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

}  // namespace

class KeyboardTest : public QObject {
  Q_OBJECT
 private slots:
  // Tab from the first field goes round every field and button in reading order and past
  // the title bar's close button back to the first.
  void tabGoesRoundEveryControlInReadingOrder_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<bool>("remindersOn");
    QTest::newRow("editor") << "editor" << false;
    QTest::newRow("editor, edit mode") << "editor (edit)" << false;
    QTest::newRow("options") << "options" << false;
    QTest::newRow("reminders off") << "reminders" << false;
    QTest::newRow("reminders on") << "reminders" << true;
    QTest::newRow("history") << "history" << false;
  }
  void tabGoesRoundEveryControlInReadingOrder() {
    QFETCH(QString, which);
    QFETCH(bool, remindersOn);
    KeyboardWindow w;
    w.Model.ForgottenTimerReminder = remindersOn;
    SkinnedFrame* window = w.Open(which);
    QVERIFY(window);
    QList<QWidget*> expected;
    if (which.startsWith("editor")) {
      TfrmNewTask& e = *w.Window.frmNewTask;
      QTest::keyClicks(e.edtName, "x");  // a name: Add takes the keyboard too
      expected = {e.edtName, e.cbCategory, e.cbPriority, e.reDescription};
      if (which == "editor (edit)") expected << e.btnHistory;
      expected << e.btnExecute << e.imgClose;
    } else if (which == "options") {
      TfrmOptions& o = *w.Window.frmOptions;
      expected = {o.cbShortcut,         o.Label6,     o.edtIdle, o.cbSortBy, o.cbShowAtStartup,
                  o.cbStartWithDesktop, o.btnExecute, o.imgClose};
    } else if (which == "reminders") {
      TfrmReminders& r = *w.Window.frmReminders;
      expected = {r.edtAwayMinutes, r.cbRemind};
      if (remindersOn) expected << r.edtActiveMinutes << r.edtLongHours;
      expected << r.btnExecute << r.imgClose;
    } else {
      TfrmHistory& h = *w.Window.frmHistory;
      h.SelectIndex(0);  // a closed interval: Change, Delete and the split are on
      expected = {h.grdIntervals, h.edtFrom,    h.edtTo,    h.btnChange, h.btnAdd,
                  h.btnDelete,    h.edtSplitAt, h.btnSplit, h.imgClose};
    }
    QCOMPARE(Focused(window), expected.first());
    const QList<QWidget*> visited = TabRound(window);
    QVERIFY2(visited == expected, qPrintable(Names(visited) + " / " + Names(expected)));
  }

  // Enter applies from every field of the options and the reminders and closes them; the
  // main window has the keyboard again.
  void enterAppliesTheSettingsFromEveryField_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<int>("tabs");  // presses of Tab from the first field
    // Options: the letter, (the link,) the idle seconds, the order, the start-up box, OK.
    for (int tabs : {0, 2, 3, 4, 5})
      QTest::addRow("options, control %d", tabs) << "options" << tabs;
    // Reminders: the minutes away, the box, the active minutes, the hours, OK.
    for (int tabs : {0, 1, 2, 3, 4})
      QTest::addRow("reminders, control %d", tabs) << "reminders" << tabs;
  }
  void enterAppliesTheSettingsFromEveryField() {
    QFETCH(QString, which);
    QFETCH(int, tabs);
    KeyboardWindow w;
    w.Model.ForgottenTimerReminder = true;
    SkinnedFrame* window = w.Open(which);
    QVERIFY(window);
    QSignalSpy changed(&w.Window, &TfrmMain::Changed);
    if (which == "options") {
      w.Window.frmOptions->edtIdle->setText("120");
      w.Window.frmOptions->cbShowAtStartup->setChecked(false);
    } else {
      w.Window.frmReminders->edtAwayMinutes->setValue(7);
    }
    for (int i = 0; i < tabs; ++i) Press(Qt::Key_Tab);
    Press(Qt::Key_Return);
    QVERIFY(window->isHidden());
    QCOMPARE(changed.count(), 1);
    if (which == "options") {
      QCOMPARE(w.Model.MaxIdleSeconds, 120);
      QVERIFY(!w.Model.ShowAtStartup);
    } else {
      QCOMPARE(int(w.Model.ReturnFromIdleMinutes), 7);
    }
    QTRY_COMPARE(QApplication::activeWindow(), &w.Window);
  }

  // Enter commits the editor from its fields, where a name is given; the description takes
  // Enter as a new line and commits on Ctrl+Enter.
  void enterCommitsTheEditorWithAName_data() {
    QTest::addColumn<int>("tabs");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("committed");
    QTest::newRow("name") << 0 << "Email" << int(Qt::Key_Return) << 0 << true;
    QTest::newRow("name, keypad Enter")
        << 0 << "Email" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
    QTest::newRow("no name") << 0 << "" << int(Qt::Key_Return) << 0 << false;
    QTest::newRow("category") << 1 << "Email" << int(Qt::Key_Return) << 0 << true;
    QTest::newRow("priority") << 2 << "Email" << int(Qt::Key_Return) << 0 << true;
    QTest::newRow("description") << 3 << "Email" << int(Qt::Key_Return) << 0 << false;
    QTest::newRow("description, Ctrl")
        << 3 << "Email" << int(Qt::Key_Return) << int(Qt::ControlModifier) << true;
    QTest::newRow("Add") << 4 << "Email" << int(Qt::Key_Return) << 0 << true;
    QTest::newRow("Add, Space") << 4 << "Email" << int(Qt::Key_Space) << 0 << true;
    QTest::newRow("close button") << 5 << "Email" << int(Qt::Key_Return) << 0 << false;
  }
  void enterCommitsTheEditorWithAName() {
    QFETCH(int, tabs);
    QFETCH(QString, name);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, committed);
    KeyboardWindow w;
    TfrmNewTask* editor = static_cast<TfrmNewTask*>(w.Open("editor"));
    QVERIFY(editor);
    QTest::keyClicks(editor->edtName, name);
    for (int i = 0; i < tabs; ++i) Press(Qt::Key_Tab);
    Press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(w.Model.TaskCount(), committed ? 3u : 2u);
    QCOMPARE(bool(TaskNamed(w.Model, "Email")), committed);
    // Committed or closed: the window is gone; a new line or no name: it stays.
    const bool closed = committed || tabs == 5;
    QCOMPARE(editor->isHidden(), closed);
    if (closed) QTRY_COMPARE(QApplication::activeWindow(), &w.Window);
    // The held key goes on to the main window without starting a measurement there.
    QKeyEvent held(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), QString(), true);
    QVERIFY(QApplication::focusWidget());
    QApplication::sendEvent(QApplication::focusWidget(), &held);
    QVERIFY(!w.Model.IsMeasuring());
    QCOMPARE(w.Model.TaskCount(), committed ? 3u : 2u);
  }

  // In the history Enter changes the chosen interval, adds one from the fields when none is
  // chosen (not from the list), splits in the split field, and presses a focused button.
  void enterInTheHistoryMakesTheRequestOfThePlace_data() {
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<int>("tabs");
    QTest::addColumn<QString>("request");
    QTest::newRow("list, interval chosen") << true << 0 << "change";
    QTest::newRow("list, none chosen") << false << 0 << "none";
    QTest::newRow("end field, chosen") << true << 2 << "change";
    QTest::newRow("end field, none chosen") << false << 2 << "add";
    QTest::newRow("Delete button") << true << 5 << "delete";
    QTest::newRow("split field") << true << 6 << "split";
    QTest::newRow("Add button") << true << 4 << "add";
  }
  void enterInTheHistoryMakesTheRequestOfThePlace() {
    QFETCH(bool, chosen);
    QFETCH(int, tabs);
    QFETCH(QString, request);
    KeyboardWindow w;
    TfrmHistory* history = static_cast<TfrmHistory*>(w.Open("history"));
    QVERIFY(history);
    if (chosen) history->SelectIndex(0);
    QSignalSpy change(history, &TfrmHistory::changeRequested);
    QSignalSpy add(history, &TfrmHistory::addRequested);
    QSignalSpy split(history, &TfrmHistory::splitRequested);
    QSignalSpy remove(history, &TfrmHistory::deleteRequested);
    for (int i = 0; i < tabs; ++i) Press(Qt::Key_Tab);
    Press(Qt::Key_Return);
    const QString made = change.count()   ? "change"
                         : add.count()    ? "add"
                         : split.count()  ? "split"
                         : remove.count() ? "delete"
                                          : "none";
    QCOMPARE(made, request);
    QCOMPARE(change.count() + add.count() + split.count() + remove.count(), made != "none");
    QVERIFY(history->isVisible());  // the history stays for the next change
  }

  // Escape closes each window from any of its controls without applying anything, and the
  // main window takes the keyboard back.
  void escapeClosesWithoutApplying_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<int>("tabs");
    for (const char* which : {"editor", "options", "reminders", "history"})
      for (int tabs : {0, 1, 3}) QTest::addRow("%s, control %d", which, tabs) << which << tabs;
  }
  void escapeClosesWithoutApplying() {
    QFETCH(QString, which);
    QFETCH(int, tabs);
    KeyboardWindow w;
    SkinnedFrame* window = w.Open(which);
    QVERIFY(window);
    QSignalSpy changed(&w.Window, &TfrmMain::Changed);
    if (which == "editor") QTest::keyClicks(w.Window.frmNewTask->edtName, "Email");
    if (which == "options") w.Window.frmOptions->edtIdle->setText("120");
    if (which == "reminders") w.Window.frmReminders->edtAwayMinutes->setValue(7);
    for (int i = 0; i < tabs; ++i) Press(Qt::Key_Tab);
    Press(Qt::Key_Escape);
    QVERIFY(window->isHidden());
    QCOMPARE(changed.count(), 0);
    QCOMPARE(w.Model.TaskCount(), 2u);
    QCOMPARE(w.Model.MaxIdleSeconds, 60);
    QVERIFY(w.Model.ReturnFromIdleMinutes != 7);
    QTRY_COMPARE(QApplication::activeWindow(), &w.Window);
    QVERIFY(w.Window.isVisible());
    // A held Escape closes the window only, not the main window after it.
    QKeyEvent held(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), true);
    QVERIFY(QApplication::focusWidget());
    QApplication::sendEvent(QApplication::focusWidget(), &held);
    QVERIFY(w.Window.isVisible());
  }

  // The control with the keyboard wears the gold frame along its edges; the others do not.
  void theFocusedControlWearsTheFocusFrame_data() {
    QTest::addColumn<QString>("which");
    for (const char* which : {"editor (edit)", "options", "reminders", "history"})
      QTest::newRow(which) << which;
  }
  void theFocusedControlWearsTheFocusFrame() {
    QFETCH(QString, which);
    KeyboardWindow w;
    w.Model.ForgottenTimerReminder = true;
    SkinnedFrame* window = w.Open(which);
    QVERIFY(window);
    if (which == "history") w.Window.frmHistory->SelectIndex(0);
    const QList<QWidget*> controls = TabRound(window);
    QVERIFY(controls.size() > 4);
    const QRgb gold = FormControls::Gold.rgb();
    // A pixel on the frame's line at the middle of each edge of the control.
    const auto framed = [&](const QImage& shot, QWidget* control) {
      const QRect r = control->geometry();
      const QPoint edges[] = {{r.center().x(), r.top()},
                              {r.center().x(), r.bottom()},
                              {r.left(), r.center().y()},
                              {r.right(), r.center().y()}};
      for (const QPoint& at : edges)
        if (shot.pixel(at) != gold) return false;
      return true;
    };
    for (QWidget* focused : controls) {
      focused->setFocus(Qt::TabFocusReason);
      const QImage shot = window->grab().toImage();
      for (QWidget* control : controls)
        QVERIFY2(framed(shot, control) == (control == focused),
                 qPrintable(QString("%1 with the keyboard on %2")
                                .arg(control->metaObject()->className(),
                                     focused->metaObject()->className())));
    }
  }
};

QTEST_MAIN(KeyboardTest)
#include "KeyboardTest.moc"
