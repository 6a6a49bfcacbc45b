// The main window's side of the interval history: opening it and making its requests on
// the model.
#include "FormHistory.h"
#include "MainWindow.h"

void TfrmMain::OpenHistoryForRow(int row) {
  OpenHistory(row >= 0 ? Model.GetRowTask(static_cast<uint32_t>(row)) : nullptr);
}

void TfrmMain::OpenHistory(CTask* task) {
  if (!task) return;
  // The windows are made at start-up; a window that opens them before (tests) makes them then.
  if (!frmHistory) InitSecondaryWindows();
  const bool shown = frmHistory->isVisible() && frmHistory->Task == task;
  frmHistory->ShowTask(Model, *task);
  if (!shown) {
    frmHistory->ShowMessage(QString());
    PlaceAboveRows(frmHistory);
  }
  ShowSecondaryWindow(frmHistory);
}

namespace {

// The task the history shows, when it is still one of the list's.
CTask* ShownTask(const CTaskList& list, const TfrmHistory& history) {
  for (uint32_t i = 0; history.Task && i < list.TaskCount(); ++i)
    if (list.Tasks[i].get() == history.Task) return list.Tasks[i].get();
  return nullptr;
}

}  // namespace

void TfrmMain::AnswerHistory(CTask& task, EIntervalRefusal refusal) {
  if (refusal != EIntervalRefusal::Allowed) {
    frmHistory->ShowMessage(TfrmHistory::RefusalText(refusal));
    return;
  }
  frmHistory->ShowMessage(QString());
  task.Invalidate();  // the row's times changed
  RefreshRows();
  frmHistory->ShowTask(Model, task);
  emit Changed();
}

void TfrmMain::ChangeInterval(int index, const QDateTime& from, const QDateTime& to) {
  CTask* task = ShownTask(Model, *frmHistory);
  if (!task) return;
  const EIntervalRefusal refusal =
      index < 0 ? EIntervalRefusal::NoSuchInterval
                : Model.ChangeInterval(*task, static_cast<size_t>(index), WallClock(from), WallClock(to));
  AnswerHistory(*task, refusal);
  // The changed interval stays chosen, wherever its new start put it.
  if (refusal == EIntervalRefusal::Allowed)
    for (size_t i = 0; i < task->Counts.size(); ++i)
      if (task->Counts[i].Start == WallClock(from)) frmHistory->SelectIndex(static_cast<int>(i));
}

void TfrmMain::SplitInterval(int index, const QDateTime& at) {
  CTask* task = ShownTask(Model, *frmHistory);
  if (!task) return;
  AnswerHistory(*task,
         index < 0 ? EIntervalRefusal::NoSuchInterval
                   : Model.SplitInterval(*task, static_cast<size_t>(index), WallClock(at)));
}

void TfrmMain::DeleteInterval(int index) {
  CTask* task = ShownTask(Model, *frmHistory);
  if (!task) return;
  AnswerHistory(*task,
         index < 0 ? EIntervalRefusal::NoSuchInterval : Model.DeleteInterval(*task, static_cast<size_t>(index)));
}

void TfrmMain::AddInterval(const QDateTime& from, const QDateTime& to) {
  CTask* task = ShownTask(Model, *frmHistory);
  if (!task) return;
  AnswerHistory(*task, Model.AddInterval(*task, WallClock(from), WallClock(to)));
}
