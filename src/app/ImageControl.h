#pragma once
// The one picture control of the main window: rows, buttons and the scroll bar are all
// images that show a QImage at their top-left corner, carry a Tag and report the pointer.
#include <QImage>
#include <QWidget>
#include <functional>

class QMouseEvent;

class TImage : public QWidget {
  Q_OBJECT
 public:
  explicit TImage(QWidget* parent = nullptr);

  // Shows the picture; the see-through parts of an image with alpha show what lies below.
  void SetPicture(const QImage& picture);
  const QImage& Picture() const { return PictureValue; }
  // Shows nothing (the control's area is see-through).
  void ClearPicture();

  // The hint shown when the pointer rests on the control.
  void SetHint(const QString& hint) { setToolTip(hint); }
  QString Hint() const { return toolTip(); }

  int Tag = 0;

  // Pointer events; positions are in the control's coordinates. A double click reports
  // OnDblClick and then OnMouseDown for its second press. OnClick follows a left
  // press and release that both happen on the control.
  std::function<void(TImage&, QMouseEvent&)> OnMouseDown, OnMouseMove, OnMouseUp;
  std::function<void(TImage&)> OnMouseEnter, OnMouseLeave, OnDblClick, OnClick;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QImage PictureValue;
  bool LeftPressedHere = false;
};
