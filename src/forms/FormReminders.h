#pragma once
// The settings of the balloons that watch over the measured time: after how many minutes
// away a pause is offered as work, and the reminders of a forgotten timer (off unless the
// user turns them on). It only collects the values; the main window applies them on OK,
// which Enter presses; Escape closes it without applying.
#include "forms/SkinnedFrame.h"

class CTaskList;
class QCheckBox;
class QSpinBox;
class QToolButton;

class TfrmReminders : public SkinnedFrame {
  Q_OBJECT
 public:
  explicit TfrmReminders(QWidget* parent = nullptr);

  // The fields from the list's settings, and back (true when that changed one of them); each
  // number within its range.
  void ShowSettings(const CTaskList& list);
  bool CopySettingsTo(CTaskList& list) const;

  QSpinBox* edtAwayMinutes = nullptr;
  QCheckBox* cbRemind = nullptr;
  QSpinBox* edtActiveMinutes = nullptr;
  QSpinBox* edtLongHours = nullptr;
  QToolButton* btnExecute = nullptr;

 signals:
  // OK: the window has hidden itself; the main window now applies the values.
  void applyRequested();

 protected:
  // OK.
  QAbstractButton* DefaultButton() const override;
};
