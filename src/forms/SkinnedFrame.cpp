#include "forms/SkinnedFrame.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

#include "SkinArt.h"
#include "forms/FormControls.h"
#include "forms/SeeThrough.h"
#include "forms/SkinAccessible.h"
#include "forms/SkinButton.h"
#include "forms/SkinImage.h"
#include "forms/TitleBarDrag.h"
#include "forms/WindowFonts.h"

namespace {

constexpr int kTitleHeight = SkinArt::TitleHeight;
constexpr int kCapWidth = 10;
// The wide title bar's left end holds its clock mark and keeps its own size up to where the
// title text begins; stretching it would widen the mark into an oval under the text.
constexpr int kLeftEndWidth = 40;
// The close button keeps this distance from the window's right edge.
constexpr int kCloseFromRight = 74;
const QPoint kTitleTextAt(40, 10);

}  // namespace

SkinnedFrame::SkinnedFrame(const Design& design, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::Tool |
                          (design.stayOnTop ? Qt::WindowStaysOnTopHint : Qt::WindowFlags())),
      Layout(design) {
  // Before anything makes the native window: its visual is chosen then.
  DrawsWithAlpha = UseAlphaWhereComposited(*this);
  InstallSkinAccessibility();  // before the controls, whose interfaces Qt may make at once
  LoadBundledFonts();          // also in the statistics viewer, which draws no rows
  setFont(TahomaFont(11, false));
  // Closing a secondary window only hides it; it never ends the program.
  setAttribute(Qt::WA_QuitOnClose, false);

  imgBorder = new SkinImage(this);
  if (Layout.shape == Shape::Dialog) {
    imgBG = new SkinImage(this);
  } else {
    imgBorder->SetStretch(true);
    imgBorderLeft = new SkinImage(this);
    imgBorderRight = new SkinImage(this);
  }
  imgClose = new SkinButton(0, this);
  imgClose->SetHint(tr("Close"));

  lblDescription = new QLabel(Layout.title, this);
  lblDescription->setFont(TitleFont());
  QPalette titlePalette = lblDescription->palette();
  titlePalette.setColor(QPalette::WindowText, Qt::white);
  lblDescription->setPalette(titlePalette);
  lblDescription->move(kTitleTextAt);
  lblDescription->adjustSize();
  // A press on the title text drags the window like a press beside it.
  lblDescription->setAttribute(Qt::WA_TransparentForMouseEvents);

  connect(imgClose, &SkinImage::Click, this, &SkinnedFrame::CloseWindow);
  TitleDrag = new CTitleBarDrag(this);
  if (Layout.shape == Shape::Dialog) TitleDrag->AddHandle(imgBorder);

  resize(Layout.size);
  LayOutTitleBar();
  FollowDevicePixelRatio();
}

void SkinnedFrame::UseSkinArt() {
  SkinFromArt = true;
  const qreal ratio = ArtRatio;
  SetSkin(SkinArt::Bitmap(1014, ratio), SkinArt::Bitmap(1013, ratio));
}

void SkinnedFrame::FollowDevicePixelRatio() {
  const qreal ratio = devicePixelRatioF();
  if (ratio == ArtRatio) return;
  ArtRatio = ratio;
  ilMain = SkinArt::Images(SkinArt::ImageList::Main, ratio);
  imgClose->SetLooks(0, SkinButton::FromList(ilMain, 0));
  if (SkinFromArt)
    UseSkinArt();
  else
    UpdateSeeThrough();
}

bool SkinnedFrame::event(QEvent* event) {
  if (event->type() == QEvent::ScreenChangeInternal
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
      || event->type() == QEvent::DevicePixelRatioChange
#endif
  )
    FollowDevicePixelRatio();
  return QWidget::event(event);
}

void SkinnedFrame::SetSkin(const QImage& title, const QImage& body) {
  if (Layout.shape == Shape::Dialog) {
    imgBorder->SetPicture(title);
    imgBG->SetPicture(body);
  } else {
    // The middle piece starts after the left end and ends two cap widths before the
    // right edge; it is stretched over whatever width the window has. The pieces are cut
    // in the title's device pixels.
    const qreal ratio = title.devicePixelRatio();
    const int leftEnd = qRound(kLeftEndWidth * ratio), cap = qRound(kCapWidth * ratio);
    const int w = title.width();
    if (w > leftEnd + 2 * cap) {
      imgBorderLeft->SetPicture(title.copy(0, 0, leftEnd, title.height()));
      imgBorder->SetPicture(title.copy(leftEnd, 0, w - leftEnd - 2 * cap, title.height()));
      imgBorderRight->SetPicture(title.copy(w - cap, 0, cap, title.height()));
    }
  }
  UpdateSeeThrough();
}

void SkinnedFrame::SetTitle(const QString& title) {
  lblDescription->setText(title);
  lblDescription->adjustSize();
  // The window's name is the title (SkinAccessible.h).
  QAccessibleEvent renamed(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&renamed);
}

void SkinnedFrame::ShowWindow() {
  show();
  raise();
  activateWindow();
  // The first control after the close button that takes the keyboard.
  for (QWidget* next = imgClose->nextInFocusChain(); next && next != imgClose;
       next = next->nextInFocusChain()) {
    if ((next->focusPolicy() & Qt::TabFocus) && next->isVisibleTo(this) && next->isEnabled() &&
        next->window() == this) {
      next->setFocus(Qt::TabFocusReason);
      break;
    }
  }
}

void SkinnedFrame::HideWindow() { hide(); }

void SkinnedFrame::CloseWindow() {
  // (isActiveWindow would also be true while the window it belongs to is active.)
  const bool hadKeyboard = QApplication::activeWindow() == this;
  hide();
  QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
  if (hadKeyboard && owner && owner->isVisible()) owner->activateWindow();
}

QAbstractButton* SkinnedFrame::DefaultButton() const { return nullptr; }

void SkinnedFrame::PassEnterAndEscape(QWidget* control) {
  control->installEventFilter(this);
  PassingEnter.append(control);
}

bool SkinnedFrame::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && PassingEnter.contains(watched)) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
        key->key() == Qt::Key_Escape) {
      keyPressEvent(key);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void SkinnedFrame::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key != Qt::Key_Escape && key != Qt::Key_Return && key != Qt::Key_Enter) {
    QWidget::keyPressEvent(event);
    return;
  }
  event->accept();
  if (event->isAutoRepeat()) return;
  if (key == Qt::Key_Escape) {
    // Whatever the close button does (the statistics viewer ends with it).
    imgClose->Press();
    return;
  }
  // A button with the keyboard is the one Enter means (the picture buttons press
  // themselves); a check box is not.
  QAbstractButton* pressed = qobject_cast<QToolButton*>(focusWidget());
  if (!pressed) pressed = DefaultButton();
  if (pressed && pressed->isEnabled() && pressed->isVisibleTo(this)) pressed->click();
}

QImage SkinnedFrame::ComposeSkin() const {
  const qreal ratio = devicePixelRatioF();
  QImage picture(SkinArt::DeviceSize(size(), ratio), QImage::Format_RGB32);
  picture.setDevicePixelRatio(ratio);
  picture.fill(FormControls::Key);
  QPainter painter(&picture);
  PaintBackground(painter, FormControls::Key);
  for (const SkinImage* layer : findChildren<SkinImage*>(Qt::FindDirectChildrenOnly))
    if (!layer->isHidden()) layer->PaintInto(painter, layer->geometry());
  return picture;
}

void SkinnedFrame::showEvent(QShowEvent* event) {
  FollowDevicePixelRatio();
  // The native window is new or was withdrawn: its shape in device pixels is set again.
  UpdateSeeThrough();
  emit Showing();
  QWidget::showEvent(event);
}

void SkinnedFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // With an alpha channel the see-through parts stay transparent, also where the compositor
  // ignores the window's shape.
  PaintBackground(painter, DrawsWithAlpha ? QColor(Qt::transparent) : FormControls::Key);
}

void SkinnedFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOutTitleBar();
  UpdateSeeThrough();
}

void SkinnedFrame::PaintBackground(QPainter& painter, const QColor& ground) const {
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(rect(), ground);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  if (!Layout.roundedBackground) return;
  // Hard edges: a blended edge against the key colour would show as a green fringe.
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  painter.drawRoundedRect(rect(), 10, 10);
}

void SkinnedFrame::LayOutTitleBar() {
  const int w = width();
  if (Layout.shape == Shape::Dialog) {
    imgBorder->setGeometry(0, 0, w, kTitleHeight);
    imgBG->setGeometry(0, kTitleHeight, w, height() - kTitleHeight);
  } else {
    imgBorderLeft->setGeometry(0, 0, kLeftEndWidth, kTitleHeight);
    imgBorder->setGeometry(kLeftEndWidth, 0, w - kLeftEndWidth - kCapWidth, kTitleHeight);
    imgBorderRight->setGeometry(w - kCapWidth, 0, kCapWidth, kTitleHeight);
  }
  imgClose->setGeometry(w - kCloseFromRight, 0, 61, kTitleHeight);
}

void SkinnedFrame::UpdateSeeThrough() {
  // Before the skin arrives nothing would be left: the window shows whole instead.
  SetSeeThroughShape(*this, ComposeSkin(), FormControls::Key.rgb());
}
