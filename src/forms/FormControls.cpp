/*
 * Builds the controls that the secondary windows are made of: captions, drop-down lists without
 * typing and flat text buttons. Each maker creates the control on its parent, places it and
 * colours it with the palette helpers of FormControls.h, so a window only positions the control
 * and connects its signals. NameByCaption then ties a field to its caption for a screen reader.
 */
#include "forms/FormControls.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QToolButton>

#include "forms/KeyboardFocus.h"
#include "forms/SkinTextButton.h"
#include "forms/WindowFonts.h"

namespace FormControls {

QLabel* NewCaption(QWidget* parent, const QString& text, QPoint at, const QFont& font,
                   const QColor& colour) {
  auto* label = new QLabel(text, parent);
  label->setFont(font);
  UseTextColour(label, colour);
  label->move(at);
  // The size is taken after the font and text are set, so the caption is as wide as that text in
  // that font.
  label->adjustSize();
  return label;
}

void UseBlackDropDown(QComboBox* list, const QColor& colour) {
  UseBlackField(list, colour);
  for (QWidget* popup : {static_cast<QWidget*>(list->view()), list->view()->window()}) {
    UseBlackField(popup, colour);
    QPalette palette = popup->palette();
    // The chosen line: the skin's gold under black text, as the start button shows it.
    palette.setColor(QPalette::Highlight, Gold);
    palette.setColor(QPalette::HighlightedText, Qt::black);
    popup->setPalette(palette);
  }
}

QComboBox* NewDropDownList(QWidget* parent, const QStringList& items, const QRect& place,
                           const QColor& colour) {
  auto* list = new QComboBox(parent);
  list->setEditable(false);
  list->addItems(items);
  list->setGeometry(place);
  UseBlackDropDown(list, colour);
  return list;
}

void NameByCaption(QWidget* field, QLabel* caption, const QLabel* unit) {
  field->setAccessibleName(caption->text().simplified());
  // A caption that is already another field's buddy stays that field's, but this field still takes
  // its name from the caption's text.
  if (!caption->buddy()) caption->setBuddy(field);
  if (unit) field->setAccessibleDescription(unit->text().simplified());
}

QToolButton* NewFlatButton(QWidget* parent, const QString& caption, const QRect& place) {
  auto* button = new SkinTextButton(parent);
  button->setText(caption);
  button->setAutoRaise(true);
  // Tab focus only, so Tab reaches the button but a click on it does not take the keyboard from
  // the field being edited.
  button->setFocusPolicy(Qt::TabFocus);
  KeyboardFocus::ShowFocusFrame(button);
  button->setFont(TahomaFont(11, true));
  UseTextColour(button, Qt::white);
  button->setGeometry(place);
  return button;
}

}  // namespace FormControls
