// The main window's side of the task editor and the options window: opening them above
// the rows, filling them, and committing what the user entered into the model.
#include <QLabel>

#include "app/MainWindow.h"
#include "app/QtRowRenderer.h"
#include "forms/FormHistory.h"
#include "forms/FormNewTask.h"
#include "forms/FormOptions.h"
#include "forms/FormReminders.h"

void TfrmMain::InitSecondaryWindows() {
  if (frmNewTask) return;  // made already, and connected once
  // Children of the main window, so that they go with it; each stays a window of its own.
  frmNewTask = new TfrmNewTask(this);
  frmOptions = new TfrmOptions(this);
  frmHistory = new TfrmHistory(this);
  frmReminders = new TfrmReminders(this);

  // The skin's title and body at the pixel ratio of each window's screen.
  for (SkinnedFrame* window : SecondaryWindows()) window->UseSkinArt();
  frmOptions->lblInfo->setText(
      TfrmOptions::tr("Horalog ver.%1").arg(QStringLiteral(HORALOG_VERSION)));

  connect(frmNewTask, &TfrmNewTask::commitRequested, this, [this] {
    if (frmNewTask->EditMode)
      CommitEditedTask();
    else
      CommitNewTask();
  });
  connect(frmOptions, &TfrmOptions::applyRequested, this, &TfrmMain::ApplyOptions);
  connect(frmNewTask, &TfrmNewTask::historyRequested, this, [this] { OpenHistory(EditedTask); });
  connect(frmHistory, &TfrmHistory::changeRequested, this, &TfrmMain::ChangeInterval);
  connect(frmHistory, &TfrmHistory::splitRequested, this, &TfrmMain::SplitInterval);
  connect(frmHistory, &TfrmHistory::deleteRequested, this, &TfrmMain::DeleteInterval);
  connect(frmHistory, &TfrmHistory::addRequested, this, &TfrmMain::AddInterval);
  connect(frmReminders, &TfrmReminders::applyRequested, this, &TfrmMain::ApplyReminders);
}

void TfrmMain::OpenReminders() {
  InitSecondaryWindows();
  if (!frmReminders->isVisible()) {
    frmReminders->ShowSettings(Model);
    PlaceAboveRows(frmReminders);
  }
  ShowSecondaryWindow(frmReminders);
}

void TfrmMain::ApplyReminders() {
  if (frmReminders->CopySettingsTo(Model)) emit Changed();
}

void TfrmMain::OpenEditorForNewTask() {
  InitSecondaryWindows();
  // An add under way keeps what was typed; anything else starts afresh.
  if (!frmNewTask->isVisible() || frmNewTask->EditMode) {
    frmNewTask->ResetFields(Model);
    PlaceAboveRows(frmNewTask);
    if (frmNewTask->EditMode) frmNewTask->SetAddMode();
  }
  ShowSecondaryWindow(frmNewTask);
}

void TfrmMain::OpenEditorForRow(int row) {
  InitSecondaryWindows();
  CTask* task = row >= 0 ? Model.GetRowTask(uint32_t(row)) : nullptr;
  if (!task) return;
  // The task already under edit keeps the user's unsaved changes.
  if (!frmNewTask->isVisible() || !frmNewTask->EditMode || task != EditedTask) {
    EditedTask = task;
    frmNewTask->ShowTask(Model, *task);
    PlaceAboveRows(frmNewTask);
    if (!frmNewTask->EditMode) frmNewTask->SetEditMode();
  }
  ShowSecondaryWindow(frmNewTask);
}

void TfrmMain::CommitNewTask() {
  CCategory* category = Model.ResolveCategory(frmNewTask->CategoryText());
  std::unique_ptr<CTask> task = Model.NewTask();
  if (!task) return;  // a category made above stays in the list
  frmNewTask->CopyFieldsTo(*task);
  task->SetCategory(category);
  CTask* added = task.get();
  // The first task of a list becomes the active one; the list draws its row and sorts.
  if (!Model.AddTask(std::move(task))) return;
  Model.ScrollToTask(added);
  RefreshRows();
  emit Changed();
}

void TfrmMain::CommitEditedTask() {
  CCategory* category = Model.ResolveCategory(frmNewTask->CategoryText());
  CTask* task = EditedTask;
  if (!task) return;
  frmNewTask->CopyFieldsTo(*task);
  task->SetCategory(category);
  task->Invalidate();
  // The changed fields may move the task; it stays in view.
  Model.Sort();
  Model.ScrollToTask(task);
  RefreshRows();
  EditedTask = nullptr;
  emit Changed();
}

void TfrmMain::OpenOptions() {
  InitSecondaryWindows();
  // Open already: the values the user changed stay.
  if (!frmOptions->isVisible()) {
    frmOptions->ShowSettings(Model);
    PlaceAboveRows(frmOptions);
  }
  ShowSecondaryWindow(frmOptions);
}

void TfrmMain::ApplyOptions() {
  // The hot key is taken anew only when its letter changed.
  const char letter = frmOptions->ShortcutLetter();
  bool changed = false;
  if (letter != Model.HotKey) {
    Model.HotKey = letter;
    changed = true;
    if (TakeHotKey && TakeHotKey(letter))
      frmOptions->ClearHotKeyNotice();
    else
      frmOptions->ShowHotKeyNotice(letter);
  }
  changed |= frmOptions->CopySettingsTo(Model);
  // OK with every value as it was changes no stored data, and saves nothing.
  if (!changed) return;
  Model.Sort();
  RepaintRows();
  emit Changed();
}

void TfrmMain::HideSecondaryWindows() {
  for (SkinnedFrame* window : SecondaryWindows()) window->HideWindow();
  emit StatisticsHideRequested();
}

std::vector<SkinnedFrame*> TfrmMain::SecondaryWindows() const {
  std::vector<SkinnedFrame*> windows;
  for (SkinnedFrame* window :
       {static_cast<SkinnedFrame*>(frmNewTask), static_cast<SkinnedFrame*>(frmOptions),
        static_cast<SkinnedFrame*>(frmHistory), static_cast<SkinnedFrame*>(frmReminders)})
    if (window) windows.push_back(window);
  return windows;
}

void TfrmMain::ShowSecondaryWindow(SkinnedFrame* window) {
  window->ShowWindow();
  for (SkinnedFrame* other : SecondaryWindows())
    if (other != window) other->HideWindow();
  emit StatisticsHideRequested();
}

void TfrmMain::CloseEditorFor(const CTask* task) {
  if (frmNewTask && frmNewTask->EditMode && task && task == EditedTask) frmNewTask->HideWindow();
  if (frmHistory && task && frmHistory->Task == task) {
    frmHistory->HideWindow();
    frmHistory->Task = nullptr;
  }
}
