#include "forms/SkinButton.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "forms/KeyboardFocus.h"

SkinButton::Looks SkinButton::FromList(const QVector<QImage>& list, int first) {
  const auto at = [&](int index) {
    return index >= 0 && index < list.size() ? list[index] : QImage();
  };
  return {at(first), at(first + 1), at(first + 2)};
}

SkinButton::SkinButton(int kind, QWidget* parent) : SkinImage(parent) {
  Tag = kind;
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
