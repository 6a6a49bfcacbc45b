#include "FormControls.h"

#include <QComboBox>
#include <QLabel>
#include <QToolButton>

#include "WindowFonts.h"

namespace FormControls {

QLabel* NewCaption(QWidget* parent, const QString& text, QPoint at, const QFont& font,
                   const QColor& colour) {
  auto* label = new QLabel(text, parent);
  label->setFont(font);
  UseTextColour(label, colour);
  label->move(at);
  label->adjustSize();
  return label;
}

QComboBox* NewDropDownList(QWidget* parent, const QStringList& items, const QRect& place,
                           const QColor& colour) {
  auto* list = new QComboBox(parent);
  list->setEditable(false);
  list->addItems(items);
  list->setGeometry(place);
  UseBlackField(list, colour);
  return list;
}

QToolButton* NewFlatButton(QWidget* parent, const QString& caption, const QRect& place) {
  auto* button = new QToolButton(parent);
  button->setText(caption);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  button->setFont(TahomaFont(11, true));
  UseTextColour(button, Qt::white);
  button->setGeometry(place);
  return button;
}

}  // namespace FormControls
