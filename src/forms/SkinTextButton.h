#pragma once
// The text button of the skinned windows (Add, Change, OK, History, Split here, ...): a
// caption on the window's dark body with the skin's own looks under the pointer and
// pressed, so that whatever style and colours the desktop gives Qt, the caption stays
// readable in every look.
#include <QToolButton>

class SkinTextButton : public QToolButton {
  Q_OBJECT
 public:
  // The button's looks. Only an enabled button changes its look.
  enum class Look { Normal, Hover, Pressed };
  // The look of a button as the pointer and its state make it.
  static Look LookOf(bool enabled, bool down, bool underPointer);

  // A flat button (autoRaise) that draws its caption in the palette's ButtonText colour, as
  // set by the window (FormControls::UseTextColour).
  explicit SkinTextButton(QWidget* parent = nullptr);

  Look CurrentLook() const { return LookOf(isEnabled(), isDown(), underMouse()); }

 protected:
  // Draws the skin's ground of the look: nothing at rest, the rows' slate framed in gold under
  // the pointer, gold under black text while pressed; over it the style draws the caption
  // (and what else it draws on a flat button at rest) without a ground of its own. The style's
  // ground would take its colours from the desktop's palette, which the caption's do not.
  void paintEvent(QPaintEvent* event) override;
};
