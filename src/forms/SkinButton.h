#pragma once
// The picture button of the skinned windows: a SkinImage with a normal, a hover and a
// pressed picture for each kind it can take, which switches them itself as the pointer
// enters, presses, releases and leaves. Its Tag tells kind and look together, as
// look x 10000 + kind, and stays in step with the picture shown. Tab reaches it; with the
// keyboard it shows the focus frame (KeyboardFocus.h), and Space or Enter presses it.
#include <QImage>
#include <QMap>
#include <QVector>

#include "forms/SkinImage.h"

class SkinButton : public SkinImage {
  Q_OBJECT
 public:
  // The button's looks, as they stand in its Tag.
  enum ButtonState { Normal = 0, Hover = 1, Pressed = 2 };

  // The pictures of one kind of button.
  struct Looks {
    QImage normal;
    QImage hover;
    QImage pressed;
  };
  // Images first, first + 1 and first + 2 of an image list: the artwork keeps each kind's
  // looks side by side. A look beyond the list's end is a null image.
  static Looks FromList(const QVector<QImage>& list, int first);

  // The kind and the look of a Tag.
  static int TagKind(int tag) { return tag % 10000; }
  static int TagState(int tag) { return tag / 10000; }

  // A button of the given kind in its normal look; it shows nothing until that kind has
  // its looks (SetLooks). Tab gives it the keyboard, a click does not.
  explicit SkinButton(int kind, QWidget* parent = nullptr);

  // Gives a kind its pictures; a button of that kind shows the new ones at once.
  void SetLooks(int kind, const Looks& looks);
  // Makes it a button of another kind in the same look (a start button under the pointer
  // becomes a stop button under the pointer). A kind without looks shows nothing.
  void SetKind(int kind);
  // Gives the button a look and shows its picture; the pointer's moves do this themselves.
  void SetState(ButtonState state);
  int Kind() const { return TagKind(Tag); }
  // Does what a click does: Click (the keys, the window's own keys such as Escape).
  void Press() { emit Click(); }
  ButtonState State() const { return ButtonState(TagState(Tag)); }

 protected:
  // Enter gives the hover look, a press with the left button held the pressed look, any
  // release the hover look and leaving the normal look; then the SkinImage signals follow,
  // so that Click comes with the button already back in its hover look.
  // A move of the button or of its window that leaves the pointer outside the button gives
  // the normal look as leaving does (the window system reports no leave for it).
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // Space, Enter and Return press the button: Click, once per press (a held key is not
  // repeated). Other keys go on to the window.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ShowLook();

  QMap<int, Looks> LooksOfKind;
};
