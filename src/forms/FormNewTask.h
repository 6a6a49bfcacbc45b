#pragma once
// The task editor: name, category, priority and description of a task, in add mode (a
// new task) or edit mode (the task the main window edits). It only collects the values;
// the main window commits them when the editor asks for it. Enter commits from any field but
// the description (there Ctrl+Enter), when there is a name; Escape closes without committing.
#include <QString>
#include <string>

#include "forms/SkinnedFrame.h"

class CTask;
class CTaskList;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

class TfrmNewTask : public SkinnedFrame {
  Q_OBJECT
 public:
  explicit TfrmNewTask(QWidget* parent = nullptr);

  // The most characters the user may type into the name and the category. Longer stored
  // texts show whole and are kept unless the user shortens them.
  static constexpr int NameLimit = 64;
  static constexpr int CategoryLimit = 32;

  // Shows the window at once, brings it to the front and puts the keyboard in the name.
  void ShowWindow() override;

  // Add mode: button "Add", title "Add task". Edit mode: button "Change", title "Edit task",
  // and the "History" button.
  void SetAddMode();
  void SetEditMode();
  bool EditMode = false;

  // Fields for a new task: no name, no description, "Normal", "(unassigned)". The button
  // is enabled whenever the name is not empty.
  void ResetFields(const CTaskList& list);
  // Fields from a task.
  void ShowTask(const CTaskList& list, const CTask& task);
  // The category list: every category of the list in its order, then "(unassigned)".
  void FillCategories(const CTaskList& list);

  // The values as the model keeps them.
  std::string CategoryText() const;
  // Name, description (lines joined by CR LF) and priority into the task.
  void CopyFieldsTo(CTask& task) const;

  QLabel* lblName = nullptr;
  QLineEdit* edtName = nullptr;
  QLabel* lblCategory = nullptr;
  QComboBox* cbCategory = nullptr;
  QLabel* lblPriority = nullptr;
  QComboBox* cbPriority = nullptr;
  QLabel* Label1 = nullptr;
  QPlainTextEdit* reDescription = nullptr;
  QToolButton* btnExecute = nullptr;
  QToolButton* btnHistory = nullptr;  // edit mode only

 signals:
  // The window has hidden itself; the main window now adds the task (add mode) or
  // changes the edited one (edit mode).
  void commitRequested();
  // Edit mode: the user asks for the edited task's interval history.
  void historyRequested();

 protected:
  void showEvent(QShowEvent* event) override;
  // Add or Change.
  QAbstractButton* DefaultButton() const override;

 private:
  void UpdateExecuteButton();
  void btnExecuteClick();
};
