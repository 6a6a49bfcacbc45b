#pragma once
// The frame shared by the secondary windows: a borderless window drawn from the skin's
// title and body pictures, with see-through rounded corners, a title, a close button in
// three looks and a title bar that drags the window.
//
// Two shapes: a dialog of fixed size whose title and body pictures cover it whole (task
// editor, options window), and a wide window of any width whose title bar is a stretched
// middle piece between two 10-pixel end caps (statistics window).
//
// The window's own keys, which work with or without a window manager: Escape does what the
// close button does, Enter presses the focused button or else the default button. Tab
// goes round the controls, the close button first, as they read.
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QVector>
#include <QWidget>

class CTitleBarDrag;
class QAbstractButton;
class QLabel;
class SkinButton;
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

  // The skin's dialog: 538 x 192, the title bar and body pictures covering it, on top.
  static Design Dialog(const QString& title, bool roundedBackground = false) {
    return {Shape::Dialog, QSize(538, 192), title, true, roundedBackground};
  }

  explicit SkinnedFrame(const Design& design, QWidget* parent = nullptr);
  // The shape the frame was made with.
  Shape FrameShape() const { return Layout.shape; }

  // Shows the title in the title bar; a screen reader hears it as the window's name.
  void SetTitle(const QString& title);

  // Dresses the frame with the skin's title bar (538 x 42) and body (538 x 150). The wide
  // shape cuts its end caps and middle piece from the title and has no body picture.
  void SetSkin(const QImage& title, const QImage& body);
  // Dresses the frame with the artwork's title bar and body drawn at the device pixel ratio
  // of the window's screen, and again whenever the window comes to a screen of another.
  void UseSkinArt();

  // Shows the window at once and brings it to the front, with the keyboard in its first
  // control after the close button.
  virtual void ShowWindow();
  void HideWindow();
  // Hides the window as the user closes it (the close button, Escape, the window's own OK):
  // when it had the keyboard, the window it belongs to takes it back, if shown.
  void CloseWindow();

  // The window's picture without its controls: the form colour where nothing is drawn. It
  // holds the window's device pixels and carries the window's device pixel ratio.
  QImage ComposeSkin() const;

  SkinImage* imgBorder = nullptr;      // the title bar (the middle piece in the wide shape)
  SkinImage* imgBG = nullptr;          // the body below the title (dialog shape)
  SkinImage* imgBorderLeft = nullptr;  // ends of the title bar (wide shape)
  SkinImage* imgBorderRight = nullptr;
  SkinButton* imgClose = nullptr;    // hides the window; its looks are ilMain's
  QLabel* lblDescription = nullptr;  // the window's title
  QVector<QImage> ilMain;            // the close button: normal, hover, pressed
  // Drags the dialog shape by its title bar; the wide shape covers the screen's free area
  // and is not dragged.
  CTitleBarDrag* TitleDrag = nullptr;

 signals:
  // Each time the window is about to be shown, before the window system maps it: the
  // moment to set what the window manager reads at mapping (such as no taskbar button).
  void Showing();

 protected:
  // The button that Enter presses where the keyboard is; none (the frame alone) or a
  // disabled one: Enter does nothing.
  virtual QAbstractButton* DefaultButton() const;
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;
  // Escape and Enter as above; a held key acts once. A control that uses the key itself (a
  // text of several lines takes Enter, an open list Escape) keeps it.
  void keyPressEvent(QKeyEvent* event) override;
  // Enter and Escape in the control come to the window even where the control would keep
  // them (an editable list takes Enter for its text).
  void PassEnterAndEscape(QWidget* control);
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Fills the window with the ground (the key colour, or transparent), then the rounded
  // background if the design has one.
  void PaintBackground(QPainter& painter, const QColor& ground) const;
  void LayOutTitleBar();
  // Lets only the drawn pixels of the window be seen.
  void UpdateSeeThrough();
  // Brings the close button and (with UseSkinArt) the skin to the screen's pixel ratio.
  void FollowDevicePixelRatio();

  QList<QObject*> PassingEnter;  // the controls of PassEnterAndEscape
  bool SkinFromArt = false;
  bool DrawsWithAlpha = false;  // UseAlphaWhereComposited's answer at construction
  qreal ArtRatio = 0;           // the ratio of the close button's looks; 0 before the first

  const Design Layout;
};
