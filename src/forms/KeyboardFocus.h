#pragma once
// The keyboard in the skinned windows: the order in which Tab visits their controls and the
// look that tells which control has the keyboard, drawn in the skin's colours whatever style
// the desktop gives the controls.
#include <initializer_list>

class QWidget;

namespace KeyboardFocus {

// The focus frame is drawn in the skin's gold (FormControls::Gold), this wide in the
// window's pixels (device pixels at 200 %: twice as many).
inline constexpr int FrameWidth = 2;

// Tab visits the controls in the given order, Shift+Tab the other way; hidden and disabled
// ones are passed by. The controls belong to one window; when they are all of its controls
// that take the keyboard, Tab from the last leads back to the first. Each of them shows the
// focus frame (ShowFocusFrame).
void Chain(std::initializer_list<QWidget*> controls);

// While the control has the keyboard, a frame in the gold lies along its edges, drawn
// over whatever the control draws itself; it goes when the keyboard leaves. The control
// keeps it for its life; asking again changes nothing.
void ShowFocusFrame(QWidget* control);

}  // namespace KeyboardFocus
