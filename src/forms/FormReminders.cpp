/*
 * Builds the reminders dialog's captions, spin boxes, check box and OK button at fixed positions,
 * and carries three numbers and one switch between those fields and a CTaskList. The constructor
 * names each field by its captions, ties the enabling of the two reminder fields to the check box,
 * and sets the Tab order. ShowSettings fills the fields from the list, and CopySettingsTo writes
 * them back clamped and reports whether any value changed. OK calls CloseWindow before it emits
 * applyRequested, so a receiver acts after the window has closed.
 */
#include "forms/FormReminders.h"

#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>

#include "forms/FormControls.h"
#include "forms/KeyboardFocus.h"
#include "forms/SkinButton.h"
#include "forms/WindowFonts.h"
#include "model/TaskList.h"

namespace {

// A spin box from 1 to most. QSpinBox holds any value set outside that range at its nearest end,
// so ShowSettings cannot put 0 or a larger number into a field.
QSpinBox* NewNumberField(QWidget* parent, int most, const QRect& place) {
  auto* field = new QSpinBox(parent);
  field->setRange(1, most);
  field->setGeometry(place);
  FormControls::UseBlackField(field, FormControls::Text);
  return field;
}

}  // namespace

TfrmReminders::TfrmReminders(QWidget* parent)
    : SkinnedFrame(Dialog(TfrmReminders::tr("Reminders")), parent) {
  using namespace FormControls;
  setWindowTitle(tr("Reminders"));
  const QFont bold = TahomaFont(11, true);
  setFont(bold);

  QLabel* awayCaption =
      NewCaption(this, tr("Offer an idle pause as work when it lasted"), {16, 56}, bold, Text);
  edtAwayMinutes =
      NewNumberField(this, CTaskList::MostReturnFromIdleMinutes, QRect(330, 53, 60, 21));
  NameByCaption(edtAwayMinutes, awayCaption,
                NewCaption(this, tr("minutes"), {398, 56}, bold, Text));

  cbRemind = new QCheckBox(this);
  cbRemind->setGeometry(16, 89, 13, 13);
  UseBlackField(cbRemind, Text);
  QLabel* remindCaption =
      NewCaption(this, tr("Remind me when nothing is measured for"), {35, 88}, bold, Text);
  NameByCaption(cbRemind, remindCaption);
  edtActiveMinutes =
      NewNumberField(this, CTaskList::MostReminderActiveMinutes, QRect(330, 85, 60, 21));
  // The check box's caption goes on to this field: "... for 10 active minutes".
  NameByCaption(edtActiveMinutes, remindCaption,
                NewCaption(this, tr("active minutes"), {398, 88}, bold, Text));
  QLabel* longCaption =
      NewCaption(this, tr("and when one measurement runs over"), {35, 116}, bold, Text);
  edtLongHours = NewNumberField(this, CTaskList::MostLongMeasurementHours, QRect(330, 113, 60, 21));
  NameByCaption(edtLongHours, longCaption, NewCaption(this, tr("hours"), {398, 116}, bold, Text));
  // Both reminder fields follow the check box, so neither can be edited while reminders are off.
  const auto follow = [this](bool on) {
    edtActiveMinutes->setEnabled(on);
    edtLongHours->setEnabled(on);
  };
  connect(cbRemind, &QCheckBox::toggled, this, follow);
  // Run once here so that both fields start disabled with the box unchecked. toggled fires only on
  // a change, so a ShowSettings that leaves the box unchecked would otherwise leave the fields
  // enabled.
  follow(false);

  btnExecute = NewFlatButton(this, tr("OK"), QRect(440, 162, 85, 22));
  connect(btnExecute, &QToolButton::clicked, this, [this] {
    CloseWindow();
    emit applyRequested();
  });
  // The chain starts at the frame's imgClose and ends at OK, in the order the rows are laid out.
  KeyboardFocus::Chain(
      {imgClose, edtAwayMinutes, cbRemind, edtActiveMinutes, edtLongHours, btnExecute});
}

QAbstractButton* TfrmReminders::DefaultButton() const { return btnExecute; }

void TfrmReminders::ShowSettings(const CTaskList& list) {
  edtAwayMinutes->setValue(list.ReturnFromIdleMinutes);
  cbRemind->setChecked(list.ForgottenTimerReminder);
  edtActiveMinutes->setValue(list.ReminderActiveMinutes);
  edtLongHours->setValue(list.LongMeasurementHours);
}

// Each value is clamped again before it is stored. The results of Assign are combined with |=, so
// every field is assigned even after an earlier one changed; with || the later fields would be
// skipped.
bool TfrmReminders::CopySettingsTo(CTaskList& list) const {
  using FormControls::Assign;
  bool changed = Assign(
      list.ReturnFromIdleMinutes,
      CTaskList::ClampSetting(edtAwayMinutes->value(), CTaskList::MostReturnFromIdleMinutes));
  changed |= Assign(list.ForgottenTimerReminder, cbRemind->isChecked());
  changed |= Assign(
      list.ReminderActiveMinutes,
      CTaskList::ClampSetting(edtActiveMinutes->value(), CTaskList::MostReminderActiveMinutes));
  changed |=
      Assign(list.LongMeasurementHours,
             CTaskList::ClampSetting(edtLongHours->value(), CTaskList::MostLongMeasurementHours));
  return changed;
}
