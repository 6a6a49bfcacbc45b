#pragma once
// Pointer events sent to a control the way the application delivers them: press,
// release, double click, moves with and without the left button, enter and leave.
#include <QCoreApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QWidget>

namespace Pointer {

inline void Send(QWidget* control, QEvent::Type type, QPoint at, Qt::MouseButton button,
                 Qt::MouseButtons held) {
  QMouseEvent event(type, QPointF(at), QPointF(control->mapToGlobal(at)), button, held,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(control, &event);
}

inline void Press(QWidget* control, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
  Send(control, QEvent::MouseButtonPress, at, button, button);
}
inline void Release(QWidget* control, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
  Send(control, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
}
inline void Click(QWidget* control, QPoint at) {
  Press(control, at);
  Release(control, at);
}
// As the window system reports it: press, release, double click, release.
inline void DoubleClick(QWidget* control, QPoint at) {
  Click(control, at);
  Send(control, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
  Release(control, at);
}
inline void Move(QWidget* control, QPoint at) {
  Send(control, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
}
inline void MoveHeld(QWidget* control, QPoint at) {
  Send(control, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
}
inline void Enter(QWidget* control) {
  QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(control->mapToGlobal(QPoint(1, 1))));
  QCoreApplication::sendEvent(control, &event);
}
inline void Leave(QWidget* control) {
  QEvent event(QEvent::Leave);
  QCoreApplication::sendEvent(control, &event);
}

}  // namespace Pointer
