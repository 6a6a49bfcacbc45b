/*
 * Shows a QImage at the widget's top-left corner and hands pointer events to optional callbacks,
 * each one skipped when unset. A left press sets LeftPressedHere and the release clears it, so
 * OnClick needs both on this control. A double click goes through the press handler too.
 */
#include "ImageControl.h"

#include <QMouseEvent>
#include <QPainter>

TImage::TImage(QWidget* parent) : QWidget(parent) {
  // Hover looks and the header drag need moves without a pressed button too.
  setMouseTracking(true);
}

void TImage::SetPicture(const QImage& picture) {
  // A picture that has not changed since it was set needs no painting.
  if (!picture.isNull() && picture.cacheKey() == PictureValue.cacheKey()) return;
  PictureValue = picture;
  update();
}

void TImage::ClearPicture() {
  if (PictureValue.isNull()) return;
  PictureValue = QImage();
  update();
}

void TImage::paintEvent(QPaintEvent*) {
  if (PictureValue.isNull()) return;
  QPainter painter(this);
  painter.drawImage(0, 0, PictureValue);
}

void TImage::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) LeftPressedHere = true;
  if (OnMouseDown) OnMouseDown(*this, *event);
}

void TImage::mouseMoveEvent(QMouseEvent* event) {
  if (OnMouseMove) OnMouseMove(*this, *event);
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
  // Decided before the flag below is cleared; a release outside the control is no click.
  const bool click = event->button() == Qt::LeftButton && LeftPressedHere &&
                     rect().contains(event->position().toPoint());
  if (event->button() == Qt::LeftButton) LeftPressedHere = false;
  if (OnMouseUp) OnMouseUp(*this, *event);
  if (click && OnClick) OnClick(*this);
}

void TImage::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && OnDblClick) OnDblClick(*this);
  // The second press also sets LeftPressedHere, so its release reports OnClick as well.
  mousePressEvent(event);
}

void TImage::enterEvent(QEnterEvent*) {
  if (OnMouseEnter) OnMouseEnter(*this);
}

void TImage::leaveEvent(QEvent*) {
  if (OnMouseLeave) OnMouseLeave(*this);
}
