#pragma once
// The interval history of a task: its intervals newest first (date, start, end, work,
// pause), the running one on top, which can only be stopped. The user changes the chosen
// interval's start and end, splits it at a moment, deletes it, or adds one ("worked
// 9:00-10:30 yesterday"). The window only collects the requests; the main window makes
// them on the model, saves, and shows the task again or the reason it refused. Enter in the
// split field splits; elsewhere it changes the chosen interval, or, in the start and end
// fields, adds one when none is chosen. Escape closes the window.
#include <QDateTime>
#include <QString>
#include <vector>

#include "forms/SkinnedFrame.h"
#include "model/IntervalEdit.h"

class CTask;
class CTaskList;
class QDateTimeEdit;
class QTableWidget;
class QToolButton;

// The program's local wall-clock times as the date fields show them, and back (no time
// zone takes part, so no summer-time shift moves them). A wall time read back carries no
// offset: the main window gives it the one of the zone's rules (Zoned).
QDateTime WallClock(const CDateTime& time);
CDateTime WallClock(const QDateTime& time);

class TfrmHistory : public SkinnedFrame {
  Q_OBJECT
 public:
  explicit TfrmHistory(QWidget* parent = nullptr);

  // Fills the window from the task ("History: <name>"): one line per interval, the running
  // interval first when the task is measured, then the closed ones newest first. The line
  // of the interval chosen before stays chosen when it is still there; the fields take the
  // chosen interval's start and end, or the last hour before now when none is chosen.
  void ShowTask(const CTaskList& list, const CTask& task);
  const CTask* Task = nullptr;

  // The chosen interval's place in the task's intervals; -1 when none or the running one is
  // chosen (the buttons that act on an interval are off then).
  int SelectedIndex() const;
  void SelectIndex(int index);

  // A sentence under the buttons: why a request was refused; empty clears it.
  void ShowMessage(const QString& text);
  QString Message() const;
  static QString RefusalText(EIntervalRefusal refusal);

  QTableWidget* grdIntervals = nullptr;
  QDateTimeEdit* edtFrom = nullptr;
  QDateTimeEdit* edtTo = nullptr;
  QDateTimeEdit* edtSplitAt = nullptr;
  QToolButton* btnChange = nullptr;
  QToolButton* btnAdd = nullptr;
  QToolButton* btnSplit = nullptr;
  QToolButton* btnDelete = nullptr;
  QLabel* lblMessage = nullptr;

 signals:
  void changeRequested(int index, const QDateTime& from, const QDateTime& to);
  void splitRequested(int index, const QDateTime& at);
  void deleteRequested(int index);
  void addRequested(const QDateTime& from, const QDateTime& to);

 protected:
  // Split here, Change or Add, as above.
  QAbstractButton* DefaultButton() const override;

 private:
  void SelectionChanged();
  // The local wall time where an interval that starts at `start` ends after `seconds`: across
  // a change of the clocks it is not the start plus the seconds.
  QDateTime EndOf(const CDateTime& start, int64_t seconds) const;
  // The index in the task's intervals of each line; -1 for the running interval.
  std::vector<int> LineIndex;
  QDateTime Now;
  const ITimeZone* Zone = nullptr;  // the list's clock's, from ShowTask
};
