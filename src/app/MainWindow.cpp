#include "app/MainWindow.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>

#include "SkinArt.h"
#include "app/QtRowRenderer.h"
#include "app/rules/SpokenText.h"
#include "forms/KeyboardFocus.h"
#include "forms/SeeThrough.h"
#include "forms/TitleBarDrag.h"
#include "l10n/Translations.h"

namespace {

using SkinArt::RowHeight;
using SkinArt::RowWidth;
constexpr int ButtonWidth = 66;  // the header buttons, 66 x 40
constexpr int ButtonHeight = 40;
constexpr QRgb KeyColour = SkinArt::TransparentColor;

// imgMain0i stands at y 246 for i = 0 up to y 0 for i = 6.
int RowTop(int i) { return 246 - RowHeight * i; }

// A name set only when it changed: each change is an event for a screen reader.
void SetSpokenName(QWidget* control, const std::string& name) {
  const QString text = QString::fromStdString(name);
  if (control->accessibleName() != text) control->setAccessibleName(text);
}

}  // namespace

TfrmMain::TfrmMain(CTaskList& model, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), Model(model) {
  setWindowTitle(QStringLiteral("Horalog"));
  setFixedSize(ClientWidth, ClientHeight);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, QColor(KeyColour));
  setPalette(colours);
  // Where a compositor shows the alpha channel the see-through parts stay transparent (a
  // compositor may ignore the window's shape); elsewhere they are the key colour, which the
  // shape cuts away. Decided before anything makes the native window.
  setAutoFillBackground(!UseAlphaWhereComposited(*this));
  setFocusPolicy(Qt::StrongFocus);  // the rows and the window's keys (keyPressEvent)

  InstallAccessibility();
  CreateControls();
  FollowDevicePixelRatio();

  tmrShowHide = new QTimer(this);
  tmrShowHide->setSingleShot(true);
  tmrShowHide->setInterval(10);
  connect(tmrShowHide, &QTimer::timeout, this, &TfrmMain::tmrShowHideTimer);
}

void TfrmMain::CreateControls() {
  // The left button drags the window by the row that is the header at the moment and by
  // the gauge picture, which always has the header's Tag.
  HeaderDrag = new CTitleBarDrag(this);
  HeaderDrag->SetStartButtons(Qt::LeftButton);
  HeaderDrag->SetGripTest([this](const SkinImage& image) { return image.Tag == HeaderRowTag; });

  // Created bottom to top in the stacking order: rows, their buttons, the header's
  // buttons and picture, the scroll bar.
  for (int i = 0; i < 7; ++i) {
    SkinImage* row = new SkinImage(this);
    row->setGeometry(0, RowTop(i), RowWidth, RowHeight);
    row->hide();
    connect(row, &SkinImage::MouseDown, this,
            [this, row](QMouseEvent* event) { ImageMouseDown(*row, *event); });
    connect(row, &SkinImage::DblClick, this, [this, row] { ImageDblClick(*row); });
    HeaderDrag->AddHandle(row);
    imgMain[i] = row;
  }
  for (int i = 0; i < TaskRowCount; ++i) {
    imgOptionsRow[i] = CreateButton({KindEdit, KindEditActive}, tr("Edit task"));
    imgOptionsRow[i]->setGeometry(470, RowTop(i), 42, RowHeight);
    connect(imgOptionsRow[i], &SkinImage::Click, this, [this, i] { imgOptionsRowClick(i); });
    imgDelete[i] = CreateButton({KindDelete, KindDeleteActive}, tr("Delete task"));
    imgDelete[i]->setGeometry(513, RowTop(i), 22, RowHeight);
    connect(imgDelete[i], &SkinImage::Click, this, [this, i] { imgDeleteClick(i); });
    imgOptionsRow[i]->hide();
    imgDelete[i]->hide();
  }
  const auto header = [this](std::initializer_list<int> kinds, const char* hint) {
    SkinButton* button = CreateButton(kinds, tr(hint));
    button->resize(ButtonWidth, ButtonHeight);
    connect(button, &SkinImage::Click, this, [this, button] { imgMouseClick(*button); });
    return button;
  };
  imgClose = header({KindHide}, QT_TR_NOOP("Hide"));
  imgControl = header({KindStart, KindStop}, QT_TR_NOOP("Start task"));
  imgAdd = header({KindAdd}, QT_TR_NOOP("Add task"));
  imgOptions = header({KindOptions}, QT_TR_NOOP("Options"));
  imgCharts = header({KindCharts}, QT_TR_NOOP("Charts"));

  imgEfficiency = new SkinImage(this);
  imgEfficiency->resize(69, RowHeight);
  HeaderDrag->AddHandle(imgEfficiency, CTitleBarDrag::Leaving::KeepsDrag);

  imgScrollBar = new SkinScrollBar(this);
  imgScrollBar->setGeometry(538, 41, 21, 246);
  imgScrollBar->hide();
  connect(imgScrollBar, &SkinScrollBar::PositionChanged, this, &TfrmMain::UpdateScrollBar);

  // Tab goes from the rows (whose keys the window itself takes) to the header's buttons from
  // the left, then to each shown row's edit and delete buttons from the top.
  KeyboardFocus::Chain({imgAdd, imgControl, imgOptions, imgCharts, imgClose});
  QWidget* before = imgClose;
  for (int i = TaskRowCount - 1; i >= 0; --i) {
    KeyboardFocus::Chain({before, imgOptionsRow[i], imgDelete[i]});
    before = imgDelete[i];
  }
}

SkinButton* TfrmMain::CreateButton(std::initializer_list<int> kinds, const QString& hint) {
  SkinButton* button = new SkinButton(*kinds.begin(), this);
  button->SetHint(hint);
  return button;
}

void TfrmMain::DressButtons() {
  const auto dress = [this](SkinButton* button, std::initializer_list<int> kinds) {
    for (int kind : kinds) {
      // The row buttons' lists hold the active row's looks from image 3 on.
      if (kind == KindDelete || kind == KindDeleteActive)
        button->SetLooks(kind, SkinButton::FromList(ilDelete, kind == KindDeleteActive ? 3 : 0));
      else if (kind == KindEdit || kind == KindEditActive)
        button->SetLooks(kind, SkinButton::FromList(ilEdit, kind == KindEditActive ? 3 : 0));
      else
        button->SetLooks(kind, SkinButton::FromList(ilButtons, kind));
    }
  };
  for (int i = 0; i < TaskRowCount; ++i) {
    dress(imgOptionsRow[i], {KindEdit, KindEditActive});
    dress(imgDelete[i], {KindDelete, KindDeleteActive});
  }
  dress(imgClose, {KindHide});
  dress(imgControl, {KindStart, KindStop});
  dress(imgAdd, {KindAdd});
  dress(imgOptions, {KindOptions});
  dress(imgCharts, {KindCharts});
}

bool TfrmMain::FollowDevicePixelRatio() {
  const qreal ratio = devicePixelRatioF();
  bool changed = false;
  if (ratio != ArtRatio) {
    ArtRatio = ratio;
    ilButtons = SkinArt::Images(SkinArt::ImageList::Buttons, ratio);
    ilDelete = SkinArt::Images(SkinArt::ImageList::Delete, ratio);
    ilEdit = SkinArt::Images(SkinArt::ImageList::Edit, ratio);
    DressButtons();
    imgEfficiency->SetPicture(SkinArt::EfficiencyPicture(ratio));
    imgScrollBar->SetDevicePixelRatio(ratio);
    changed = true;
  }
  // The model draws its pictures through the renderer, which it may have been given after
  // the window was made; a model whose skins are loaded gets them anew, and the shown rows
  // new pictures, at the window's ratio.
  auto* renderer = dynamic_cast<CQtRowRenderer*>(Model.GetRenderer());
  if (renderer && renderer->DevicePixelRatio() != ratio) {
    renderer->SetDevicePixelRatio(ratio);
    if (Model.RowBitmap) Model.ReloadPictures();
    changed = true;
  }
  if (changed) MaskHeaderTop = -1;  // the shape is drawn anew
  return changed;
}

void TfrmMain::InitWindowFromModel() {
  FollowDevicePixelRatio();
  PlaceBesideTaskbar(QCursor::pos());
  RefreshRows();
}

void TfrmMain::RefreshRows() {
  const int tasks = static_cast<int>(Model.TaskCount());
  imgScrollBar->SetRange(tasks > TaskRowCount ? tasks - TaskRowCount : 0,
                         static_cast<int>(Model.FirstVisible));
  UpdateScrollBar();
  Model.Redraw();
  RepaintRows();
}

void TfrmMain::RepaintRows() {
  ShownTaskRows = static_cast<int32_t>(Model.VisibleRowCount());
  bool headerPlaced = false;
  for (int i = 0; i < 7; ++i) {
    SkinImage* row = imgMain[i];
    SkinButton* edit = i < TaskRowCount ? imgOptionsRow[i] : nullptr;
    SkinButton* remove = i < TaskRowCount ? imgDelete[i] : nullptr;
    const auto hideButtons = [&] {
      if (edit) edit->hide();
      if (remove) remove->hide();
    };
    if (headerPlaced) {
      row->ClearPicture();
      row->hide();
      hideButtons();
      continue;
    }
    // Rows fill from the bottom: imgMain00 holds the lowest shown task.
    const int rowIndex = ShownTaskRows - 1 - i;
    const CTask* task = rowIndex >= 0 ? Model.GetRowTask(static_cast<uint32_t>(rowIndex)) : nullptr;
    if (task) {
      row->SetPicture(BitmapImage(task->Bitmap.get()));
      row->setAccessibleName(
          QString::fromStdString(RowSpokenName(Model, *task, TranslateRuleText)));
      row->setAccessibleDescription(
          QString::fromStdString(RowSpokenDescription(*task, TranslateRuleText)));
      row->show();
      row->Tag = rowIndex;
      edit->SetKind(task->Active ? KindEditActive : KindEdit);
      remove->SetKind(task->Active ? KindDeleteActive : KindDelete);
      SetSpokenName(edit, EditButtonSpokenName(*task, TranslateRuleText));
      SetSpokenName(remove, DeleteButtonSpokenName(*task, TranslateRuleText));
      edit->show();
      remove->show();
      continue;
    }
    // The first row without a task becomes the header row, with the gauge, its picture
    // and the five buttons from the right end.
    row->SetPicture(BitmapImage(Model.GaugeBitmap.get()));
    // The gauge picture says the header's figures; the row is no task.
    row->setAccessibleName(QString());
    row->setAccessibleDescription(QString());
    imgEfficiency->setAccessibleName(
        QString::fromStdString(GaugeSpokenName(Model, TranslateRuleText)));
    row->show();
    HeaderRowTag = ShownTaskRows + 1;  // no task row can have it
    row->Tag = HeaderRowTag;
    imgEfficiency->Tag = HeaderRowTag;
    hideButtons();
    headerPlaced = true;
    const int left = row->x(), top = row->y(), right = row->x() + row->width() - 8;
    const int step = imgClose->width() + 2;
    imgAdd->move(right - 5 * step, top);
    imgControl->move(right - 4 * step, top);
    imgOptions->move(right - 3 * step, top);
    imgCharts->move(right - 2 * step, top);
    imgClose->move(right - step, top);
    imgEfficiency->move(left, top);
  }

  // The start/stop button and its hint follow the measurement, whoever changed it.
  const bool measuring = Model.IsMeasuring();
  imgControl->SetKind(measuring ? KindStop : KindStart);
  imgControl->SetHint(measuring ? tr("Stop task") : tr("Start task"));
  UpdateWindowMask();
  AnnounceSelection();
  emit Repainted();
}

void TfrmMain::UpdateWindowMask() {
  // The header's top, the number of shown task rows and the scroll bar's visibility tell
  // everything that changes the shape. The row count counts on its own: with six rows or
  // more the header stays at the top whether the rows below it have pictures yet or not.
  const bool scrollBarShown = !imgScrollBar->isHidden();
  const int headerTop = imgEfficiency->y();
  if (headerTop == MaskHeaderTop && ShownTaskRows == MaskShownRows &&
      scrollBarShown == MaskScrollBarShown)
    return;
  MaskHeaderTop = headerTop;
  MaskShownRows = ShownTaskRows;
  MaskScrollBarShown = scrollBarShown;
  // The shape follows the pictures of the shown controls over the green background;
  // the buttons lie inside the rows, so only rows, gauge picture and scroll bar count.
  // It is drawn in device pixels, as the pictures are.
  QImage picture(SkinArt::DeviceSize(size(), ArtRatio), QImage::Format_RGB32);
  picture.setDevicePixelRatio(ArtRatio);
  picture.fill(KeyColour);
  QPainter painter(&picture);
  for (const SkinImage* image : imgMain)
    if (!image->isHidden()) painter.drawImage(image->pos(), image->Picture());
  painter.drawImage(imgEfficiency->pos(), imgEfficiency->Picture());
  if (scrollBarShown) painter.drawImage(imgScrollBar->pos(), imgScrollBar->Picture());
  painter.end();
  SetSeeThroughShape(*this, picture, KeyColour);
}

void TfrmMain::DeleteRowTask(int row) {
  if (row < 0) return;
  const auto index = static_cast<uint32_t>(row);
  // The running interval is booked to the task before it goes.
  if (Model.IsRowActive(index)) Model.StopMeasuring();
  CTask* task = Model.GetRowTask(index);
  CloseEditorFor(task);  // the editor and the history of the task that goes
  if (task && task == EditedTask) EditedTask = nullptr;  // it is about to be destroyed
  Model.DeleteRow(index);
  RefreshRows();
  emit Changed();
}

// --- Rows and the gauge picture ---

void TfrmMain::ImageMouseDown(SkinImage& image, QMouseEvent& event) {
  // A right press on a task row opens its history; it selects nothing.
  if (event.button() == Qt::RightButton && image.Tag != HeaderRowTag) {
    OpenHistoryForRow(image.Tag);
    return;
  }
  // The header's press starts HeaderDrag's drag.
  if (!(event.buttons() & Qt::LeftButton) || image.Tag == HeaderRowTag) return;
  SelectRow(image.Tag);
}

void TfrmMain::SelectRow(int row) {
  // Selecting another task stops the measurement of the one before.
  const bool measuring = Model.IsMeasuring();
  if (row >= 0 && Model.SelectRow(static_cast<uint32_t>(row))) {
    RepaintRows();
    if (EndedMeasurement(measuring)) emit Changed();
  }
}

bool TfrmMain::EndedMeasurement(bool measuringBefore) const {
  return measuringBefore && !Model.IsMeasuring();
}

void TfrmMain::ImageDblClick(SkinImage&) {
  // The press of the double click has already made the row's task the active one.
  SetMeasuring(true);
}

void TfrmMain::SetMeasuring(bool start) {
  const bool measuring = Model.IsMeasuring();
  if (start)
    Model.StartMeasuring();
  else
    Model.StopMeasuring();
  RepaintRows();
  if (Model.IsMeasuring() != measuring) emit Changed();
}

// --- Buttons ---

void TfrmMain::imgMouseClick(SkinButton& button) {
  switch (button.Kind()) {
    case KindHide:
      hide();
      HideSecondaryWindows();
      break;
    case KindStart:
      SetMeasuring(true);
      break;
    case KindStop:
      SetMeasuring(false);
      break;
    case KindAdd:
      OpenEditorForNewTask();
      break;
    case KindOptions:
      OpenOptions();
      break;
    case KindCharts:
      emit StatisticsRequested();
      break;
    default:
      break;
  }
}

void TfrmMain::imgOptionsRowClick(int k) { OpenEditorForRow(imgMain[k]->Tag); }

void TfrmMain::imgDeleteClick(int k) { DeleteRowTask(imgMain[k]->Tag); }

// --- Keyboard ---

int TfrmMain::ActiveRow() const {
  for (uint32_t row = 0; row < Model.VisibleRowCount(); ++row)
    if (Model.IsRowActive(row)) return static_cast<int>(row);
  return -1;
}

void TfrmMain::MoveSelection(int step) {
  const int count = static_cast<int>(Model.TaskCount());
  if (count == 0) return;
  // The rows may have been scrolled away from the active task: it comes to the top row.
  if (ActiveRow() < 0 && Model.GetActiveTask()) Model.ScrollToTask(Model.GetActiveTask());
  const int row = ActiveRow();
  const int first = static_cast<int>(Model.FirstVisible);
  const int target =
      row < 0 ? (step > 0 ? 0 : count - 1) : std::clamp(first + row + step, 0, count - 1);
  if (row >= 0 && target == first + row) return;
  if (target < first)
    Model.SetFirstVisible(static_cast<uint32_t>(target));
  else if (target >= first + TaskRowCount)
    Model.SetFirstVisible(static_cast<uint32_t>(target - TaskRowCount + 1));
  const bool measuring = Model.IsMeasuring();
  const bool selected = Model.SelectRow(static_cast<uint32_t>(target) - Model.FirstVisible);
  RefreshRows();
  // A screen reader follows the selection to the row that shows it.
  for (SkinImage* image : imgMain) {
    if (!image->isHidden() && image->Tag == ActiveRow()) {
      QAccessibleEvent focus(image, QAccessible::Focus);
      QAccessible::updateAccessibility(&focus);
    }
  }
  if (selected && EndedMeasurement(measuring)) emit Changed();
}

TfrmMain::EKeyCommand TfrmMain::KeyCommand(int key, Qt::KeyboardModifiers modifiers) {
  const Qt::KeyboardModifiers held =
      modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (held == Qt::ControlModifier) {
    switch (key) {
      case Qt::Key_N:
        return EKeyCommand::Add;
      case Qt::Key_H:
        return EKeyCommand::History;
      case Qt::Key_O:
        return EKeyCommand::Options;
      case Qt::Key_T:
        return EKeyCommand::Statistics;
      default:
        return EKeyCommand::Nothing;
    }
  }
  if (held) return EKeyCommand::Nothing;
  switch (key) {
    case Qt::Key_Up:
      return EKeyCommand::Up;
    case Qt::Key_Down:
      return EKeyCommand::Down;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return EKeyCommand::StartStop;
    case Qt::Key_Delete:
      return EKeyCommand::Delete;
    case Qt::Key_Insert:
      return EKeyCommand::Add;
    case Qt::Key_F2:
      return EKeyCommand::Edit;
    case Qt::Key_Escape:
      return EKeyCommand::Hide;
    default:
      return EKeyCommand::Nothing;
  }
}

void TfrmMain::RunKeyCommand(EKeyCommand command) {
  switch (command) {
    case EKeyCommand::Nothing:
      break;
    case EKeyCommand::Up:
      MoveSelection(-1);
      break;
    case EKeyCommand::Down:
      MoveSelection(1);
      break;
    case EKeyCommand::StartStop:
      SetMeasuring(!Model.IsMeasuring());
      break;
    case EKeyCommand::Delete:
      DeleteRowTask(ActiveRow());
      break;
    case EKeyCommand::Add:
      OpenEditorForNewTask();
      break;
    case EKeyCommand::Edit:
      // The rows may have been scrolled away from the active task: it comes into view.
      if (ActiveRow() < 0 && Model.GetActiveTask()) {
        Model.ScrollToTask(Model.GetActiveTask());
        RefreshRows();
      }
      OpenEditorForRow(ActiveRow());
      break;
    case EKeyCommand::History:
      OpenHistory(Model.GetActiveTask());
      break;
    case EKeyCommand::Options:
      OpenOptions();
      break;
    case EKeyCommand::Statistics:
      emit StatisticsRequested();
      break;
    case EKeyCommand::Hide:
      hide();
      HideSecondaryWindows();
      break;
  }
}

void TfrmMain::keyPressEvent(QKeyEvent* event) {
  const EKeyCommand command = KeyCommand(event->key(), event->modifiers());
  if (command == EKeyCommand::Nothing) {
    QWidget::keyPressEvent(event);
    return;
  }
  event->accept();
  // Holding Up or Down walks the rows; any other held key acts once: a held Enter that
  // committed the editor does not go on starting and stopping here.
  const bool walks = command == EKeyCommand::Up || command == EKeyCommand::Down;
  if (event->isAutoRepeat() && !walks) return;
  RunKeyCommand(command);
}

// --- Window events ---

void TfrmMain::closeEvent(QCloseEvent* event) { FormClose(event); }

void TfrmMain::wheelEvent(QWheelEvent* event) {
  // One position per notch of the wheel; finer wheels add up to a notch.
  WheelRemainder += event->angleDelta().y();
  for (; WheelRemainder >= QWheelEvent::DefaultDeltasPerStep;
       WheelRemainder -= QWheelEvent::DefaultDeltasPerStep)
    FormMouseWheelUp();
  for (; WheelRemainder <= -QWheelEvent::DefaultDeltasPerStep;
       WheelRemainder += QWheelEvent::DefaultDeltasPerStep)
    FormMouseWheelDown();
  event->ignore();
}

void TfrmMain::showEvent(QShowEvent* event) {
  // The window the user asked for (a tray click, horalog --show) takes the keyboard, also
  // where no window manager gives it; the keys start on the rows, whichever button Tab
  // reached before.
  setFocus(Qt::OtherFocusReason);
  if (!ShowingAtStartUp) activateWindow();
  FollowDevicePixelRatio();
  // The native window is new or was withdrawn: its shape in device pixels is set again.
  MaskHeaderTop = -1;
  // The state timer draws nothing while the window is hidden.
  Model.Redraw();
  RepaintRows();
  // Before the window is mapped, so that no taskbar ever lists it.
  emit Showing();
  QWidget::showEvent(event);
}

bool TfrmMain::event(QEvent* event) {
  // Moved to a screen of another pixel ratio (or the screen's ratio changed): every
  // picture is drawn again for it.
  const bool screenChanged = event->type() == QEvent::ScreenChangeInternal
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
                             || event->type() == QEvent::DevicePixelRatioChange
#endif
      ;
  if (screenChanged && FollowDevicePixelRatio() && isVisible()) {
    Model.Redraw();
    RepaintRows();
  }
  return QWidget::event(event);
}

void TfrmMain::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The window keeps its size, but a screen of another ratio may change it for a moment.
  if (ArtRatio == 0) return;
  MaskHeaderTop = -1;
  UpdateWindowMask();
}

void TfrmMain::FormClose(QCloseEvent* event) {
  event->ignore();
  hide();
  HideSecondaryWindows();
}
