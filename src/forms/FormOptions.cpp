/*
 * Builds the options window's controls at fixed places, fills them from the task list's settings
 * and reads them back, with the idle seconds clamped. It also shows status lines for the data
 * folder, the idle source and the hot key, and turns one label into a link that opens with the
 * mouse or the keyboard. The hot-key notice and the hot-key reach line share one spot, and the
 * reach line shows only while the notice is hidden. ShowHotKeyNotice sets NoticeRaised while
 * applyRequested is being handled, and btnExecuteClick reads it afterwards to decide whether the
 * window hides.
 */
#include "forms/FormOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QUrl>
#include <algorithm>

#include "forms/FormControls.h"
#include "forms/KeyboardFocus.h"
#include "forms/SkinButton.h"
#include "forms/WindowFonts.h"
#include "model/TaskList.h"
#include "platform/ProgramParts.h"

namespace {

// The address as the link shows it: a web page without the scheme and a trailing slash,
// the user's guide as what it is.
QString LinkText(const QString& address) {
  const QUrl url(address);
  if (url.isLocalFile()) return TfrmOptions::tr("Documentation");
  // With the scheme removed, an address with a host keeps the two slashes before it, and the loop
  // below strips them; if nothing is left, as for an address that is only a scheme, the full
  // address is shown.
  QString shown = url.toDisplayString(QUrl::RemoveScheme | QUrl::StripTrailingSlash);
  while (shown.startsWith(QLatin1Char('/'))) shown.remove(0, 1);
  return shown.isEmpty() ? address : shown;
}

// A folder as the options window shows it: native separators, the home folder as "~" (not
// on Windows, where the user does not know the sign).
QString ShortFolder(const QString& folder) {
  QString shown = QDir::toNativeSeparators(folder);
#ifndef Q_OS_WIN
  const QString home = QDir::homePath();
  // A home of "/" is skipped, or the root folder itself would show as "~". Testing for the home
  // plus a separator keeps a sibling folder whose name only begins with the home's name, such as
  // "/home/ab" beside "/home/a", unchanged.
  if (home != QStringLiteral("/") && (shown == home || shown.startsWith(home + QLatin1Char('/'))))
    shown.replace(0, home.size(), QStringLiteral("~"));
#endif
  return shown;
}

// The text in the label, its middle left out when it is wider.
void SetElidedText(QLabel* label, const QString& text) {
  // Elides to the width the label has now, so its geometry must be set first; the text is not
  // elided again if the label is later resized.
  label->setText(label->fontMetrics().elidedText(text, Qt::ElideMiddle, label->width()));
}

}  // namespace

TfrmOptions::TfrmOptions(QWidget* parent)
    : SkinnedFrame(Dialog(TfrmOptions::tr("Options"), true), parent) {
  using namespace FormControls;
  setWindowTitle(tr("Options"));
  const QFont bold = TahomaFont(11, true);
  setFont(bold);

  lblInfo =
      NewCaption(this, tr("Horalog ver.%1").arg(QString()), {360, 46}, TahomaFont(14, false), Text);
  lblInfo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblInfo->setGeometry(360, 46, 170, 21);

  // The notice and the reach line below take the same rectangle, and the code keeps at most one of
  // them visible.
  lblHotKeyNotice = NewCaption(this, QString(), {16, 48}, bold, Warning);
  lblHotKeyNotice->setGeometry(16, 48, 340, 16);
  lblHotKeyNotice->hide();
  lblHotKeyReach = NewCaption(this, QString(), {16, 48}, TahomaFont(11, false), Text);
  lblHotKeyReach->setGeometry(16, 48, 340, 16);
  lblHotKeyReach->hide();

  Label3 = NewCaption(this, tr("Start/stop measurement shortcut:   WIN +"), {16, 73}, bold, Text);
  cbShortcut = NewDropDownList(this, ShortcutLetters(), QRect(265, 70, 42, 21), Text);
  // The default letter stays only until ShowSettings picks the list's letter, if the list offers
  // it.
  cbShortcut->setCurrentText(QStringLiteral("T"));
  NameByCaption(cbShortcut, Label3);

  Label6 = NewCaption(this, LinkText(HomePage()), {344, 73}, bold, Link);
  Label6->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label6->setGeometry(344, 73, 186, 13);
  Label6->setCursor(Qt::PointingHandCursor);
  Label6->setToolTip(HomePage());
  // Tab focus plus the event filter let the keyboard reach and open the link, which a plain label
  // cannot do.
  Label6->setFocusPolicy(Qt::TabFocus);
  Label6->installEventFilter(this);
  Label6->setVisible(!HomePage().isEmpty());  // no link rather than one that leads nowhere
  MarkAsLink(Label6);

  Label4 = NewCaption(this, tr("Pause measurement after idle seconds:"), {16, 100}, bold, Text);
  edtIdle = new QLineEdit(QStringLiteral("60"), this);
  edtIdle->setGeometry(265, 97, 42, 21);
  // With the validator, this limits the field to four digits; an empty field is accepted while
  // typing, and IdleSecondsFromText turns it into the fewest seconds.
  edtIdle->setMaxLength(4);
  // Digits only, typed or pasted; Backspace and Enter are keys, not text, and pass.
  edtIdle->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), edtIdle));
  UseBlackField(edtIdle, Text);
  NameByCaption(edtIdle, Label4);

  Label5 = NewCaption(this, tr("Sort by"), {16, 127}, bold, Text);
  cbSortBy = NewDropDownList(this, {tr("Priority"), tr("Name"), tr("Category")},
                             QRect(227, 124, 80, 21), Text);
  NameByCaption(cbSortBy, Label5);

  cbShowAtStartup = new QCheckBox(this);
  cbShowAtStartup->setGeometry(16, 155, 13, 13);
  cbShowAtStartup->setChecked(true);
  UseBlackField(cbShowAtStartup, Text);
  Label1 = NewCaption(this, tr("Show at startup"), {35, 154}, bold, Text);
  NameByCaption(cbShowAtStartup, Label1);
  // In the same row: whether the desktop starts the program when the user logs in.
  cbStartWithDesktop = new QCheckBox(this);
  cbStartWithDesktop->setGeometry(170, 155, 13, 13);
  cbStartWithDesktop->setChecked(true);
  UseBlackField(cbStartWithDesktop, Text);
  lblStartWithDesktop = NewCaption(this, tr("Start with the desktop"), {189, 154}, bold, Text);
  NameByCaption(cbStartWithDesktop, lblStartWithDesktop);

  btnExecute = NewFlatButton(this, QStringLiteral("OK"), QRect(440, 162, 85, 22));

  // Under the version and the link, on the lines of the idle field's and the order's
  // captions.
  const QFont plain = TahomaFont(11, false);
  lblDataFolder = NewCaption(this, QString(), {320, 100}, plain, Text);
  // The height is taken from the caption on the same row so that both texts centre on one line.
  lblDataFolder->setGeometry(320, 100, 210, Label4->height());
  lblDataFolder->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblDataOrigin = NewCaption(this, QString(), {320, 127}, plain, Link);
  lblDataOrigin->setGeometry(320, 127, 210, Label5->height());
  lblDataOrigin->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Stays hidden until ShowDataFolder has something to add.
  lblDataOrigin->hide();
  // Below the row of "Show at startup", ending before OK.
  lblIdleSource = NewCaption(this, QString(), {140, 173}, plain, Text);
  lblIdleSource->setGeometry(140, 173, 290, Label1->height());
  lblIdleSource->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  KeyboardFocus::Chain({imgClose, cbShortcut, Label6, edtIdle, cbSortBy, cbShowAtStartup,
                        cbStartWithDesktop, btnExecute});

  connect(btnExecute, &QToolButton::clicked, this, &TfrmOptions::btnExecuteClick);
}

const QStringList& TfrmOptions::ShortcutLetters() {
  static const QStringList letters = [] {
    QStringList list;
    for (const char letter : QByteArrayLiteral("ABCFGHIJKMNOPQSTWXYZ")) list.append(QChar(letter));
    return list;
  }();
  return letters;
}

int32_t TfrmOptions::IdleSecondsFromText(const QString& text) {
  bool read = false;
  // Surrounding spaces are trimmed first, so " 120 " reads as 120; "" or "abc" fails to read and
  // falls back to the fewest seconds.
  const qlonglong seconds = text.trimmed().toLongLong(&read);
  if (!read) return CTaskList::FewestIdleSeconds;
  return CTaskList::ClampIdleSeconds(seconds);
}

QString TfrmOptions::HomePage() {
  // Worked out once per process and kept, so a guide that appears later is not found.
  static const QString address = DocumentationAddress(QStringLiteral(HORALOG_HOME_PAGE),
                                                      QCoreApplication::applicationDirPath());
  return address;
}

QString TfrmOptions::DocumentationAddress(const QString& homePage, const QString& programFolder) {
  if (!homePage.isEmpty()) return homePage;
  const QString manual = FindProgramPart(programFolder, EProgramPart::Manual);
  return manual.isEmpty() ? QString() : QUrl::fromLocalFile(manual).toString();
}

void TfrmOptions::ShowSettings(const CTaskList& list) {
  // The letter must match an offered item exactly and case-sensitively, so lowercase "t" finds
  // nothing and the previous choice stays.
  const int letter =
      cbShortcut->findText(QString(QChar(list.HotKey)), Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (letter >= 0) cbShortcut->setCurrentIndex(letter);
  edtIdle->setText(QString::number(list.MaxIdleSeconds));
  // A stored order beyond the list is shown as the last entry: with three entries, 5 becomes index
  // 2.
  cbSortBy->setCurrentIndex(std::min<int>(list.SortBy, cbSortBy->count() - 1));
  cbShowAtStartup->setChecked(list.ShowAtStartup);
  cbStartWithDesktop->setChecked(list.StartWithDesktop);
}

char TfrmOptions::ShortcutLetter() const {
  const QString text = cbShortcut->currentText();
  // Takes the first character as Latin-1, so the result is one of the offered letters, or 0 for an
  // empty text.
  return text.isEmpty() ? 0 : char(text.at(0).toLatin1());
}

bool TfrmOptions::CopySettingsTo(CTaskList& list) const {
  using FormControls::Assign;
  // The hot-key letter is not copied here; callers read it through ShortcutLetter.
  bool changed = Assign(list.MaxIdleSeconds, IdleSecondsFromText(edtIdle->text()));
  // The bitwise "|=" evaluates every Assign even after an earlier one reported a change, where
  // "||" would skip the rest. An empty order list gives index -1, which becomes 0.
  changed |= Assign(list.SortBy, std::max(0, cbSortBy->currentIndex()));
  changed |= Assign(list.ShowAtStartup, cbShowAtStartup->isChecked());
  changed |= Assign(list.StartWithDesktop, cbStartWithDesktop->isChecked());
  return changed;
}

void TfrmOptions::ShowDataFolder(const QString& folder, const QString& movedFrom, bool cannotSave) {
  QString tip;
  if (folder.isEmpty()) {
    SetElidedText(lblDataFolder, tr("Data: no folder"));
    tip = tr("No folder for the data file: nothing is saved");
  } else {
    SetElidedText(lblDataFolder, tr("Data: %1").arg(ShortFolder(folder)));
    tip = tr("Data file and archive: %1").arg(QDir::toNativeSeparators(folder));
  }
  // A move takes precedence over an unwritable folder, so only one reason shows on the second
  // line. The colour is set each time because the same label serves both cases.
  if (!movedFrom.isEmpty()) {
    SetElidedText(lblDataOrigin, tr("moved from the program folder"));
    FormControls::UseTextColour(lblDataOrigin, FormControls::Link);
    tip += tr("\nMoved there from the program folder %1, where Horalog cannot write")
               .arg(QDir::toNativeSeparators(movedFrom));
  } else if (cannotSave) {
    SetElidedText(lblDataOrigin, tr("cannot be written: not saved"));
    FormControls::UseTextColour(lblDataOrigin, FormControls::Warning);
    tip += tr("\nHoralog cannot write there: nothing measured or changed is saved");
  }
  lblDataOrigin->setVisible(!movedFrom.isEmpty() || cannotSave);
  lblDataFolder->setToolTip(tip);
  // Both lines share one tooltip, so either shows the full native paths.
  lblDataOrigin->setToolTip(tip);
}

void TfrmOptions::ShowIdleSource(const QString& name) {
  if (name.isEmpty() || name == QStringLiteral("none")) {
    SetElidedText(lblIdleSource, tr("Idle: none — measurements do not pause by themselves"));
    lblIdleSource->setToolTip(
        tr("The system does not tell Horalog how long you have been idle, so measurements do not "
           "pause by themselves; they pause only while the screen saver runs or the screen is "
           "locked"));
  } else {
    SetElidedText(lblIdleSource, tr("Idle: %1").arg(name));
    lblIdleSource->setToolTip(tr("Idle time from: %1").arg(name));
  }
}

void TfrmOptions::ShowHotKeyNotice(char letter) {
  lblHotKeyNotice->setText(tr("WIN + %1 could not be taken as shortcut.").arg(QChar(letter)));
  lblHotKeyNotice->show();
  lblHotKeyReach->hide();
  // Read by btnExecuteClick after applyRequested returns, so the window stays open while this
  // notice is up.
  NoticeRaised = true;
}

void TfrmOptions::ClearHotKeyNotice() {
  lblHotKeyNotice->hide();
  // NoticeRaised is not reset here; the reach line comes back only if ShowHotKeyReach left it
  // text.
  lblHotKeyReach->setVisible(!lblHotKeyReach->text().isEmpty());
}

void TfrmOptions::ShowHotKeyReach(const QString& line, const QString& tip) {
  SetElidedText(lblHotKeyReach, line);
  // As rich text of a fixed width, the tip wraps into a few lines instead of one across the
  // screen.
  lblHotKeyReach->setToolTip(
      tip.isEmpty() ? tip
                    : QStringLiteral("<table width=\"400\"><tr><td>%1</td></tr></table>")
                          .arg(tip.toHtmlEscaped()));
  // While the notice is up, the line is stored but stays hidden until ClearHotKeyNotice shows it
  // again.
  lblHotKeyReach->setVisible(!line.isEmpty() && lblHotKeyNotice->isHidden());
}

bool TfrmOptions::HotKeyNoticeShown() const { return !lblHotKeyNotice->isHidden(); }

bool TfrmOptions::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Label6) {
    switch (event->type()) {
      case QEvent::Enter:
        Label6MouseEnter();
        break;
      case QEvent::Leave:
        Label6MouseLeave();
        break;
      case QEvent::MouseButtonPress:
        Label6Pressed = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        break;
      case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Space && key->key() != Qt::Key_Return &&
            key->key() != Qt::Key_Enter)
          break;
        // Holding the key does not open the page again and again, and returning true keeps the key
        // from travelling on to the window's own Enter or Space handling.
        if (!key->isAutoRepeat()) Label6Click();
        return true;
      }
      case QEvent::MouseButtonRelease: {
        // A click: pressed and released with the left button on the link.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A press on the link that is released outside it, after dragging away, does not count as
        // a click.
        const bool click = Label6Pressed && mouse->button() == Qt::LeftButton &&
                           Label6->rect().contains(mouse->position().toPoint());
        Label6Pressed = false;
        if (click) Label6Click();
        break;
      }
      default:
        break;
    }
  }
  // Every event, the link's included, still reaches the base filter.
  return SkinnedFrame::eventFilter(watched, event);
}

QAbstractButton* TfrmOptions::DefaultButton() const { return btnExecute; }

void TfrmOptions::btnExecuteClick() {
  // Reset before the signal so that only a notice raised by this apply keeps the window open.
  NoticeRaised = false;
  emit applyRequested();
  // A hot key refused just now stays in view, so that the user can pick another letter.
  if (!NoticeRaised) CloseWindow();
}

// The link is visible only when this address is not empty.
void TfrmOptions::Label6Click() { QDesktopServices::openUrl(QUrl(HomePage())); }

void TfrmOptions::Label6MouseEnter() {
  // Copies the label's font and toggles only the underline, so its size and weight stay.
  QFont font = Label6->font();
  font.setUnderline(true);
  Label6->setFont(font);
}

void TfrmOptions::Label6MouseLeave() {
  QFont font = Label6->font();
  font.setUnderline(false);
  Label6->setFont(font);
}
