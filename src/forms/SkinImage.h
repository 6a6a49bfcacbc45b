#pragma once
// A picture control of the skinned windows: shows a picture whose key-coloured pixels are
// not drawn (the window beneath shows there), optionally stretched over the whole control,
// carries a Tag and reports the pointer.
#include <QImage>
#include <QWidget>

class QMouseEvent;
class QPainter;

class SkinImage : public QWidget {
  Q_OBJECT
 public:
  explicit SkinImage(QWidget* parent = nullptr);

  // Shows the picture. Pixels of the window's key colour are see-through; so are the
  // transparent pixels of a picture with alpha.
  void SetPicture(const QImage& picture);
  bool HasPicture() const { return !Drawn.isNull(); }
  // The picture as drawn (key colour turned transparent).
  const QImage& Picture() const { return Drawn; }

  // Stretched pictures fill the control at any size; the others sit at its top-left corner.
  void SetStretch(bool stretch);

  // Draws the picture into the rectangle of a painter on another surface: the window
  // composes its see-through mask from the same drawing.
  void PaintInto(QPainter& painter, const QRect& target) const;

  int Tag = 0;

 signals:
  // Positions are in the control's coordinates; the event also carries the global ones.
  void MouseDown(QMouseEvent* event);
  void MouseMove(QMouseEvent* event);
  void MouseUp(QMouseEvent* event);
  void MouseEnter();
  void MouseLeave();
  // A left press and release that both happen on the control.
  void Click();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QImage Drawn;
  bool Stretch = false;
  bool LeftPressedHere = false;
};
