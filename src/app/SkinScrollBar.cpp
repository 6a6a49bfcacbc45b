/*
 * Turns pointer events into a zone state and a scroll position, and repaints its one picture
 * through Redraw after each change. SetRange and ScrollTo both redraw, but only ScrollTo emits
 * PositionChanged. The picture is kept between redraws and made anew only when the pixel ratio
 * changes. It is painted in layers: track, up arrow, down arrow, thumb. A press on the thumb sets
 * Dragging, so moves scroll instead of hovering and leaving the bar does not reset the look until
 * release.
 */
#include "app/SkinScrollBar.h"

#include <QMouseEvent>
#include <QPainter>

#include "SkinArt.h"
#include "app/ScrollBarGeometry.h"

using namespace ScrollBarGeometry;

SkinScrollBar::SkinScrollBar(QWidget* parent) : SkinImage(parent) {}

void SkinScrollBar::SetRange(int maximum, int position) {
  Max = maximum;
  Pos = position;
  Redraw();
}

void SkinScrollBar::SetDevicePixelRatio(qreal ratio) {
  // The same ratio keeps the picture; a new ratio drops it, so Redraw allocates one in the new
  // ratio's device pixels.
  if (ratio == Ratio) return;
  Ratio = ratio;
  Bitmap = QImage();
  Redraw();
}

void SkinScrollBar::ScrollTo(int position) {
  if (position == Pos) return;
  Pos = position;
  Redraw();
  emit PositionChanged(Pos);
}

void SkinScrollBar::StepUp() {
  if (Pos != 0) ScrollTo(Pos - 1);
}

void SkinScrollBar::StepDown() {
  if (Pos != Max) ScrollTo(Pos + 1);
}

void SkinScrollBar::SetState(int state) {
  if (state == ZoneState) return;
  ZoneState = state;
  Redraw();
}

void SkinScrollBar::Redraw() {
  const int barHeight = height();
  if (Bitmap.isNull()) {
    Bitmap = QImage(SkinArt::DeviceSize(size(), Ratio), QImage::Format_RGB32);
    Bitmap.setDevicePixelRatio(Ratio);
  }
  // Offset is set even when no picture could be made, because the mouse handlers' hit tests read
  // it.
  Offset = ScrollBarGeometry::ThumbOffset(Pos, ThumbStep(barHeight, Max));
  if (Bitmap.isNull()) return;

  // Each part picks its hover, pressed or normal bitmap from ZoneState.
  const int up = ZoneState == UpArrow ? 1005 : ZoneState == UpArrow * Pressed ? 1006 : 1004;
  const int down = ZoneState == DownArrow ? 1008 : ZoneState == DownArrow * Pressed ? 1009 : 1007;
  const int thumb = ZoneState == Thumb ? 1010 : ZoneState == Thumb * Pressed ? 1012 : 1011;
  QPainter painter(&Bitmap);
  painter.drawImage(0, 0, SkinArt::Bitmap(1003, Ratio));
  painter.drawImage(0, 0, SkinArt::Bitmap(up, Ratio));
  painter.drawImage(0, barHeight - ArrowHeight, SkinArt::Bitmap(down, Ratio));
  painter.drawImage(0, ArrowHeight + Offset, SkinArt::Bitmap(thumb, Ratio));
  painter.end();
  SetPicture(Bitmap);
}

void SkinScrollBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    // Pressing only changes the look; the arrows act on release, the track not at all.
    const Zone zone = ZoneAt(event->position().toPoint().y(), height(), Offset);
    if (zone == Thumb) Dragging = true;
    SetState(zone * Pressed);
  }
  SkinImage::mousePressEvent(event);
}

void SkinScrollBar::mouseMoveEvent(QMouseEvent* event) {
  const int y = event->position().toPoint().y();
  if (Dragging) {
    if (Max != 0) ScrollTo(DragPosition(y, height(), Max));  // else nothing to scroll
  } else if (!(event->buttons() & Qt::LeftButton)) {
    // Hover looks follow the pointer only while no button is held, so a pressed look stays until
    // release.
    SetState(ZoneAt(y, height(), Offset));
  }
  SkinImage::mouseMoveEvent(event);
}

void SkinScrollBar::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (at.x() > 0 && at.x() < width()) {
    // An arrow scrolls when it was pressed and the pointer is still on it.
    if (at.y() < ArrowHeight && ZoneState == UpArrow * Pressed)
      StepUp();
    else if (at.y() > height() - ArrowHeight && ZoneState == DownArrow * Pressed)
      StepDown();
  }
  // The drag ends wherever the release happens; the pressed look stays until the next move or
  // leave.
  Dragging = false;
  SkinImage::mouseReleaseEvent(event);
}

void SkinScrollBar::leaveEvent(QEvent* event) {
  // During a drag the pointer may leave the bar, and the pressed thumb look is kept.
  if (!Dragging) SetState(None);
  SkinImage::leaveEvent(event);
}
