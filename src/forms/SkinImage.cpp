#include "forms/SkinImage.h"

#include <QMouseEvent>
#include <QPainter>

#include "SkinArt.h"
#include "forms/SeeThrough.h"

SkinImage::SkinImage(QWidget* parent) : QWidget(parent) {
  // Hover looks and the main window's header drag need moves without a pressed button.
  setMouseTracking(true);
}

void SkinImage::SetPicture(const QImage& picture) {
  // The rows are set again on every tick; a picture that has not changed needs no work.
  if (!picture.isNull() && picture.cacheKey() == Source.cacheKey()) return;
  Source = picture;
  // The skin's see-through green is not drawn, so the form colour shows through it.
  Drawn = KeyToAlpha(picture, SkinArt::TransparentColor);
  update();
}

void SkinImage::ClearPicture() {
  if (Source.isNull()) return;
  Source = QImage();
  Drawn = QImage();
  update();
}

void SkinImage::SetStretch(bool stretch) {
  Stretch = stretch;
  update();
}

void SkinImage::PaintInto(QPainter& painter, const QRect& target) const {
  if (Drawn.isNull()) return;
  // Without smoothing a stretched picture keeps its hard edges against the key colour.
  if (Stretch)
    painter.drawImage(target, Drawn);
  else
    painter.drawImage(target.topLeft(), Drawn);
}

void SkinImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintInto(painter, rect());
}

void SkinImage::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) LeftPressedHere = true;
  emit MouseDown(event);
}

void SkinImage::mouseMoveEvent(QMouseEvent* event) { emit MouseMove(event); }

void SkinImage::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = event->button() == Qt::LeftButton && LeftPressedHere &&
                     rect().contains(event->position().toPoint());
  if (event->button() == Qt::LeftButton) LeftPressedHere = false;
  emit MouseUp(event);
  if (click) emit Click();
}

void SkinImage::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit DblClick();
  mousePressEvent(event);
}

void SkinImage::enterEvent(QEnterEvent*) { emit MouseEnter(); }

void SkinImage::leaveEvent(QEvent*) { emit MouseLeave(); }
