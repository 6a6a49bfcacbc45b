/*
 * Sets the Tab order of a window's controls and draws a gold frame over the control that has the
 * keyboard. Chain links each neighbouring pair with setTabOrder and gives every control a
 * CFocusFrame. CFocusFrame is an event filter parented to its control, so it lives and dies with
 * it. On a paint event while the control is focused, the filter delivers that event to the control
 * first and then draws four bars of FrameWidth pixels along the edges.
 */
#include "forms/KeyboardFocus.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QWidget>

#include "forms/FormControls.h"

namespace KeyboardFocus {

namespace {

// Paints the frame after the control has painted itself, in the control's own paint
// event; repaints the control when the keyboard comes or goes.
class CFocusFrame : public QObject {
 public:
  explicit CFocusFrame(QWidget* control) : QObject(control) { setObjectName(Name()); }
  static QString Name() { return QStringLiteral("KeyboardFocus::Frame"); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* control = static_cast<QWidget*>(watched);
    switch (event->type()) {
      case QEvent::FocusIn:
      case QEvent::FocusOut:
        control->update();
        return false;
      case QEvent::Paint: {
        // InOwnPaint marks the nested delivery below. sendEvent passes the same event through this
        // filter again, and returning false there lets the control's own paintEvent run instead of
        // recursing.
        if (InOwnPaint || !control->hasFocus()) return false;
        // The control's own painting first (its paintEvent), then the frame over it.
        InOwnPaint = true;
        QCoreApplication::sendEvent(control, event);
        InOwnPaint = false;
        QPainter painter(control);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(Qt::NoPen);
        painter.setBrush(FormControls::Gold);
        const QRect r = control->rect();
        const int w = FrameWidth;
        painter.drawRect(r.left(), r.top(), r.width(), w);
        painter.drawRect(r.left(), r.bottom() - w + 1, r.width(), w);
        // For a 60 by 21 field, the top and bottom bars are 60 by 2, and the side bars are 2 by
        // 17, placed between them.
        painter.drawRect(r.left(), r.top() + w, w, r.height() - 2 * w);
        painter.drawRect(r.right() - w + 1, r.top() + w, w, r.height() - 2 * w);
        // Returning true stops Qt from delivering the event a second time, which would paint over
        // the frame.
        return true;
      }
      default:
        return false;
    }
  }

 private:
  bool InOwnPaint = false;
};

}  // namespace

void Chain(std::initializer_list<QWidget*> controls) {
  QWidget* before = nullptr;
  for (QWidget* control : controls) {
    if (before) QWidget::setTabOrder(before, control);
    ShowFocusFrame(control);
    before = control;
  }
}

void ShowFocusFrame(QWidget* control) {
  // The filter's object name finds an earlier frame among the direct children, so a repeated call
  // adds no second filter.
  if (control->findChild<QObject*>(CFocusFrame::Name(), Qt::FindDirectChildrenOnly)) return;
  control->installEventFilter(new CFocusFrame(control));
}

}  // namespace KeyboardFocus
