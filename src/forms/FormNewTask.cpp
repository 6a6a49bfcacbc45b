#include "forms/FormNewTask.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <algorithm>
#include <memory>

#include "forms/FormControls.h"
#include "forms/KeyboardFocus.h"
#include "forms/ModelText.h"
#include "forms/PriorityLevels.h"
#include "forms/SkinButton.h"
#include "forms/WindowFonts.h"
#include "model/TaskList.h"

namespace {

// A length limit for what the user types, not for what the program puts in the field: a
// longer stored name shows whole and stays as it is unless the user edits it, and then it
// can only get shorter until it is within the limit. (A maximum length would cut the stored
// text as it is set; a validator keeps refusing nothing once a set text broke it.)
void LimitTyping(QLineEdit* field, int limit) {
  auto before = std::make_shared<QString>(field->text());
  // A user's edit comes before the change is announced: the text before it is still known.
  QObject::connect(field, &QLineEdit::textEdited, field,
                   [field, limit, before](const QString& text) {
    if (text.size() <= std::max(limit, static_cast<int>(before->size()))) return;
    const int cursor = field->cursorPosition() - static_cast<int>(text.size() - before->size());
    field->setText(*before);
    field->setCursorPosition(std::max(0, cursor));
  });
  // The field's own text: after a refused edit the announcement still carries the refused one.
  QObject::connect(field, &QLineEdit::textChanged, field,
                   [field, before] { *before = field->text(); });
}

}  // namespace

TfrmNewTask::TfrmNewTask(QWidget* parent)
    : SkinnedFrame(Dialog(TfrmNewTask::tr("New task")), parent) {
  using namespace FormControls;
  setWindowTitle(QStringLiteral(" "));
  const QFont bold = TahomaFont(11, true);
  setFont(bold);

  lblName = NewCaption(this, tr("Name"), {16, 52}, bold, Text);
  edtName = new QLineEdit(this);
  edtName->setGeometry(105, 49, 425, 21);
  LimitTyping(edtName, NameLimit);

  lblCategory = NewCaption(this, tr("Category"), {16, 77}, bold, Text);
  cbCategory = new QComboBox(this);
  cbCategory->setEditable(true);
  // Typing a new name does not add it to the list; the commit makes the category.
  cbCategory->setInsertPolicy(QComboBox::NoInsert);
  LimitTyping(cbCategory->lineEdit(), CategoryLimit);
  cbCategory->setGeometry(105, 74, 136, 21);

  lblPriority = NewCaption(this, tr("Priority"), {16, 102}, bold, Text);
  cbPriority = NewDropDownList(this, PriorityLevels::Texts(), QRect(105, 99, 136, 21), Text);
  cbPriority->setCurrentIndex(PriorityLevels::NormalIndex);

  Label1 = NewCaption(this, tr("Description"), {16, 125}, bold, Text);
  reDescription = new QPlainTextEdit(this);
  reDescription->setGeometry(105, 124, 334, 60);
  reDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Tab goes on to the next control, as in the other fields.
  reDescription->setTabChangesFocus(true);
  UseBlackField(reDescription, Qt::white);

  UseBlackField(edtName, Text);
  UseBlackDropDown(cbCategory, Text);
  NameByCaption(edtName, lblName);
  NameByCaption(cbCategory, lblCategory);
  NameByCaption(cbPriority, lblPriority);
  NameByCaption(reDescription, Label1);

  btnExecute = NewFlatButton(this, tr("Add"), QRect(445, 162, 85, 22));
  btnExecute->setEnabled(false);
  btnHistory = NewFlatButton(this, tr("History"), QRect(10, 162, 85, 22));
  btnHistory->setToolTip(tr("The task's intervals: change, split, delete or add one"));
  btnHistory->hide();
  connect(btnHistory, &QToolButton::clicked, this, &TfrmNewTask::historyRequested);

  KeyboardFocus::Chain(
      {imgClose, edtName, cbCategory, cbPriority, reDescription, btnHistory, btnExecute});
  PassEnterAndEscape(cbCategory);

  // The button follows the name however it changes, typed, pasted or cut with the mouse:
  // a task is never committed without a name.
  connect(edtName, &QLineEdit::textChanged, this, &TfrmNewTask::UpdateExecuteButton);
  connect(btnExecute, &QToolButton::clicked, this, &TfrmNewTask::btnExecuteClick);
}

void TfrmNewTask::ShowWindow() {
  SkinnedFrame::ShowWindow();
  edtName->setFocus();
}

void TfrmNewTask::SetAddMode() {
  EditMode = false;
  btnHistory->hide();
  btnExecute->setText(tr("Add"));
  SetTitle(tr("Add task"));
}

void TfrmNewTask::SetEditMode() {
  EditMode = true;
  btnHistory->show();
  btnExecute->setText(tr("Change"));
  SetTitle(tr("Edit task"));
}

void TfrmNewTask::FillCategories(const CTaskList& list) {
  cbCategory->clear();
  for (uint32_t index = 0; index < list.CategoryCount(); ++index)
    if (const CCategory* category = list.GetCategory(index))
      cbCategory->addItem(FromModelText(category->GetName()));
  cbCategory->addItem(CategoryShown(CTaskList::GetUnassignedName()));
  if (cbCategory->currentIndex() < 0) cbCategory->setCurrentIndex(0);
}

void TfrmNewTask::ResetFields(const CTaskList& list) {
  FillCategories(list);
  cbCategory->setCurrentText(CategoryShown(CTaskList::GetUnassignedName()));
  edtName->clear();
  reDescription->clear();
  cbPriority->setCurrentIndex(PriorityLevels::NormalIndex);
  UpdateExecuteButton();
}

void TfrmNewTask::ShowTask(const CTaskList& list, const CTask& task) {
  FillCategories(list);
  cbCategory->setCurrentText(CategoryShown(task.GetCategoryName()));
  edtName->setText(FromModelText(task.Name));
  reDescription->setPlainText(FromModelLines(task.Description));
  cbPriority->setCurrentIndex(PriorityLevels::IndexOfValue(task.Priority));
  UpdateExecuteButton();
}

std::string TfrmNewTask::CategoryText() const {
  return CategoryFromShown(cbCategory->currentText());
}

void TfrmNewTask::CopyFieldsTo(CTask& task) const {
  task.Name = ToModelText(edtName->text());
  task.Description = ToModelLines(reDescription->toPlainText());
  task.Priority = PriorityLevels::ValueOfIndex(cbPriority->currentIndex());
}

void TfrmNewTask::showEvent(QShowEvent* event) {
  SkinnedFrame::showEvent(event);
  edtName->setFocus();
}

QAbstractButton* TfrmNewTask::DefaultButton() const { return btnExecute; }

void TfrmNewTask::UpdateExecuteButton() { btnExecute->setEnabled(!edtName->text().isEmpty()); }

void TfrmNewTask::btnExecuteClick() {
  CloseWindow();
  emit commitRequested();
}
