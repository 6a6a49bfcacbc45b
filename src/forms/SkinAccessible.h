#pragma once
// What a screen reader finds in the skinned windows, whose controls are pictures: a picture
// button is a button with a Press action, a picture with a name is a graphic, the pictures
// that only draw the frame (title bar, body) are left out, a skinned dialog is a dialog
// named by the title it shows, and a caption that opens a page is a link. Qt's own
// controls keep Qt's interfaces; the windows name them by their captions (FormControls.h).
//
// The interfaces come from a factory that Qt asks for every object a screen reader reaches;
// a window that needs more of its own (the main window's list of tasks) installs its factory
// after this one, and Qt asks the last installed first.
#include <QAccessibleWidget>

class SkinButton;

// Installs the factory of the skinned controls' interfaces; once per process, later calls
// do nothing. Every skinned window calls it before it makes its controls: an interface Qt
// made before stays as it was made.
void InstallSkinAccessibility();

// A picture button: role Button, named by its accessible name (the hint, SkinImage::SetHint,
// unless another is set), with the action Press, which clicks it as the left button does
// (its Click signal); a disabled button offers no Press.
class CSkinButtonAccessible : public QAccessibleWidget {
 public:
  explicit CSkinButtonAccessible(SkinButton* button);

  QStringList actionNames() const override;
  void doAction(const QString& actionName) override;

 protected:
  SkinButton* Button() const;
};

// A caption marked as a link (FormControls::MarkAsLink, defined here) is one: role Link, its
// text as the name, and a Press action that clicks it with the left button (a press and a
// release at its centre), which is what its window opens the page on.
