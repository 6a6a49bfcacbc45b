#include <QMouseEvent>
#include <QPainter>

#include "MainWindow.h"
#include "ScrollBarGeometry.h"
#include "SkinArt.h"

using namespace ScrollBarGeometry;

void TfrmMain::UpdateScrollBar() {
  const int barHeight = imgScrollBar->height();
  if (ScrollBitmap.isNull()) ScrollBitmap = QImage(imgScrollBar->size(), QImage::Format_RGB32);
  ThumbHeight = ScrollBarGeometry::ThumbHeight;
  ScrollStep = ThumbStep(barHeight, ScrollMax);
  ThumbOffset = ScrollBarGeometry::ThumbOffset(ScrollPos, ScrollStep);

  if (!ScrollBitmap.isNull()) {
    const int up = ScrollState == UpArrow ? 1005 : ScrollState == UpArrow * Pressed ? 1006 : 1004;
    const int down = ScrollState == DownArrow ? 1008 : ScrollState == DownArrow * Pressed ? 1009 : 1007;
    const int thumb = ScrollState == Thumb ? 1010 : ScrollState == Thumb * Pressed ? 1012 : 1011;
    QPainter painter(&ScrollBitmap);
    painter.drawImage(0, 0, SkinArt::Bitmap(1003));
    painter.drawImage(0, 0, SkinArt::Bitmap(up));
    painter.drawImage(0, barHeight - ArrowHeight, SkinArt::Bitmap(down));
    painter.drawImage(0, ArrowHeight + ThumbOffset, SkinArt::Bitmap(thumb));
    painter.end();
    imgScrollBar->SetPicture(ScrollBitmap);
  }

  // Scrolling only changes which row pictures the window shows; nothing is drawn anew.
  if (ScrollPos != static_cast<int>(Model.FirstVisible)) {
    Model.SetFirstVisible(static_cast<uint32_t>(ScrollPos < 0 ? 0 : ScrollPos));
    RepaintRows();
  }
  imgScrollBar->setVisible(ScrollMax >= 1);
  UpdateWindowMask();
}

void TfrmMain::imgScrollBarMouseMove(SkinImage& image, QMouseEvent& event) {
  const int y = event.position().toPoint().y();
  if (ThumbDragging) {
    if (ScrollStep <= 0.000001) return;  // nothing to scroll
    ScrollStep = DragStep(image.height(), ScrollMax);
    const int position = DragPosition(y, image.height(), ScrollMax);
    if (position != ScrollPos) {
      ScrollPos = position;
      UpdateScrollBar();
    }
    return;
  }
  if (event.buttons() & Qt::LeftButton) return;
  const int zone = ZoneAt(y, image.height(), ThumbOffset);
  if (zone != ScrollState) {
    ScrollState = zone;
    UpdateScrollBar();
  }
}

void TfrmMain::imgScrollBarMouseLeave(SkinImage&) {
  if (ThumbDragging || ScrollState == None) return;
  ScrollState = None;
  UpdateScrollBar();
}

void TfrmMain::imgScrollBarMouseDown(SkinImage& image, QMouseEvent& event) {
  if (event.button() != Qt::LeftButton) return;
  // Pressing only changes the look; the arrows act on release, the track not at all.
  const Zone zone = ZoneAt(event.position().toPoint().y(), image.height(), ThumbOffset);
  const int state = zone * Pressed;
  if (zone == Thumb) ThumbDragging = true;
  if (state != ScrollState) {
    ScrollState = state;
    UpdateScrollBar();
  }
}

void TfrmMain::imgScrollBarMouseUp(SkinImage& image, QMouseEvent& event) {
  const QPoint at = event.position().toPoint();
  if (at.x() > 0 && at.x() < ScrollBitmap.width()) {
    // An arrow scrolls when it was pressed and the pointer is still on it.
    if (at.y() < ArrowHeight && ScrollState == UpArrow * Pressed && ScrollPos != 0) {
      --ScrollPos;
      UpdateScrollBar();
    } else if (at.y() > image.height() - ArrowHeight && ScrollState == DownArrow * Pressed &&
               ScrollPos != ScrollMax) {
      ++ScrollPos;
      UpdateScrollBar();
    }
  }
  ThumbDragging = false;
}

void TfrmMain::FormMouseWheelUp() {
  if (ScrollPos == 0) return;
  --ScrollPos;
  UpdateScrollBar();
}

void TfrmMain::FormMouseWheelDown() {
  if (ScrollPos == ScrollMax) return;
  ++ScrollPos;
  UpdateScrollBar();
}
