#pragma once
// Colours shared by the secondary windows and the controls they are built from.
#include <QColor>
#include <QPalette>
#include <QRect>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QFont;
class QLabel;
class QToolButton;

namespace FormControls {

// The form colour: every pixel of a secondary window left in it is see-through.
inline const QColor Key(0x00, 0x80, 0x00);
// Captions and values on the dark body.
inline const QColor Text(255, 245, 212);
// The link to the maker's page.
inline const QColor Link(169, 179, 163);
// The notice of a hot key that could not be taken.
inline const QColor Warning(255, 170, 90);
// The skin's gold: chosen lines, a pressed text button under black text, and the frame of
// the control with the keyboard (KeyboardFocus.h).
inline const QColor Gold(255, 208, 65);

// Disabled controls write in grey, whatever their colour.
inline const QColor Disabled(128, 128, 128);

// Writes on the window's own background (labels, buttons) in the colour.
inline void UseTextColour(QWidget* control, const QColor& colour) {
  QPalette palette = control->palette();
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(QPalette::Active, role, colour);
    palette.setColor(QPalette::Inactive, role, colour);
    palette.setColor(QPalette::Disabled, role, Disabled);
  }
  control->setPalette(palette);
}

// An input field: black ground, text in the colour (its drop-down list too).
inline void UseBlackField(QWidget* control, const QColor& colour) {
  UseTextColour(control, colour);
  QPalette palette = control->palette();
  for (QPalette::ColorRole role : {QPalette::Base, QPalette::Button, QPalette::Window})
    palette.setColor(role, Qt::black);
  control->setPalette(palette);
}

// A caption at its top-left corner, as wide as its text.
QLabel* NewCaption(QWidget* parent, const QString& text, QPoint at, const QFont& font,
                   const QColor& colour);
// A drop-down list's field and its open list in black with text in the colour: the open
// list is a window of its own, which takes nothing from the field's colours.
void UseBlackDropDown(QComboBox* list, const QColor& colour);
// A drop-down list without typing, black with text in the colour, its open list too.
QComboBox* NewDropDownList(QWidget* parent, const QStringList& items, const QRect& place,
                           const QColor& colour);
// A flat button: its frame shows only under the pointer. Tab reaches it, Space and Enter
// press it, and it shows the focus frame (KeyboardFocus.h) while it has the keyboard.
QToolButton* NewFlatButton(QWidget* parent, const QString& caption, const QRect& place);
// Names a field by its caption for a screen reader: the caption's text (its spaces
// simplified) is the field's name, and the caption becomes its buddy, so that the field is
// labelled by it; a caption that is some other field's buddy already stays that field's.
// A unit written after the field ("minutes") is the field's description.
void NameByCaption(QWidget* field, QLabel* caption, const QLabel* unit = nullptr);
// Makes a caption that opens a page a link for a screen reader, whose Press clicks it
// (SkinAccessible.h, where it is defined with the link's interface). Call it once the
// caption has its text.
void MarkAsLink(QLabel* caption);

// Sets a setting from a window's field; true when that changed it, so that a window whose
// values all stayed as they were changes no stored data.
template <class T, class V>
bool Assign(T& setting, const V& value) {
  if (setting == static_cast<T>(value)) return false;
  setting = static_cast<T>(value);
  return true;
}

}  // namespace FormControls
