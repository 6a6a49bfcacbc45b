#pragma once
// The options window: the hot-key letter, the idle seconds, the order of the rows and
// whether the main window shows at start-up, with the program's version, a link to the
// maker's page, the data folder in use and the source of the idle time. The main window fills it
// and takes the values back on OK, which Enter presses; Escape closes it without applying.
#include <QString>
#include <QStringList>
#include <cstdint>

#include "forms/SkinnedFrame.h"

class CTaskList;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;

class TfrmOptions : public SkinnedFrame {
  Q_OBJECT
 public:
  explicit TfrmOptions(QWidget* parent = nullptr);

  // The letters offered for the hot key, in the list's order (no D, E, L, R, U or V).
  static const QStringList& ShortcutLetters();
  // Idle seconds from the field's text: 5 for an empty or unreadable text, and always
  // within 5..9999.
  static int32_t IdleSecondsFromText(const QString& text);

  // Fills the controls from the settings. A hot-key letter that the list does not offer
  // leaves the list's selection as it is.
  void ShowSettings(const CTaskList& list);
  // The chosen hot-key letter, 0 when none.
  char ShortcutLetter() const;
  // Idle seconds, order, start-up display and starting with the desktop into the list's
  // settings; true when that changed one of them.
  bool CopySettingsTo(CTaskList& list) const;

  // The notice of a hot key that could not be taken, and its removal.
  void ShowHotKeyNotice(char letter);
  void ClearHotKeyNotice();
  bool HotKeyNoticeShown() const;
  // How the hot key works in this session, on the notice's line above the shortcut, with
  // the whole story as its tooltip; hidden while the notice is up. An empty line: nothing
  // to tell (the key works everywhere).
  void ShowHotKeyReach(const QString& line, const QString& tip);

  // The address the link opens: the home page set when the program was built, else the
  // user's guide shipped with the program (manual.html); empty when there is neither, and
  // the link is hidden.
  static QString HomePage();
  // The same for a home page (may be empty) and the program's folder: the guide where
  // FindProgramPart (ProgramParts.h) finds it, beside the executable (a build tree) or in
  // share/doc/horalog of the prefix the program is installed in, as a file URL.
  static QString DocumentationAddress(const QString& homePage, const QString& programFolder);

  // The data folder in use, below the link: the folder (the home folder as "~", the middle
  // left out when it is too long), and on a second line that the data was moved there from
  // the program folder, or that the folder cannot be written and nothing is saved. Both
  // lines show the whole paths as their tooltip. An empty folder: none, nothing is saved.
  void ShowDataFolder(const QString& folder, const QString& movedFrom, bool cannotSave);

  // Where the idle time comes from, below the row of "Show at startup", before OK: "Idle: " and
  // the source's name (IUserActivity::Name), the middle left out when it is too long, and
  // the whole name as the tooltip. "none" (or an empty name) says that measurements do not
  // pause by themselves.
  void ShowIdleSource(const QString& name);

  QLabel* lblInfo = nullptr;
  QLabel* lblHotKeyNotice = nullptr;
  QLabel* lblHotKeyReach = nullptr;  // hidden when there is nothing to tell
  QLabel* Label3 = nullptr;
  QComboBox* cbShortcut = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* Label4 = nullptr;
  QLineEdit* edtIdle = nullptr;
  QLabel* Label5 = nullptr;
  QComboBox* cbSortBy = nullptr;
  QCheckBox* cbShowAtStartup = nullptr;
  QLabel* Label1 = nullptr;
  QCheckBox* cbStartWithDesktop = nullptr;  // the autostart entry (StartWithDesktop)
  QLabel* lblStartWithDesktop = nullptr;
  QToolButton* btnExecute = nullptr;
  QLabel* lblDataFolder = nullptr;
  QLabel* lblDataOrigin = nullptr;  // hidden when there is nothing to add
  QLabel* lblIdleSource = nullptr;

 signals:
  // OK: the main window applies the values. The window then hides, unless the hot key
  // could not be taken while applying: it stays open with the notice.
  void applyRequested();

 protected:
  // The link: underlined under the pointer, opened by a click, or by Space or Enter while
  // it has the keyboard.
  bool eventFilter(QObject* watched, QEvent* event) override;
  // OK.
  QAbstractButton* DefaultButton() const override;

 private:
  void btnExecuteClick();
  void Label6Click();
  void Label6MouseEnter();
  void Label6MouseLeave();

  bool NoticeRaised = false;
  bool Label6Pressed = false;
};
