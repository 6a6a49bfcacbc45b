#pragma once
// The frame shared by the secondary windows: a borderless window drawn from the skin's
// title and body pictures, with see-through rounded corners, a title, a close button in
// three looks and a title bar that drags the window.
//
// Two shapes: a dialog of fixed size whose title and body pictures cover it whole (task
// editor, options window), and a wide window of any width whose title bar is a stretched
// middle piece between two 10-pixel end caps (statistics window).
#include <QImage>
#include <QSize>
#include <QString>
#include <QVector>
#include <QWidget>

class QLabel;
class QMouseEvent;
class SkinImage;

class SkinnedFrame : public QWidget {
  Q_OBJECT
 public:
  enum class Shape { Dialog, Wide };
  struct Design {
    Shape shape = Shape::Dialog;
    QSize size;
    QString title;
    bool stayOnTop = true;
    // Paints a black rounded rectangle under the pictures (options and statistics).
    bool roundedBackground = false;
  };

  explicit SkinnedFrame(const Design& design, QWidget* parent = nullptr);

  // Dresses the frame with the skin's title bar (538 x 42) and body (538 x 150). The wide
  // shape cuts its end caps and middle piece from the title and has no body picture.
  void SetSkin(const QImage& title, const QImage& body);

  // Shows the window at once and brings it to the front.
  virtual void ShowWindow();
  void HideWindow();

  // Gives a button image state 0 (normal), 1 (hover) or 2 (pressed): its Tag keeps the
  // image number in its lower four digits and the state above them, and its picture
  // becomes image (number + state) of ilMain.
  void SetCloseButtonState(SkinImage* image, int state);

  // The window's picture without its controls: the form colour where nothing is drawn.
  QImage ComposeSkin() const;

  SkinImage* imgBorder = nullptr;       // the title bar (the middle piece in the wide shape)
  SkinImage* imgBG = nullptr;           // the body below the title (dialog shape)
  SkinImage* imgBorderLeft = nullptr;   // ends of the title bar (wide shape)
  SkinImage* imgBorderRight = nullptr;
  SkinImage* imgClose = nullptr;
  QLabel* lblDescription = nullptr;     // the window's title
  QVector<QImage> ilMain;               // the close button: normal, hover, pressed

  // A title-bar drag under way and where it started, in the title bar's coordinates.
  bool Dragging = false;
  int DragStartX = 0;
  int DragStartY = 0;

 signals:
  // Each time the window is about to be shown, before the window system maps it: the
  // moment to set what the window manager reads at mapping (such as no taskbar button).
  void Showing();

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PaintBackground(QPainter& painter) const;
  void LayOutTitleBar();
  // Lets only the drawn pixels of the window be seen.
  void UpdateSeeThrough();

  void imgCloseMouseEnter();
  void imgCloseMouseLeave();
  void imgCloseMouseDown(QMouseEvent* event);
  void imgCloseMouseUp();
  void imgBorderMouseDown(QMouseEvent* event);
  void imgBorderMouseMove(QMouseEvent* event);
  void imgBorderMouseUp();

  const Design Layout;
};
