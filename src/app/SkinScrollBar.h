#pragma once
// The main window's scroll bar: one picture of an up arrow, a track with a thumb and a
// down arrow, drawn from the skin's bitmaps 1003..1012 with the arithmetic of
// ScrollBarGeometry, one position per task beyond the six shown.
//
// It keeps its position and range, the part under the pointer or pressed, and the thumb's
// drag. Only one part has a hover or pressed look at a time and the down arrow's top pixel
// row belongs to the track, so the arrows are parts of this one picture, not buttons of
// their own. An arrow moves the position on release when it was pressed and the pointer
// is still on it; the thumb follows a drag; the track does nothing.
#include <QImage>

#include "forms/SkinImage.h"

class SkinScrollBar : public SkinImage {
  Q_OBJECT
 public:
  explicit SkinScrollBar(QWidget* parent = nullptr);

  // Positions 0 ... maximum, at position: what the list the bar scrolls holds and shows.
  // Draws the bar without PositionChanged, since the list already stands there.
  void SetRange(int maximum, int position);
  // Draws the bar from the skin pictures of a device pixel ratio (the window's screen's).
  void SetDevicePixelRatio(qreal ratio);
  // Moves to a position as the user does and draws the bar; PositionChanged when it changed.
  void ScrollTo(int position);
  // One position toward the top or the bottom, unless already there (a notch of the wheel).
  void StepUp();
  void StepDown();

  int Position() const { return Pos; }
  int Maximum() const { return Max; }
  // The part under the pointer (a ScrollBarGeometry::Zone), times ScrollBarGeometry::Pressed
  // from a press on it until the next move; None when the pointer is off the bar.
  int State() const { return ZoneState; }
  // The thumb's top below the up arrow, for the position.
  int ThumbOffset() const { return Offset; }
  // A press on the thumb and not yet released.
  bool ThumbDragging() const { return Dragging; }

 signals:
  // The user, or ScrollTo, moved the position.
  void PositionChanged(int position);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  // Computes the thumb from position and range and draws the parts in their looks.
  void Redraw();
  void SetState(int state);

  QImage Bitmap;  // null until the first drawing
  qreal Ratio = 1;
  int Max = 0;
  int Pos = 0;
  int ZoneState = 0;
  int Offset = 0;
  bool Dragging = false;
};
