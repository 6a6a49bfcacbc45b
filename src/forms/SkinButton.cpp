#include "forms/SkinButton.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

#include "forms/KeyboardFocus.h"

namespace {

// Gives a button back its normal look when it or its window moves from under the pointer:
// the window system reports a leave only when the pointer moves, or when it leaves the
// window, not when what lay under a pointer at rest moves away. It watches the window
// only while the button has a look other than the normal one.
class LeftBehind : public QObject {
 public:
  explicit LeftBehind(SkinButton* button) : QObject(button), Button(button) {
    button->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Enter:
        if (watched == Button) Watch(Button->window());
        break;
      case QEvent::Leave:
        if (watched == Button) Watch(nullptr);
        break;
      case QEvent::MouseMove:
        // Over the button again after such a move: the application sends no new enter, as
        // to it the pointer never left.
        if (watched == Button && Button->State() == SkinButton::Normal &&
            static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton) {
          Button->SetState(SkinButton::Hover);
          Watch(Button->window());
        }
        break;
      case QEvent::Move:
        if (Button->State() != SkinButton::Normal && !UnderPointer()) {
          Button->SetState(SkinButton::Normal);
          Watch(nullptr);
        }
        break;
      default:
        break;
    }
    return false;
  }

 private:
  bool UnderPointer() const {
    return Button->isVisible() && Button->rect().contains(Button->mapFromGlobal(QCursor::pos()));
  }
  void Watch(QWidget* window) {
    if (Window == window) return;
    if (Window && Window != Button) Window->removeEventFilter(this);
    Window = window;
    if (Window && Window != Button) Window->installEventFilter(this);
  }

  SkinButton* const Button;
  QPointer<QWidget> Window;
};

}  // namespace

SkinButton::Looks SkinButton::FromList(const QVector<QImage>& list, int first) {
  const auto at = [&](int index) {
    return index >= 0 && index < list.size() ? list[index] : QImage();
  };
  return {at(first), at(first + 1), at(first + 2)};
}

SkinButton::SkinButton(int kind, QWidget* parent) : SkinImage(parent) {
  Tag = kind;
  new LeftBehind(this);
  setFocusPolicy(Qt::TabFocus);
  KeyboardFocus::ShowFocusFrame(this);
}

void SkinButton::SetLooks(int kind, const Looks& looks) {
  LooksOfKind.insert(kind, looks);
  if (kind == Kind()) ShowLook();
}

void SkinButton::SetKind(int kind) {
  Tag = State() * 10000 + kind;
  ShowLook();
}

void SkinButton::SetState(ButtonState state) {
  Tag = state * 10000 + Kind();
  ShowLook();
}

void SkinButton::ShowLook() {
  const auto looks = LooksOfKind.constFind(Kind());
  if (looks == LooksOfKind.cend()) {
    ClearPicture();
    return;
  }
  const QImage& picture = State() == Pressed ? looks->pressed
                          : State() == Hover ? looks->hover
                                             : looks->normal;
  if (picture.isNull())
    ClearPicture();
  else
    SetPicture(picture);
}

void SkinButton::enterEvent(QEnterEvent* event) {
  SetState(Hover);
  SkinImage::enterEvent(event);
}

void SkinButton::leaveEvent(QEvent* event) {
  SetState(Normal);
  SkinImage::leaveEvent(event);
}

void SkinButton::mousePressEvent(QMouseEvent* event) {
  // The second press of a double click comes here too.
  if (event->buttons() & Qt::LeftButton) SetState(Pressed);
  SkinImage::mousePressEvent(event);
}

void SkinButton::mouseReleaseEvent(QMouseEvent* event) {
  SetState(Hover);
  SkinImage::mouseReleaseEvent(event);
}

void SkinButton::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (!event->isAutoRepeat()) Press();
      event->accept();
      return;
    default:
      SkinImage::keyPressEvent(event);
  }
}
