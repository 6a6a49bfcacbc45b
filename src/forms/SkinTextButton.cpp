#include "forms/SkinTextButton.h"

#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

#include "forms/FormControls.h"

namespace {

// The ground under the pointer: the slate of the main window's rows, lighter than the body.
const QColor kHoverGround(0x4c, 0x57, 0x61);
const QColor kPressedText(Qt::black);
constexpr qreal kCornerRadius = 3;

}  // namespace

SkinTextButton::Look SkinTextButton::LookOf(bool enabled, bool down, bool underPointer) {
  if (!enabled) return Look::Normal;
  if (down) return Look::Pressed;
  return underPointer ? Look::Hover : Look::Normal;
}

SkinTextButton::SkinTextButton(QWidget* parent) : QToolButton(parent) { setAutoRaise(true); }

void SkinTextButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionToolButton option;
  initStyleOption(&option);
  const Look look = CurrentLook();

  if (look != Look::Normal) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF ground = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(FormControls::Gold);
    painter.setBrush(look == Look::Pressed ? FormControls::Gold : kHoverGround);
    painter.drawRoundedRect(ground, kCornerRadius, kCornerRadius);
    painter.restore();
  }
  if (look == Look::Pressed) {
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
      option.palette.setColor(group, QPalette::ButtonText, kPressedText);
  }
  // As a flat button at rest for the style: no ground of its own, no pressed shift.
  option.state &=
      ~(QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_On | QStyle::State_Raised);
  painter.drawComplexControl(QStyle::CC_ToolButton, option);
}
