// The task editor and the options window with the main window: opening them above the
// rows, the editor's states, committing into the model and applying the options.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QtTest>

#include "TestWindow.h"
#include "forms/FormNewTask.h"
#include "forms/FormOptions.h"
#include "forms/FormReminders.h"
#include "forms/SkinButton.h"

namespace {

// A main window with its model, skinned secondary windows, shown at a known place.
struct EditingWindow : TestWindow {
  TfrmNewTask* Editor;
  TfrmOptions* Options;

  EditingWindow() {
    Window.InitSecondaryWindows();
    Editor = Window.frmNewTask;
    Options = Window.frmOptions;
    Window.move(100, 450);  // room above and below for the editor on an 800 x 800 screen
    Window.show();
  }

  // Opens the editor for a new task, types the fields and presses Enter in the name.
  void AddThroughEditor(const QString& name,
                        const QString& category = QStringLiteral("(unassigned)"),
                        int priorityIndex = 2) {
    Window.OpenEditorForNewTask();
    Editor->cbCategory->setCurrentText(category);
    Editor->cbPriority->setCurrentIndex(priorityIndex);
    QTest::keyClicks(Editor->edtName, name);
    QTest::keyClick(Editor->edtName, Qt::Key_Return);
  }
  // The row (0 = topmost shown) of a task, or -1 when it is not shown.
  int RowOf(const CTask* task) const {
    for (uint32_t row = 0; row < Model.VisibleRowCount(); ++row)
      if (Model.GetRowTask(row) == task) return int(row);
    return -1;
  }
  CTask* Named(const std::string& name) const {
    for (const auto& task : Model.Tasks)
      if (task->Name == name) return task.get();
    return nullptr;
  }
};

}  // namespace

class EditingTest : public QObject {
  Q_OBJECT
 private slots:
  void firstTaskBecomesActiveAndShows() {
    EditingWindow w;
    w.AddThroughEditor(QStringLiteral("Write report"), QStringLiteral("Work"), 1);
    QVERIFY(!w.Editor->isVisible());
    QCOMPARE(w.Model.TaskCount(), 1u);
    CTask* task = w.Model.Tasks[0].get();
    QCOMPARE(task->Name, std::string("Write report"));
    QCOMPARE(task->GetCategoryName(), std::string("Work"));
    QCOMPARE(int(task->Priority), 192);
    QVERIFY(task->Active);
    QCOMPARE(w.Window.ShownTaskRows, 1);
    QCOMPARE(w.RowOf(task), 0);

    w.AddThroughEditor(QStringLiteral("Second"));
    QCOMPARE(w.Model.TaskCount(), 2u);
    QVERIFY(!w.Named("Second")->Active);  // only the first task of a list is selected at once
    QVERIFY(task->Active);
  }

  // Wherever the order puts a new task, the rows scroll to show it, and the scroll bar
  // follows the list.
  void newTaskIsScrolledIntoView_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("scrolledTo");
    QTest::addColumn<int>("firstVisible");
    QTest::newRow("sorted last") << "Zulu" << 0 << 3;
    QTest::newRow("sorted first") << "Alpha" << 2 << 0;
    QTest::newRow("in the middle") << "Task 04b" << 0 << 3;
  }
  void newTaskIsScrolledIntoView() {
    QFETCH(QString, name);
    QFETCH(int, scrolledTo);
    QFETCH(int, firstVisible);
    EditingWindow w;
    w.Model.SortBy = 1;  // by name
    w.AddMany(8);        // Task 01 .. Task 08
    w.Model.SetFirstVisible(uint32_t(scrolledTo));
    w.Show();
    w.AddThroughEditor(name);
    QCOMPARE(w.Model.TaskCount(), 9u);
    QCOMPARE(int(w.Model.FirstVisible), firstVisible);
    QCOMPARE(w.Window.ScrollPos(), firstVisible);
    QCOMPARE(w.Window.ScrollMax(), 3);
    QVERIFY(w.RowOf(w.Named(name.toStdString())) >= 0);
    QVERIFY(w.Window.imgScrollBar->isVisible());
  }

  void editedTaskMovesByTheOrderAndStaysInView() {
    EditingWindow w;
    w.Model.SortBy = 1;  // by name
    w.AddMany(10);       // Task 01 .. Task 10
    w.Show();
    QCOMPARE(w.Model.FirstVisible, 0u);
    CTask* task = w.Named("Task 02");
    w.Window.OpenEditorForRow(w.RowOf(task));
    QVERIFY(w.Editor->isVisible());
    QVERIFY(w.Editor->EditMode);
    QCOMPARE(w.Editor->edtName->text(), QStringLiteral("Task 02"));
    w.Editor->edtName->setText(QStringLiteral("Zulu"));
    QTest::mouseClick(w.Editor->btnExecute, Qt::LeftButton);

    QVERIFY(!w.Editor->isVisible());
    QCOMPARE(task->Name, std::string("Zulu"));
    QCOMPARE(w.Model.Tasks.back().get(), task);
    QCOMPARE(w.Model.FirstVisible, 4u);
    QCOMPARE(w.Window.ScrollPos(), 4);
    QCOMPARE(w.Window.ScrollMax(), 4);
    QCOMPARE(w.RowOf(task), 5);
    QCOMPARE(w.Window.EditedTask, nullptr);
    // The editor stays in edit mode while hidden; the next Add starts a new task.
    QVERIFY(w.Editor->EditMode);
    w.Window.OpenEditorForNewTask();
    QVERIFY(!w.Editor->EditMode);
    QCOMPARE(w.Editor->lblDescription->text(), QStringLiteral("Add task"));
    QCOMPARE(w.Editor->btnExecute->text(), QStringLiteral("Add"));
    QVERIFY(w.Editor->edtName->text().isEmpty());
    QVERIFY(!w.Editor->btnExecute->isEnabled());
  }

  // The editor's limits are for typing: a stored name or category longer than them is shown
  // whole, kept by Change when untouched, and only shortened by the user's own edits.
  void longStoredTextsSurviveAnEditThatLeavesThem() {
    EditingWindow w;
    const std::string longName(70, 'n');
    const std::string longCategory =
        "Customer projects of the northern region";  // 40, a space at 32
    CTask* task = w.Add(longName, longCategory);
    w.Add("Other", "Work");
    const size_t categories = w.Model.CategoryCount();

    w.Window.OpenEditorForRow(w.RowOf(task));
    QCOMPARE(w.Editor->edtName->text().size(), 70);
    QCOMPARE(w.Editor->cbCategory->currentText(), QString::fromStdString(longCategory));
    QTest::mouseClick(w.Editor->btnExecute, Qt::LeftButton);
    QCOMPARE(task->Name, longName);
    QCOMPARE(task->GetCategoryName(), longCategory);
    QCOMPARE(w.Model.CategoryCount(), categories);

    // Typing cannot make the long name longer; deleting works, and the new, shorter name
    // then still cannot grow past what is left of it or the limit.
    w.Window.OpenEditorForRow(w.RowOf(task));
    w.Editor->edtName->setFocus();
    w.Editor->edtName->end(false);
    QTest::keyClicks(w.Editor->edtName, QStringLiteral("xyz"));
    QCOMPARE(w.Editor->edtName->text().size(), 70);
    for (int i = 0; i < 10; ++i) QTest::keyClick(w.Editor->edtName, Qt::Key_Backspace);
    QTest::keyClicks(w.Editor->edtName, QStringLiteral("xyz"));
    QCOMPARE(w.Editor->edtName->text().size(), 60 + 3);
    QTest::keyClicks(w.Editor->edtName, QStringLiteral("abcdef"));
    QCOMPARE(w.Editor->edtName->text().size(), TfrmNewTask::NameLimit);
    // Choosing the long category from the list shows it whole too.
    w.Window.OpenEditorForRow(w.RowOf(w.Named("Other")));
    w.Editor->cbCategory->setCurrentIndex(
        w.Editor->cbCategory->findText(QString::fromStdString(longCategory)));
    QCOMPARE(w.Editor->cbCategory->currentText(), QString::fromStdString(longCategory));
  }

  void categoryTextFindsOrMakesACategory_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("category");  // empty: unassigned
    QTest::addColumn<int>("categories");    // afterwards
    QTest::newRow("unassigned in capitals") << "(UNASSIGNED)"
                                            << "" << 1;
    QTest::newRow("other letter case") << "work"
                                       << "Work" << 1;
    QTest::newRow("new") << "Garden"
                         << "Garden" << 2;
    QTest::newRow("emptied") << ""
                             << "" << 2;
  }
  void categoryTextFindsOrMakesACategory() {
    QFETCH(QString, typed);
    QFETCH(QString, category);
    QFETCH(int, categories);
    EditingWindow w;
    CTask* existing = w.Add("Existing", "Work");
    CCategory* work = existing->Category;
    w.AddThroughEditor(QStringLiteral("New"), typed);
    CTask* added = w.Named("New");
    QVERIFY(added);
    QCOMPARE(int(w.Model.CategoryCount()), categories);
    if (category.isEmpty() && typed.isEmpty()) {
      QVERIFY(added->Category);  // a category with an empty name
      QCOMPARE(added->Category->GetName(), std::string());
    } else if (category.isEmpty()) {
      QCOMPARE(added->Category, nullptr);
    } else {
      QCOMPARE(QString::fromStdString(added->Category->GetName()), category);
      if (category == "Work") QCOMPARE(added->Category, work);
    }
  }

  void emptyNameAddsNothing() {
    EditingWindow w;
    w.Window.OpenEditorForNewTask();
    QVERIFY(!w.Editor->btnExecute->isEnabled());
    QTest::keyClick(w.Editor->edtName, Qt::Key_Return);
    QVERIFY(w.Editor->isVisible());
    QCOMPARE(w.Model.TaskCount(), 0u);
  }

  void storedPriorityOutsideTheLevelsIsSavedAsVeryLow() {
    EditingWindow w;
    CTask* task = w.Add("Odd", "", 0, 100);
    w.Window.OpenEditorForRow(w.RowOf(task));
    QCOMPARE(w.Editor->cbPriority->currentText(), QStringLiteral("Very low"));
    QTest::keyClick(w.Editor->edtName, Qt::Key_Return);
    QCOMPARE(int(task->Priority), 0);
  }

  // The editor and the options window open at the main window's left edge, just above
  // the shown rows.
  void windowsOpenAboveTheRows_data() {
    QTest::addColumn<int>("tasks");
    QTest::addColumn<int>("offset");  // from the main window's top
    QTest::newRow("no task") << 0 << 52;
    QTest::newRow("three tasks") << 3 << -74;
    QTest::newRow("six tasks") << 6 << -200;
    QTest::newRow("nine tasks") << 9 << -200;
  }
  void windowsOpenAboveTheRows() {
    QFETCH(int, tasks);
    QFETCH(int, offset);
    EditingWindow w;
    w.AddMany(tasks);
    const QPoint expected(w.Window.x(), w.Window.y() + offset);
    w.Window.OpenEditorForNewTask();
    QCOMPARE(w.Editor->pos(), expected);
    w.Window.OpenOptions();
    QCOMPARE(w.Options->pos(), expected);
  }

  // Hidden by its close button and opened again, a window comes back at its computed
  // place, not where it was dragged to.
  void reopenedWindowComesBackAboveTheRows() {
    EditingWindow w;
    w.AddMany(2);
    w.Window.OpenOptions();
    const QPoint placed = w.Options->pos();
    w.Options->move(placed + QPoint(-200, -150));
    QTest::mouseClick(w.Options->imgClose, Qt::LeftButton, {}, QPoint(30, 20));
    QVERIFY(!w.Options->isVisible());
    w.Window.OpenOptions();
    QCOMPARE(w.Options->pos(), placed);
  }

  void addUnderWayKeepsWhatWasTyped() {
    EditingWindow w;
    w.Window.OpenEditorForNewTask();
    QTest::keyClicks(w.Editor->edtName, "Half typed");
    w.Editor->reDescription->setPlainText(QStringLiteral("notes"));
    w.Window.OpenEditorForNewTask();
    QCOMPARE(w.Editor->edtName->text(), QStringLiteral("Half typed"));
    QCOMPARE(w.Editor->reDescription->toPlainText(), QStringLiteral("notes"));
    QVERIFY(w.Editor->btnExecute->isEnabled());
    // Closed by its close button, the next opening starts afresh.
    QTest::mouseClick(w.Editor->imgClose, Qt::LeftButton, {}, QPoint(30, 20));
    QVERIFY(!w.Editor->isVisible());
    QCOMPARE(w.Model.TaskCount(), 0u);
    w.Window.OpenEditorForNewTask();
    QVERIFY(w.Editor->edtName->text().isEmpty());
  }

  void editorRowStates() {
    EditingWindow w;
    CTask* first = w.Add("First", "Work", 0, 255);
    CTask* second = w.Add("Second", "", 0, 64);
    second->Description = "line one\r\nline two";
    w.Window.OpenEditorForRow(w.RowOf(first));
    QCOMPARE(w.Editor->lblDescription->text(), QStringLiteral("Edit task"));
    QCOMPARE(w.Editor->btnExecute->text(), QStringLiteral("Change"));
    QVERIFY(w.Editor->btnExecute->isEnabled());
    w.Editor->edtName->setText(QStringLiteral("First, changed"));

    // The same row again: the changes stay.
    w.Window.OpenEditorForRow(w.RowOf(first));
    QCOMPARE(w.Editor->edtName->text(), QStringLiteral("First, changed"));

    // Another row: its fields replace them, nothing is committed.
    w.Window.OpenEditorForRow(w.RowOf(second));
    QCOMPARE(w.Window.EditedTask, second);
    QCOMPARE(w.Editor->edtName->text(), QStringLiteral("Second"));
    QCOMPARE(w.Editor->cbCategory->currentText(), QStringLiteral("(unassigned)"));
    QCOMPARE(w.Editor->cbPriority->currentText(), QStringLiteral("Low"));
    QCOMPARE(w.Editor->reDescription->toPlainText(), QStringLiteral("line one\nline two"));
    QCOMPARE(first->Name, std::string("First"));

    // Add while editing: add mode, fields reset.
    w.Window.OpenEditorForNewTask();
    QVERIFY(!w.Editor->EditMode);
    QVERIFY(w.Editor->edtName->text().isEmpty());
    QCOMPARE(w.Editor->cbCategory->currentText(), QStringLiteral("(unassigned)"));
    QCOMPARE(w.Editor->cbPriority->currentText(), QStringLiteral("Normal"));
  }

  void deletingTheEditedTaskClosesTheEditor() {
    EditingWindow w;
    CTask* first = w.Add("First");
    CTask* second = w.Add("Second");
    w.Window.OpenEditorForRow(w.RowOf(second));
    w.Window.DeleteRowTask(w.RowOf(first));
    QVERIFY(w.Editor->isVisible());  // another task went: the edit goes on
    w.Window.DeleteRowTask(w.RowOf(second));
    QVERIFY(!w.Editor->isVisible());
    QCOMPARE(w.Window.EditedTask, nullptr);
    QCOMPARE(w.Model.TaskCount(), 0u);
  }

  void eachWindowHidesTheOtherWithoutCommitting() {
    EditingWindow w;
    w.Window.OpenEditorForNewTask();
    QTest::keyClicks(w.Editor->edtName, "Pending");
    w.Window.OpenOptions();
    QVERIFY(w.Options->isVisible());
    QVERIFY(!w.Editor->isVisible());
    QCOMPARE(w.Model.TaskCount(), 0u);

    w.Options->edtIdle->setText(QStringLiteral("300"));
    w.Options->cbSortBy->setCurrentIndex(1);
    w.Window.OpenOptions();  // open already: the changes stay
    QCOMPARE(w.Options->edtIdle->text(), QStringLiteral("300"));
    w.Window.OpenEditorForNewTask();
    QVERIFY(!w.Options->isVisible());
    QCOMPARE(w.Model.MaxIdleSeconds, 60);
    QCOMPARE(int(w.Model.SortBy), 0);
    // Opened again from hidden, the options show the settings, not the dropped changes.
    w.Window.OpenOptions();
    QCOMPARE(w.Options->edtIdle->text(), QStringLiteral("60"));
    QCOMPARE(w.Options->cbSortBy->currentIndex(), 0);
  }

  void idleTextAppliesWithinItsRange_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("seconds");
    QTest::newRow("0") << "0" << 5;
    QTest::newRow("3") << "3" << 5;
    QTest::newRow("empty") << "" << 5;
    QTest::newRow("9999") << "9999" << 9999;
    QTest::newRow("45") << "45" << 45;
  }
  void idleTextAppliesWithinItsRange() {
    QFETCH(QString, text);
    QFETCH(int, seconds);
    EditingWindow w;
    w.Window.OpenOptions();
    w.Options->edtIdle->setText(text);
    QTest::mouseClick(w.Options->btnExecute, Qt::LeftButton);
    QVERIFY(!w.Options->isVisible());
    QCOMPARE(w.Model.MaxIdleSeconds, seconds);
  }

  void okAppliesOrderAndStartUpAndSortsTheRows() {
    EditingWindow w;
    w.Add("Beta", "", 0, 255);
    w.Add("Alpha", "", 0, 0);
    QCOMPARE(w.Model.Tasks[0]->Name, std::string("Beta"));  // by priority
    w.Window.OpenOptions();
    w.Options->cbSortBy->setCurrentIndex(1);
    w.Options->cbShowAtStartup->setChecked(false);
    QTest::mouseClick(w.Options->btnExecute, Qt::LeftButton);
    QCOMPARE(int(w.Model.SortBy), 1);
    QVERIFY(!w.Model.ShowAtStartup);
    QCOMPARE(w.Model.Tasks[0]->Name, std::string("Alpha"));
    QCOMPARE(w.Model.GetRowTask(0)->Name, std::string("Alpha"));
  }

  // Each commit of the editor and the options window tells the program that the data
  // changed (it saves then), once, even when the windows were asked for twice; what only
  // opens or closes a window, and OK with every value as it was, do not.
  void commitsTellThatTheDataChanged() {
    EditingWindow w;
    w.Window.InitSecondaryWindows();
    QSignalSpy changed(&w.Window, &TfrmMain::Changed);
    w.AddThroughEditor(QStringLiteral("Write report"));
    QCOMPARE(changed.count(), 1);
    w.Window.OpenEditorForRow(0);
    w.Editor->edtName->setText(QStringLiteral("Write the report"));
    QTest::mouseClick(w.Editor->btnExecute, Qt::LeftButton);
    QCOMPARE(changed.count(), 2);
    w.Window.OpenOptions();
    QCOMPARE(changed.count(), 2);
    QTest::mouseClick(w.Options->btnExecute, Qt::LeftButton);
    QCOMPARE(changed.count(), 2);  // nothing changed
    w.Window.OpenOptions();
    w.Options->cbShowAtStartup->toggle();
    QTest::mouseClick(w.Options->btnExecute, Qt::LeftButton);
    QCOMPARE(changed.count(), 3);
    w.Window.OpenReminders();
    QTest::mouseClick(w.Window.frmReminders->btnExecute, Qt::LeftButton);
    QCOMPARE(changed.count(), 3);  // nothing changed
    w.Window.OpenReminders();
    w.Window.frmReminders->cbRemind->toggle();
    QTest::mouseClick(w.Window.frmReminders->btnExecute, Qt::LeftButton);
    QCOMPARE(changed.count(), 4);
    w.Window.OpenEditorForNewTask();
    w.Window.HideSecondaryWindows();
    QCOMPARE(changed.count(), 4);
  }

  // Choosing a task is no change of stored data while nothing is measured (it is saved with
  // the next save), by a click or a key; choosing another one while measuring stops that
  // measurement, which is.
  void choosingATaskChangesDataOnlyWhenItStopsAMeasurement() {
    EditingWindow w;
    w.AddThroughEditor(QStringLiteral("Alpha"));
    w.AddThroughEditor(QStringLiteral("Beta"));
    QSignalSpy changed(&w.Window, &TfrmMain::Changed);
    const int alpha = w.RowOf(w.Named("Alpha")), beta = w.RowOf(w.Named("Beta"));
    w.Window.SelectRow(beta);
    w.Window.SelectRow(alpha);
    w.Window.SelectRow(alpha);
    w.Window.MoveSelection(alpha < beta ? 1 : -1);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(w.Model.GetActiveTask(), w.Named("Beta"));
    w.Window.SetMeasuring(true);
    QCOMPARE(changed.count(), 1);
    w.Window.SelectRow(beta);  // the measured task again: it goes on
    QCOMPARE(changed.count(), 1);
    w.Window.SelectRow(alpha);  // another one: the measurement stops
    QCOMPARE(changed.count(), 2);
    QVERIFY(!w.Model.IsMeasuring());
  }

  void versionTextNamesTheBuild() {
    EditingWindow w;
    // Four numbers, major, minor, release and build, the first of them the project's.
    const QString shown = w.Options->lblInfo->text();
    QVERIFY2(QRegularExpression(QStringLiteral("^Horalog ver\\.\\d+\\.\\d+\\.\\d+\\.\\d+$"))
                 .match(shown)
                 .hasMatch(),
             qPrintable(shown));
    QVERIFY(shown.startsWith(QStringLiteral("Horalog ver." HORALOG_PROJECT_VERSION ".")) ||
            shown == QStringLiteral("Horalog ver." HORALOG_PROJECT_VERSION));
  }
};

QTEST_MAIN(EditingTest)
#include "EditingTest.moc"
