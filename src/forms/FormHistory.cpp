/*
 * Shows one task's intervals in a table, with the running measurement on top, and lets the user
 * choose one to change, delete or split, or give the start and end of one to add. The window
 * changes nothing itself: each button emits a request carrying the chosen interval's index in the
 * task's Counts (-1 for none or for the running line) and the moments from the fields. LineIndex
 * maps each table row to that index. ShowTask sets Task, Now and Zone, which SelectionChanged and
 * EndOf read to fill the fields.
 */
#include "forms/FormHistory.h"

#include <QDateTimeEdit>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QToolButton>
#include <algorithm>

#include "forms/FormControls.h"
#include "forms/KeyboardFocus.h"
#include "forms/SkinButton.h"
#include "forms/WindowFonts.h"
#include "model/ShownText.h"
#include "model/TaskList.h"

namespace {

// Hours are not wrapped at a day: 90061 seconds gives "25:01:01". A negative count shows as
// 0:00:00.
QString Duration(int64_t seconds) {
  const auto s = static_cast<uint32_t>(std::max<int64_t>(seconds, 0));
  return QStringLiteral("%1:%2:%3")
      .arg(s / 3600)
      .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
      .arg(s % 60, 2, 10, QLatin1Char('0'));
}

// A moment's field that Tab leaves at once, as every other field: the arrows and the digits
// move between its date and time.
class CMomentField : public QDateTimeEdit {
 public:
  using QDateTimeEdit::QDateTimeEdit;

 protected:
  // Skips QDateTimeEdit's own override, which steps Tab through the date and time sections, and
  // takes the plain widget's move to the next control.
  bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
};

QDateTimeEdit* NewMomentField(QWidget* parent, const QRect& place) {
  auto* field = new CMomentField(parent);
  // UTC, so the field shows the wall-clock digits that WallClock puts in without converting them
  // to or from the system's zone.
  field->setTimeSpec(Qt::UTC);
  field->setDisplayFormat(QStringLiteral("yyyy-MM-dd hh:mm"));
  field->setGeometry(place);
  FormControls::UseBlackField(field, FormControls::Text);
  return field;
}

}  // namespace

// The moment's calendar fields as a UTC QDateTime: the local time as written, not converted, so
// that its digits show unchanged in the fields and the table.
QDateTime WallClock(const CDateTime& time) {
  return QDateTime(QDate(time.Year, time.Month, time.Day),
                   QTime(time.Hour, time.Minute, time.Second), Qt::UTC);
}

// Reads back the digits that a field shows, whatever its time spec.
CDateTime WallClock(const QDateTime& time) {
  const QDate date = time.date();
  const QTime clock = time.time();
  return CDateTime{date.year(),  date.month(),   date.day(),
                   clock.hour(), clock.minute(), clock.second()};
}

TfrmHistory::TfrmHistory(QWidget* parent)
    : SkinnedFrame(Dialog(TfrmHistory::tr("History")), parent) {
  using namespace FormControls;
  setWindowTitle(tr("History"));
  const QFont plain = TahomaFont(11, false);

  // Five columns. The last one, Pause, stretches to the table's right edge.
  grdIntervals = new QTableWidget(0, 5, this);
  grdIntervals->setGeometry(10, 46, 518, 82);
  grdIntervals->setHorizontalHeaderLabels(
      {tr("Date"), tr("Start"), tr("End"), tr("Work"), tr("Pause")});
  grdIntervals->verticalHeader()->hide();
  grdIntervals->verticalHeader()->setDefaultSectionSize(17);
  grdIntervals->horizontalHeader()->setStretchLastSection(true);
  for (int column = 0; column < 4; ++column)
    grdIntervals->setColumnWidth(column, column == 0 ? 100 : 100);
  grdIntervals->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdIntervals->setSelectionMode(QAbstractItemView::SingleSelection);
  grdIntervals->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab leaves the list for the fields and buttons; the arrows move in it.
  grdIntervals->setTabKeyNavigation(false);
  grdIntervals->setFont(plain);
  UseBlackField(grdIntervals, Text);
  QPalette chosen = grdIntervals->palette();
  chosen.setColor(QPalette::Highlight, FormControls::Gold);  // as in the lists
  chosen.setColor(QPalette::HighlightedText, Qt::black);
  grdIntervals->setPalette(chosen);
  grdIntervals->setAccessibleName(tr("Intervals"));
  connect(grdIntervals, &QTableWidget::itemSelectionChanged, this, &TfrmHistory::SelectionChanged);

  edtFrom = NewMomentField(this, QRect(10, 134, 128, 21));
  edtTo = NewMomentField(this, QRect(144, 134, 128, 21));
  btnChange = NewFlatButton(this, tr("Change"), QRect(282, 134, 80, 22));
  btnAdd = NewFlatButton(this, tr("Add"), QRect(366, 134, 80, 22));
  btnDelete = NewFlatButton(this, tr("Delete"), QRect(450, 134, 78, 22));
  edtSplitAt = NewMomentField(this, QRect(10, 162, 128, 21));
  btnSplit = NewFlatButton(this, tr("Split here"), QRect(144, 162, 90, 22));
  // Two lines beside the split: the longest reason fits in every language.
  lblMessage = NewCaption(this, QString(), {242, 158}, plain, Warning);
  lblMessage->setWordWrap(true);
  lblMessage->setGeometry(242, 158, 288, 30);
  // The fields have no captions: a screen reader names them after the columns and the
  // button beside them.
  edtFrom->setAccessibleName(tr("Start"));
  edtTo->setAccessibleName(tr("End"));
  edtSplitAt->setAccessibleName(tr("Split at"));
  for (QWidget* field : {static_cast<QWidget*>(edtFrom), static_cast<QWidget*>(edtTo),
                         static_cast<QWidget*>(edtSplitAt)})
    field->setToolTip(field == edtSplitAt ? tr("The moment to split the chosen interval at")
                      : field == edtFrom  ? tr("Start of the chosen interval, or of one to add")
                                          : tr("End of the chosen interval, or of one to add"));

  // Tab visits the controls in this order: from the close button, through the list, to the split.
  KeyboardFocus::Chain(
      {imgClose, grdIntervals, edtFrom, edtTo, btnChange, btnAdd, btnDelete, edtSplitAt, btnSplit});

  // Change, Delete and Split send SelectedIndex. It is -1 when no stored interval is chosen, and
  // SelectionChanged has disabled these buttons then.
  connect(btnChange, &QToolButton::clicked, this, [this] {
    emit changeRequested(SelectedIndex(), edtFrom->dateTime(), edtTo->dateTime());
  });
  connect(btnAdd, &QToolButton::clicked, this,
          [this] { emit addRequested(edtFrom->dateTime(), edtTo->dateTime()); });
  connect(btnDelete, &QToolButton::clicked, this,
          [this] { emit deleteRequested(SelectedIndex()); });
  connect(btnSplit, &QToolButton::clicked, this,
          [this] { emit splitRequested(SelectedIndex(), edtSplitAt->dateTime()); });
  // Runs before any task is shown. With no Task and no valid Now, all three buttons are disabled
  // and the fields keep their defaults.
  SelectionChanged();
}

// The button that Enter presses. It is Split while the split field has the keyboard, else Change
// whenever a stored interval is chosen, else Add.
QAbstractButton* TfrmHistory::DefaultButton() const {
  if (edtSplitAt->hasFocus()) return btnSplit;
  if (btnChange->isEnabled()) return btnChange;
  // An interval is added from the fields where its start and end were given, never by an
  // Enter in the list that merely chose nothing.
  return grdIntervals->hasFocus() ? nullptr : btnAdd;
}

// Rebuilds the table from the task and takes Now and Zone from the list's clock. When the same
// task is shown again, it reselects the chosen interval by its index in Counts, not by its row.
void TfrmHistory::ShowTask(const CTaskList& list, const CTask& task) {
  const bool sameTask = Task == &task;
  const int chosen = sameTask ? SelectedIndex() : -1;
  Task = &task;
  SetTitle(tr("History: %1").arg(QString::fromStdString(ShownName(task.Name))));
  // Heard without the marks that keep the name's direction on the screen.
  setAccessibleName(tr("History: %1").arg(QString::fromStdString(SpokenName(task.Name))));
  Now = WallClock(list.GetClock().Now());
  Zone = &list.GetClock().Zone();

  // A table line. Index is the interval's place in Counts, -1 for the running measurement; Time
  // and Work are in seconds.
  struct CLine {
    int Index;
    CDateTime Start;
    int64_t Time, Work;
  };
  std::vector<CLine> lines;
  // The running measurement comes first. Its time runs from its start to the clock's present
  // moment.
  if (task.Active && list.IsMeasuring()) {
    const CDateTime start = list.Measurement.StartTime;
    lines.push_back({-1, start, list.GetClock().Now().UtcSeconds() - start.UtcSeconds(),
                     list.Measurement.WorkSeconds()});
  }
  // The stored intervals follow in reverse, so the last of Counts is the first row under the
  // running line.
  for (int i = static_cast<int>(task.Counts.size()) - 1; i >= 0; --i) {
    const CCount& count = task.Counts[static_cast<size_t>(i)];
    lines.push_back(
        {i, count.Start, static_cast<uint32_t>(count.Time), static_cast<uint32_t>(count.WorkTime)});
  }

  // Signals are blocked while the rows are replaced, so SelectionChanged does not run on
  // half-built rows. It is called once at the end instead.
  const QSignalBlocker quiet(grdIntervals);
  grdIntervals->clearContents();
  grdIntervals->setRowCount(static_cast<int>(lines.size()));
  LineIndex.clear();
  for (int row = 0; row < static_cast<int>(lines.size()); ++row) {
    const CLine& line = lines[static_cast<size_t>(row)];
    const QDateTime start = WallClock(line.Start);
    // The end is turned local in the clock's zone, so an interval across a clock change shows the
    // hour the clock read then, not the start plus the duration.
    const QDateTime end = EndOf(line.Start, line.Time);
    QString endText = line.Index < 0 ? tr("running") : end.toString(QStringLiteral("hh:mm:ss"));
    // The running line has no end. A stored one that ends on another date than its start gets the
    // suffix.
    if (line.Index >= 0 && end.date() != start.date()) endText += tr(" +1 day");
    const QString texts[] = {start.toString(QStringLiteral("yyyy-MM-dd")),
                             start.toString(QStringLiteral("hh:mm:ss")), endText,
                             Duration(line.Work), Duration(line.Time - line.Work)};
    for (int column = 0; column < 5; ++column) {
      auto* item = new QTableWidgetItem(texts[column]);
      if (column >= 3) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      grdIntervals->setItem(row, column, item);
    }
    // Rows and LineIndex stay in step: row r shows the interval LineIndex[r].
    LineIndex.push_back(line.Index);
  }
  // chosen is -1 for a different task, which clears the selection. An index that is no longer
  // listed clears it too.
  SelectIndex(chosen);
  SelectionChanged();
}

// The UTC moment start plus seconds, made local in the clock's zone. Before ShowTask has given a
// zone, the start's own offset is used.
QDateTime TfrmHistory::EndOf(const CDateTime& start, int64_t seconds) const {
  const int64_t end = start.UtcSeconds() + seconds;
  return WallClock(Zone ? LocalAt(*Zone, end) : CDateTime::FromUtc(end, start.UtcOffset));
}

// Selection is by single whole rows, so the first selected cell gives the row. Nothing chosen, or
// the running line, gives -1.
int TfrmHistory::SelectedIndex() const {
  const QList<QTableWidgetItem*> chosen = grdIntervals->selectedItems();
  if (chosen.isEmpty()) return -1;
  const int row = chosen.first()->row();
  return row >= 0 && row < static_cast<int>(LineIndex.size()) ? LineIndex[static_cast<size_t>(row)]
                                                              : -1;
}

// -1 always clears the selection, so the running line is never reselected.
void TfrmHistory::SelectIndex(int index) {
  const auto line = std::find(LineIndex.begin(), LineIndex.end(), index);
  if (index < 0 || line == LineIndex.end())
    grdIntervals->clearSelection();
  else
    grdIntervals->selectRow(static_cast<int>(line - LineIndex.begin()));
}

// Only a stored interval enables the edits. The index is also checked against Counts, so a
// selection left from an older list reads nothing past its end.
void TfrmHistory::SelectionChanged() {
  const int index = SelectedIndex();
  const bool closed = index >= 0 && Task && static_cast<size_t>(index) < Task->Counts.size();
  for (QToolButton* button : {btnChange, btnDelete, btnSplit}) button->setEnabled(closed);
  edtSplitAt->setEnabled(closed);
  if (closed) {
    const CCount& count = Task->Counts[static_cast<size_t>(index)];
    const QDateTime start = WallClock(count.Start);
    const QDateTime end = EndOf(count.Start, static_cast<uint32_t>(count.Time));
    edtFrom->setDateTime(start);
    edtTo->setDateTime(end);
    // The split is proposed at the interval's middle, in local time: a 3600-second interval gives
    // its start plus 1800.
    edtSplitAt->setDateTime(EndOf(count.Start, static_cast<uint32_t>(count.Time) / 2));
  } else if (Now.isValid()) {
    // Something to add: the last hour, to the minute.
    const QDateTime now = Now.addSecs(-Now.time().second());
    // The split is proposed halfway. Now was taken when ShowTask last ran, so these fields do not
    // move with the clock.
    edtFrom->setDateTime(now.addSecs(-3600));
    edtTo->setDateTime(now);
    edtSplitAt->setDateTime(now.addSecs(-1800));
  }
}

// The tooltip holds the whole text too, for a message that does not fit in the two lines.
void TfrmHistory::ShowMessage(const QString& text) {
  lblMessage->setText(text);
  lblMessage->setToolTip(text);
}

QString TfrmHistory::Message() const { return lblMessage->text(); }

// Words for a refused interval edit. Allowed gives empty text, so passing it to ShowMessage clears
// the message.
QString TfrmHistory::RefusalText(EIntervalRefusal refusal) {
  switch (refusal) {
    case EIntervalRefusal::Allowed:
      return QString();
    case EIntervalRefusal::RunningInterval:
      return tr("The running interval can only be stopped.");
    case EIntervalRefusal::EmptyOrReversed:
      return tr("The end must come after the start.");
    case EIntervalRefusal::InTheFuture:
      return tr("That lies in the future.");
    case EIntervalRefusal::Overlap:
      return tr("That overlaps another interval of the task.");
    case EIntervalRefusal::ArchivedDay:
      return tr("Days in the archive are not changed.");
    case EIntervalRefusal::SplitOutside:
      return tr("Split at a moment inside the interval.");
    case EIntervalRefusal::NoSuchInterval:
      return tr("Choose an interval first.");
    // Any other value gets a general refusal.
    default:
      return tr("That cannot be done now.");
  }
}
