// The task editor on its own: the name and its button, Enter, the priority levels, the
// category list, the description's line breaks, the limits and the two modes.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include "FakeClock.h"
#include "forms/FormNewTask.h"
#include "forms/PriorityLevels.h"
#include "model/TaskList.h"

// Each test builds its own CTaskList on the shared Clock, so every editor starts from an empty
// list at the same fixed time.
class TaskEditorTest : public QObject {
  Q_OBJECT

  FakeClockSource Source{At(2026, 3, 10, 9, 0, 0)};
  // Source is declared above Clock, so it is constructed first and already exists when Clock is
  // built from it.
  CClock Clock{Source};

 private slots:
  // ResetFields fills the editor from the list before it is shown. Both the main Return key and
  // the keypad Enter key are tried, and neither may commit or hide the window while the name is
  // empty.
  void enterWithoutANameDoesNothing() {
    TfrmNewTask editor;
    CTaskList list(Clock);
    editor.ResetFields(list);
    editor.ShowWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QSignalSpy commits(&editor, &TfrmNewTask::commitRequested);
    QVERIFY(!editor.btnExecute->isEnabled());
    QTest::keyClick(editor.edtName, Qt::Key_Return);
    QTest::keyClick(editor.edtName, Qt::Key_Enter);
    QVERIFY(!editor.btnExecute->isEnabled());
    QCOMPARE(commits.count(), 0);
    QVERIFY(editor.isVisible());

    // Typing a name enables the button; removing it again disables it, however it goes.
    QTest::keyClicks(editor.edtName, "Report");
    QVERIFY(editor.btnExecute->isEnabled());
    // Cleared in code rather than by keys, the button still turns off, so it follows every change
    // of the text, not only typing.
    editor.edtName->clear();
    QVERIFY(!editor.btnExecute->isEnabled());
    QTest::keyClick(editor.edtName, Qt::Key_Return);
    QCOMPARE(commits.count(), 0);
  }

  void enterWithANameHidesTheWindowThenCommits() {
    TfrmNewTask editor;
    CTaskList list(Clock);
    editor.ResetFields(list);
    editor.ShowWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    bool hiddenAtCommit = false;
    // Connected before the spy, this lambda records the window's visibility at the moment the
    // signal is sent. That proves the hide comes first and the commit second.
    connect(&editor, &TfrmNewTask::commitRequested, this,
            [&] { hiddenAtCommit = !editor.isVisible(); });
    QSignalSpy commits(&editor, &TfrmNewTask::commitRequested);
    QTest::keyClicks(editor.edtName, "Report");
    QCOMPARE(commits.count(), 0);  // only Enter commits
    QTest::keyClick(editor.edtName, Qt::Key_Return);
    QCOMPARE(commits.count(), 1);
    QVERIFY(hiddenAtCommit);
  }

  void buttonCommitsLikeEnter() {
    TfrmNewTask editor;
    CTaskList list(Clock);
    editor.ResetFields(list);
    editor.ShowWindow();
    // The name is set with setText rather than typed. A click on a disabled button would do
    // nothing, so a count of 1 also shows that setText enables the button.
    QSignalSpy commits(&editor, &TfrmNewTask::commitRequested);
    editor.edtName->setText(QStringLiteral("Report"));
    QTest::mouseClick(editor.btnExecute, Qt::LeftButton);
    QCOMPARE(commits.count(), 1);
    QVERIFY(!editor.isVisible());
  }

  // Shown from a task and written back unchanged: every stored value that is not one of
  // the five levels shows as "Very low" and comes back as 0.
  void priorityLevelsMapBothWays_data() {
    // Each row gives the byte stored in the task, the text the combo box shows and the byte
    // written back. For example, 100 is not one of the five levels, so it shows as "Very low" and
    // comes back as 0.
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("committed");
    QTest::newRow("255") << 255 << "Very high" << 255;
    QTest::newRow("192") << 192 << "High" << 192;
    QTest::newRow("128") << 128 << "Normal" << 128;
    QTest::newRow("64") << 64 << "Low" << 64;
    QTest::newRow("0") << 0 << "Very low" << 0;
    QTest::newRow("100") << 100 << "Very low" << 0;
    QTest::newRow("254") << 254 << "Very low" << 0;
    QTest::newRow("1") << 1 << "Very low" << 0;
  }
  void priorityLevelsMapBothWays() {
    QFETCH(int, stored);
    QFETCH(QString, shown);
    QFETCH(int, committed);
    CTaskList list(Clock);
    std::unique_ptr<CTask> task = list.NewTask();
    task->Priority = uint8_t(stored);
    TfrmNewTask editor;
    // ShowTask followed directly by CopyFieldsTo, with no user change in between, tests the
    // mapping in both directions.
    editor.ShowTask(list, *task);
    QCOMPARE(editor.cbPriority->currentText(), shown);
    editor.CopyFieldsTo(*task);
    QCOMPARE(int(task->Priority), committed);
  }

  void priorityListOffersTheFiveLevelsInOrder() {
    TfrmNewTask editor;
    QStringList items;
    for (int i = 0; i < editor.cbPriority->count(); ++i) items << editor.cbPriority->itemText(i);
    QCOMPARE(items, QStringList({"Very high", "High", "Normal", "Low", "Very low"}));
    // Because the list is not editable, only the five levels can ever be chosen.
    QVERIFY(!editor.cbPriority->isEditable());
    QCOMPARE(editor.cbPriority->currentText(), QStringLiteral("Normal"));
  }

  void categoryListHoldsTheCategoriesThenUnassigned() {
    CTaskList list(Clock);
    // The categories are created in this order, Work and then Home, and the list below shows them
    // in the same order.
    list.ResolveCategory("Work");
    list.ResolveCategory("Home");
    std::unique_ptr<CTask> task = list.NewTask();
    task->SetCategory(list.FindCategory("Home"));
    TfrmNewTask editor;
    editor.ShowTask(list, *task);
    QStringList items;
    for (int i = 0; i < editor.cbCategory->count(); ++i) items << editor.cbCategory->itemText(i);
    QCOMPARE(items, QStringList({"Work", "Home", "(unassigned)"}));
    QCOMPARE(editor.cbCategory->currentText(), QStringLiteral("Home"));
    QCOMPARE(editor.CategoryText(), std::string("Home"));

    // Filled again, the list holds each category once.
    editor.ResetFields(list);
    QCOMPARE(editor.cbCategory->count(), 3);
    QCOMPARE(editor.cbCategory->currentText(), QStringLiteral("(unassigned)"));
    // A typed name is taken as it stands and not added to the list.
    editor.cbCategory->setCurrentText(QStringLiteral("Garden"));
    // The count staying at 3 after Return shows that the combo box does not insert typed text as a
    // new item.
    QTest::keyClick(editor.cbCategory, Qt::Key_Return);
    QCOMPARE(editor.cbCategory->count(), 3);
    QCOMPARE(editor.CategoryText(), std::string("Garden"));
  }

  // The model keeps CR LF; the editor shows plain lines and gives CR LF back.
  void descriptionKeepsItsLineBreaks() {
    CTaskList list(Clock);
    std::unique_ptr<CTask> task = list.NewTask();
    task->Name = "Notes";
    // The empty line between "second" and "fourth" checks that a doubled CR LF becomes exactly two
    // newlines and back again.
    task->Description = "first\r\nsecond\r\n\r\nfourth";
    TfrmNewTask editor;
    editor.ShowTask(list, *task);
    QCOMPARE(editor.reDescription->toPlainText(), QStringLiteral("first\nsecond\n\nfourth"));
    editor.CopyFieldsTo(*task);
    QCOMPARE(task->Description, std::string("first\r\nsecond\r\n\r\nfourth"));

    editor.reDescription->clear();
    editor.reDescription->setFocus();
    QTest::keyClicks(editor.reDescription, "one");
    // Return in the plain text edit inserts a bare newline, and CopyFieldsTo stores it as CR LF.
    QTest::keyClick(editor.reDescription, Qt::Key_Return);
    QTest::keyClicks(editor.reDescription, "two");
    editor.CopyFieldsTo(*task);
    QCOMPARE(task->Description, std::string("one\r\ntwo"));
  }

  void namesKeepTheirCharacters() {
    CTaskList list(Clock);
    std::unique_ptr<CTask> task = list.NewTask();
    task->Name = "Caf\xC3\xA9 \xE2\x80\x93 r\xC3\xA9sum\xC3\xA9";  // UTF-8
    TfrmNewTask editor;
    editor.ShowTask(list, *task);
    QCOMPARE(editor.edtName->text(), QString::fromUtf8("Café – résumé"));
    editor.CopyFieldsTo(*task);
    // The round trip must give back the same UTF-8 bytes that went in.
    QCOMPARE(task->Name, std::string("Caf\xC3\xA9 \xE2\x80\x93 r\xC3\xA9sum\xC3\xA9"));
  }

  void fieldsTakeNoMoreThanTheirLimits() {
    TfrmNewTask editor;
    CTaskList list(Clock);
    editor.ResetFields(list);
    editor.ShowWindow();
    // Seventy characters are typed into each field: the name keeps 64 and the category keeps 32.
    const QString seventy(70, QLatin1Char('x'));
    QTest::keyClicks(editor.edtName, seventy);
    QCOMPARE(editor.edtName->text().size(), 64);
    // The category's line edit is cleared first, so any earlier text does not count toward the
    // limit.
    editor.cbCategory->lineEdit()->clear();
    QTest::keyClicks(editor.cbCategory->lineEdit(), seventy);
    QCOMPARE(editor.cbCategory->currentText().size(), 32);
  }

  void modesSetTitleAndButton() {
    TfrmNewTask editor;
    // A new editor shows "New task", while SetAddMode shows "Add task". The two texts differ, so
    // both are checked.
    QCOMPARE(editor.lblDescription->text(), QStringLiteral("New task"));
    QCOMPARE(editor.btnExecute->text(), QStringLiteral("Add"));
    QVERIFY(!editor.EditMode);
    editor.SetEditMode();
    QVERIFY(editor.EditMode);
    QCOMPARE(editor.lblDescription->text(), QStringLiteral("Edit task"));
    QCOMPARE(editor.btnExecute->text(), QStringLiteral("Change"));
    editor.SetAddMode();
    QVERIFY(!editor.EditMode);
    QCOMPARE(editor.lblDescription->text(), QStringLiteral("Add task"));
    QCOMPARE(editor.btnExecute->text(), QStringLiteral("Add"));
  }

  // The captions fit in the space left of the fields (the fields start at x 105).
  void captionsFitBesideTheirFields() {
    TfrmNewTask editor;
    for (QLabel* caption :
         {editor.lblName, editor.lblCategory, editor.lblPriority, editor.Label1}) {
      // The right edge must stay below 105, where the fields begin, so no caption runs under a
      // field.
      QVERIFY2(caption->geometry().right() < 105, qPrintable(caption->text()));
      // The label must be at least as wide as its text's advance, otherwise the caption would be
      // cut off.
      QVERIFY(caption->width() >= caption->fontMetrics().horizontalAdvance(caption->text()));
    }
  }
};

// QTEST_MAIN creates the application and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TaskEditorTest)
#include "TaskEditorTest.moc"
