// The main window's side of the interval history: opening it and making its requests on
// the model.
#include "app/MainWindow.h"
#include "forms/FormHistory.h"

void TfrmMain::OpenHistoryForRow(int row) {
  OpenHistory(row >= 0 ? Model.GetRowTask(static_cast<uint32_t>(row)) : nullptr);
}

void TfrmMain::OpenHistory(CTask* task) {
  if (!task) return;
  InitSecondaryWindows();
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
  if (index < 0 || static_cast<size_t>(index) >= task->Counts.size()) {
    AnswerHistory(*task, index < 0
                             ? EIntervalRefusal::NoSuchInterval
                             : Model.ChangeInterval(*task, static_cast<size_t>(index), {}, {}));
    return;
  }
  // A start or end kept, or moved within the hour the clocks repeat, keeps its pass.
  const ITimeZone& zone = Model.GetClock().Zone();
  const CCount& old = task->Counts[static_cast<size_t>(index)];
  const CDateTime oldEnd = LocalAt(zone, SpanOf(old).End);
  const CDateTime start = Zoned(zone, WallClock(from), &old.Start);
  const CDateTime end = ZonedAfter(zone, WallClock(to), start, &oldEnd);
  const EIntervalRefusal refusal =
      Model.ChangeInterval(*task, static_cast<size_t>(index), start, end);
  AnswerHistory(*task, refusal);
  // The changed interval stays chosen, wherever its new start put it.
  if (refusal == EIntervalRefusal::Allowed)
    for (size_t i = 0; i < task->Counts.size(); ++i)
      if (task->Counts[i].Start.UtcSeconds() == start.UtcSeconds())
        frmHistory->SelectIndex(static_cast<int>(i));
}

void TfrmMain::SplitInterval(int index, const QDateTime& at) {
  CTask* task = ShownTask(Model, *frmHistory);
  if (!task) return;
  if (index < 0 || static_cast<size_t>(index) >= task->Counts.size()) {
    AnswerHistory(*task, index < 0 ? EIntervalRefusal::NoSuchInterval
                                   : Model.SplitInterval(*task, static_cast<size_t>(index), {}));
    return;
  }
  // Of the two passes of a repeated hour, the one inside the interval: the start's, else the end's.
  const ITimeZone& zone = Model.GetClock().Zone();
  const CCount& count = task->Counts[static_cast<size_t>(index)];
  const CDateTime end = LocalAt(zone, SpanOf(count).End);
  CDateTime moment = Zoned(zone, WallClock(at), &count.Start);
  if (moment.UtcSeconds() <= SpanOf(count).Start) moment = Zoned(zone, WallClock(at), &end);
  AnswerHistory(*task, Model.SplitInterval(*task, static_cast<size_t>(index), moment));
}

void TfrmMain::DeleteInterval(int index) {
  CTask* task = ShownTask(Model, *frmHistory);
  if (!task) return;
  AnswerHistory(*task, index < 0 ? EIntervalRefusal::NoSuchInterval
                                 : Model.DeleteInterval(*task, static_cast<size_t>(index)));
}

void TfrmMain::AddInterval(const QDateTime& from, const QDateTime& to) {
  CTask* task = ShownTask(Model, *frmHistory);
  if (!task) return;
  const ITimeZone& zone = Model.GetClock().Zone();
  const CDateTime start = Zoned(zone, WallClock(from));
  // An end in the repeated hour lies in the start's pass, or in the second when the start
  // lies in the first and the end before it.
  const CDateTime end = ZonedAfter(zone, WallClock(to), start, &start);
  AnswerHistory(*task, Model.AddInterval(*task, start, end));
}
