#pragma once
// The picture control of every skinned window: rows, buttons, title bars and the scroll bar
// are all images. It shows a picture whose key-coloured pixels are not drawn (the window
// beneath shows there), at its top-left corner or stretched over the whole control,
// carries a Tag and a hint, and reports the pointer. The buttons (SkinButton) and the main
// window's scroll bar (SkinScrollBar) are pictures that change their looks themselves.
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
  // Shows nothing (the control's area is see-through).
  void ClearPicture();
  bool HasPicture() const { return !Source.isNull(); }
  // The picture as it was given.
  const QImage& Picture() const { return Source; }

  // Stretched pictures fill the control at any size; the others sit at its top-left corner.
  void SetStretch(bool stretch);

  // Draws the picture into the rectangle of a painter on another surface: the window
  // composes its see-through mask from the same drawing.
  void PaintInto(QPainter& painter, const QRect& target) const;

  // The hint shown when the pointer rests on the control.
  // The tooltip, which a screen reader says as the picture's name too.
  void SetHint(const QString& hint) {
    setToolTip(hint);
    setAccessibleName(hint);
  }
  QString Hint() const { return toolTip(); }

  // A number for the window's own use: a row's place in the list, a button's
  // look x 10000 + kind (which the button keeps itself).
  int Tag = 0;

 signals:
  // Positions are in the control's coordinates; the event also carries the global ones.
  // Moves are reported without a pressed button too (hover looks, drags).
  void MouseDown(QMouseEvent* event);
  void MouseMove(QMouseEvent* event);
  void MouseUp(QMouseEvent* event);
  void MouseEnter();
  void MouseLeave();
  // A left press and release that both happen on the control.
  void Click();
  // A left double click; MouseDown follows it for its second press.
  void DblClick();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QImage Source;
  QImage Drawn;  // the source with its key colour turned transparent
  bool Stretch = false;
  bool LeftPressedHere = false;
};
