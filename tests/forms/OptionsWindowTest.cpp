// The options window on its own: the hot-key letters, the idle field and its reading,
// filling from the settings, the link, the notice of a hot key that was refused and the
// data folder in use.
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <vector>

#include "FakeClock.h"
#include "forms/FormOptions.h"
#include "model/TaskList.h"

// Receives the addresses that the program asks the desktop to open.
// Whether a line shows the expected text; a "…" in the expected text stands for a middle
// left out, of which only the beginning and the end are known.
bool ShownAs(const QString& shown, const QString& expected) {
  const qsizetype gap = expected.indexOf(QChar(0x2026));
  if (gap < 0) return shown == expected;
  return shown.startsWith(expected.left(gap)) && shown.contains(QChar(0x2026)) &&
         shown.endsWith(expected.mid(gap + 1));
}

namespace {

// The options window's controls and captions that stand at fixed places, which the lines
// that come and go (the data folder's, the idle source's) must leave free.
std::vector<const QWidget*> FixedControls(const TfrmOptions& options) {
  return {options.lblInfo,
          options.lblHotKeyNotice,
          options.Label3,
          options.cbShortcut,
          options.Label6,
          options.Label4,
          options.edtIdle,
          options.Label5,
          options.cbSortBy,
          options.cbShowAtStartup,
          options.Label1,
          options.btnExecute,
          options.cbStartWithDesktop,
          options.lblStartWithDesktop};
}

}  // namespace

class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> Opened;
 public slots:
  void Open(const QUrl& url) { Opened.append(url); }
};

class OptionsWindowTest : public QObject {
  Q_OBJECT

  FakeClockSource Source{At(2026, 3, 10, 9, 0, 0)};
  CClock Clock{Source};

 private slots:
  void shortcutListOffersTwentyLettersInOrder() {
    TfrmOptions options;
    QStringList items;
    for (int i = 0; i < options.cbShortcut->count(); ++i) items << options.cbShortcut->itemText(i);
    QCOMPARE(items, QStringList({"A", "B", "C", "F", "G", "H", "I", "J", "K", "M",
                                 "N", "O", "P", "Q", "S", "T", "W", "X", "Y", "Z"}));
    QCOMPARE(options.cbShortcut->currentText(), QStringLiteral("T"));
    QVERIFY(!options.cbShortcut->isEditable());
  }

  void idleFieldTakesDigitsOnly() {
    TfrmOptions options;
    options.ShowWindow();
    options.edtIdle->setFocus();
    options.edtIdle->setText(QStringLiteral("60"));
    options.edtIdle->end(false);
    QTest::keyClicks(options.edtIdle, "a -x+");
    QCOMPARE(options.edtIdle->text(), QStringLiteral("60"));
    QTest::keyClick(options.edtIdle, Qt::Key_Backspace);
    QCOMPARE(options.edtIdle->text(), QStringLiteral("6"));
    QTest::keyClicks(options.edtIdle, "12345");
    QCOMPARE(options.edtIdle->text(), QStringLiteral("6123"));
    QTest::keyClick(options.edtIdle, Qt::Key_Return);
    QCOMPARE(options.edtIdle->text(), QStringLiteral("6123"));
    // Pasted text meets the same rule.
    options.edtIdle->clear();
    options.edtIdle->insert(QStringLiteral("-5"));
    QVERIFY(!options.edtIdle->text().contains(QLatin1Char('-')));
  }

  void idleTextReadsWithinFiveTo9999_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("seconds");
    QTest::newRow("zero") << "0" << 5;
    QTest::newRow("three") << "3" << 5;
    QTest::newRow("empty") << "" << 5;
    QTest::newRow("five") << "5" << 5;
    QTest::newRow("sixty") << "60" << 60;
    QTest::newRow("largest") << "9999" << 9999;
    QTest::newRow("negative") << "-7" << 5;
    QTest::newRow("too large") << "123456" << 9999;
    QTest::newRow("not a number") << "12a" << 5;
  }
  void idleTextReadsWithinFiveTo9999() {
    QFETCH(QString, text);
    QFETCH(int, seconds);
    QCOMPARE(TfrmOptions::IdleSecondsFromText(text), seconds);
  }

  void settingsFillTheControlsAndComeBack() {
    CTaskList list(Clock);
    list.HotKey = 'K';
    list.MaxIdleSeconds = 120;
    list.SortBy = 2;
    list.ShowAtStartup = false;
    list.StartWithDesktop = false;
    TfrmOptions options;
    options.ShowSettings(list);
    QCOMPARE(options.cbShortcut->currentText(), QStringLiteral("K"));
    QCOMPARE(options.ShortcutLetter(), 'K');
    QCOMPARE(options.edtIdle->text(), QStringLiteral("120"));
    QCOMPARE(options.cbSortBy->currentText(), QStringLiteral("Category"));
    QVERIFY(!options.cbShowAtStartup->isChecked());
    QVERIFY(!options.cbStartWithDesktop->isChecked());

    options.edtIdle->setText(QStringLiteral("3"));
    options.cbSortBy->setCurrentIndex(1);
    options.cbShowAtStartup->setChecked(true);
    options.cbStartWithDesktop->setChecked(true);
    options.CopySettingsTo(list);
    QCOMPARE(list.MaxIdleSeconds, 5);
    QCOMPARE(int(list.SortBy), 1);
    QVERIFY(list.ShowAtStartup);
    QVERIFY(list.StartWithDesktop);
    QCOMPARE(list.HotKey, 'K');  // the hot key is the main window's to change
  }

  // A letter the list does not offer (possible from the data file) leaves the selection.
  void unofferedHotKeyLeavesTheSelection() {
    CTaskList list(Clock);
    TfrmOptions options;
    list.HotKey = 'D';
    options.ShowSettings(list);
    QCOMPARE(options.cbShortcut->currentText(), QStringLiteral("T"));
    options.cbShortcut->setCurrentText(QStringLiteral("M"));
    options.ShowSettings(list);
    QCOMPARE(options.cbShortcut->currentText(), QStringLiteral("M"));
    list.HotKey = 't';  // letter case counts
    options.ShowSettings(list);
    QCOMPARE(options.cbShortcut->currentText(), QStringLiteral("M"));
  }

  // The link leads to a home page set at build time, else to the user's guide shipped with the
  // program, else nowhere and is not shown.
  void linkLeadsToTheDocumentation() {
    QTemporaryDir root;
    const QString bin = root.filePath(QStringLiteral("prefix/bin"));
    const QString installedDoc = root.filePath(QStringLiteral("prefix/share/doc/horalog"));
    QVERIFY(QDir().mkpath(bin) && QDir().mkpath(installedDoc));
    QCOMPARE(TfrmOptions::DocumentationAddress(QString(), bin), QString());

    QFile installed(installedDoc + QStringLiteral("/manual.html"));
    QVERIFY(installed.open(QIODevice::WriteOnly));
    installed.close();
    QCOMPARE(TfrmOptions::DocumentationAddress(QString(), bin),
             QUrl::fromLocalFile(installed.fileName()).toString());

    QFile beside(bin + QStringLiteral("/manual.html"));  // a build tree
    QVERIFY(beside.open(QIODevice::WriteOnly));
    beside.close();
    QCOMPARE(TfrmOptions::DocumentationAddress(QString(), bin),
             QUrl::fromLocalFile(beside.fileName()).toString());

    QCOMPARE(TfrmOptions::DocumentationAddress(QStringLiteral("https://example.com/horalog"), bin),
             QStringLiteral("https://example.com/horalog"));

    // This build's: the guide beside the test, shown as "Documentation".
    TfrmOptions options;
    QVERIFY(QFileInfo(QUrl(options.HomePage()).toLocalFile()).isFile() ||
            !QUrl(options.HomePage()).isLocalFile());
    QVERIFY(options.Label6->isVisibleTo(&options));
    if (QUrl(options.HomePage()).isLocalFile())
      QCOMPARE(options.Label6->text(), QStringLiteral("Documentation"));
  }

  void linkUnderlinesUnderThePointerAndOpensFromPointerOrKeys() {
    TfrmOptions options;
    options.ShowWindow();
    QVERIFY(!options.HomePage().isEmpty());
    QVERIFY(QUrl(options.HomePage()).isValid());
    QVERIFY(options.Label6->fontMetrics().horizontalAdvance(options.Label6->text()) <=
            options.Label6->width());

    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(options.Label6, &enter);
    QVERIFY(options.Label6->font().underline());
    QVERIFY(options.Label6->font().bold());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(options.Label6, &leave);
    QVERIFY(!options.Label6->font().underline());
    QVERIFY(options.Label6->font().bold());

    UrlCatcher catcher;
    const QString scheme = QUrl(options.HomePage()).scheme();
    QDesktopServices::setUrlHandler(scheme, &catcher, "Open");
    QTest::mouseClick(options.Label6, Qt::RightButton);
    QTest::mouseRelease(options.Label6, Qt::LeftButton);  // pressed elsewhere
    QCOMPARE(catcher.Opened.size(), 0);
    QTest::mouseClick(options.Label6, Qt::LeftButton);
    QCOMPARE(catcher.Opened, QList<QUrl>({QUrl(options.HomePage())}));
    // From the keyboard: Enter or Space on the link opens it, and only that (no OK).
    QSignalSpy applied(&options, &TfrmOptions::applyRequested);
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) QTest::keyClick(options.Label6, key);
    QDesktopServices::unsetUrlHandler(scheme);
    QCOMPARE(catcher.Opened.size(), 3);
    QCOMPARE(applied.count(), 0);
    QVERIFY(options.isVisible());
  }

  // Each caption ends before the control beside it, and the version fits its label.
  void captionsFitBesideTheirControls() {
    TfrmOptions options;
    options.lblInfo->setText(QStringLiteral("Horalog ver.10.20.300"));
    const struct {
      QLabel* caption;
      QWidget* control;
    } pairs[] = {{options.Label3, options.cbShortcut},
                 {options.Label4, options.edtIdle},
                 {options.Label5, options.cbSortBy}};
    for (const auto& pair : pairs) {
      const int textEnd =
          pair.caption->x() + pair.caption->fontMetrics().horizontalAdvance(pair.caption->text());
      QVERIFY2(textEnd < pair.control->x(), qPrintable(pair.caption->text()));
    }
    QVERIFY(options.lblInfo->fontMetrics().horizontalAdvance(options.lblInfo->text()) <=
            options.lblInfo->width());
    QVERIFY(options.Label1->x() > options.cbShowAtStartup->geometry().right());
    // The two check boxes of one row: the first caption ends before the second box.
    QVERIFY(options.Label1->x() +
                options.Label1->fontMetrics().horizontalAdvance(options.Label1->text()) <
            options.cbStartWithDesktop->x());
    QVERIFY(options.lblStartWithDesktop->x() > options.cbStartWithDesktop->geometry().right());
  }

  // The data folder's line: the home folder as "~" (only a whole folder name), a long folder
  // with its middle left out; the second line only when there is something to add. The
  // tooltip holds the whole paths.
  void dataFolderLineTellsWhereAndWhence_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("movedFrom");
    QTest::addColumn<bool>("cannotSave");
    QTest::addColumn<QString>("line");    // with "…" where the middle is left out
    QTest::addColumn<QString>("origin");  // empty: the second line is hidden
    const QString home = QDir::homePath();
    const QString longFolder = "/srv/" + QString(80, QLatin1Char('x')) + "/Horalog";
    QTest::newRow("program folder") << "/opt/horalog"
                                    << "" << false << "Data: /opt/horalog"
                                    << "";
    QTest::newRow("moved to the home folder")
        << home + "/.local/share/Horalog"
        << "/opt/horalog" << false << "Data: ~/.local/share/Horalog"
        << "moved from the program folder";
    QTest::newRow("a folder beside the home folder") << home + "2/Horalog"
                                                     << "" << false << "Data: " + home + "2/Horalog"
                                                     << "";
    QTest::newRow("program folder that cannot be written") << "/opt/horalog"
                                                           << "" << true << "Data: /opt/horalog"
                                                           << "cannot be written: not saved";
    QTest::newRow("long folder") << longFolder << "" << false << "Data: /srv/x…x/Horalog"
                                 << "";
    QTest::newRow("no folder") << ""
                               << "" << false << "Data: no folder"
                               << "";
  }
  void dataFolderLineTellsWhereAndWhence() {
    QFETCH(QString, folder);
    QFETCH(QString, movedFrom);
    QFETCH(bool, cannotSave);
    QFETCH(QString, line);
    QFETCH(QString, origin);
    TfrmOptions options;
    options.ShowDataFolder("/an/earlier/folder", "/an/earlier/program", false);  // replaced
    options.ShowDataFolder(folder, movedFrom, cannotSave);
    options.ShowWindow();

    const QString shown = options.lblDataFolder->text();
    QVERIFY2(ShownAs(shown, line), qPrintable(shown));
    QVERIFY(options.lblDataFolder->fontMetrics().horizontalAdvance(shown) <=
            options.lblDataFolder->width());
    QCOMPARE(options.lblDataOrigin->isVisible(), !origin.isEmpty());
    if (!origin.isEmpty()) QCOMPARE(options.lblDataOrigin->text(), origin);
    const QString tip = options.lblDataFolder->toolTip();
    QVERIFY2(tip.contains(folder) && tip.contains(movedFrom) && !tip.contains("earlier"),
             qPrintable(tip));
  }

  // The data folder's lines stay inside the window, clear of every other control.
  void dataFolderLinesLeaveTheLayoutAlone() {
    TfrmOptions options;
    options.ShowHotKeyNotice('M');
    options.ShowDataFolder("/opt/horalog", "/opt/horalog", false);
    options.ShowWindow();
    const std::vector<const QWidget*> others = FixedControls(options);
    for (const QLabel* line : {options.lblDataFolder, options.lblDataOrigin}) {
      QVERIFY(line->isVisible());
      QVERIFY(options.rect().contains(line->geometry()));
      for (const QWidget* other : others)
        QVERIFY2(!line->geometry().intersects(other->geometry()),
                 qPrintable(other->objectName() + line->text()));
    }
  }

  void idleLineNamesTheSource_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("line");  // with "…" where the middle is left out
    const QString none =
        QStringLiteral("Idle: none \u2014 measurements do not pause by themselves");
    QTest::newRow("GNOME") << "GNOME (Mutter idle monitor)"
                           << "Idle: GNOME (Mutter idle monitor)";
    QTest::newRow("X server") << "X11 screen saver extension"
                              << "Idle: X11 screen saver extension";
    QTest::newRow("none") << "none" << none;
    QTest::newRow("empty name") << "" << none;
    QTest::newRow("long name") << "A compositor " + QString(60, QLatin1Char('y')) +
                                      " (idle notification)"
                               << "Idle: A compositor y…y (idle notification)";
  }
  void idleLineNamesTheSource() {
    QFETCH(QString, name);
    QFETCH(QString, line);
    TfrmOptions options;
    options.ShowIdleSource("An earlier source");  // replaced
    options.ShowIdleSource(name);
    options.ShowWindow();

    const QString shown = options.lblIdleSource->text();
    QVERIFY2(ShownAs(shown, line), qPrintable(shown));
    QVERIFY(options.lblIdleSource->isVisible());
    QVERIFY(options.lblIdleSource->fontMetrics().horizontalAdvance(shown) <=
            options.lblIdleSource->width());
    const QString tip = options.lblIdleSource->toolTip();
    QVERIFY2(!tip.contains("earlier") &&
                 (shown.contains("none") ? tip.contains("do not pause") : tip.contains(name)),
             qPrintable(tip));
  }

  // The idle line, with its longest text, stays inside the window, clear of every other
  // control and of the data folder's lines.
  void idleLineLeavesTheLayoutAlone() {
    TfrmOptions options;
    options.ShowHotKeyNotice('M');
    options.ShowDataFolder("/opt/horalog", "/opt/horalog", false);
    options.ShowIdleSource("none");
    options.ShowWindow();
    std::vector<const QWidget*> others = FixedControls(options);
    others.push_back(options.lblDataFolder);
    others.push_back(options.lblDataOrigin);
    const QLabel* line = options.lblIdleSource;
    QVERIFY(options.rect().contains(line->geometry()));
    QVERIFY(line->fontMetrics().horizontalAdvance(line->text()) <= line->width());
    QVERIFY2(!line->text().contains(QChar(0x2026)), qPrintable(line->text()));  // shown whole
    for (const QWidget* other : others)
      QVERIFY2(!line->geometry().intersects(other->geometry()), qPrintable(other->objectName()));
  }

  void okHidesUnlessTheHotKeyWasRefusedJustNow() {
    TfrmOptions options;
    bool refuse = true;
    connect(&options, &TfrmOptions::applyRequested, this, [&] {
      if (refuse) options.ShowHotKeyNotice('M');
    });
    options.ShowWindow();
    QTest::mouseClick(options.btnExecute, Qt::LeftButton);
    QVERIFY(options.isVisible());
    QVERIFY(options.HotKeyNoticeShown());
    QVERIFY(options.lblHotKeyNotice->text().contains(QStringLiteral("WIN + M")));
    QVERIFY(options.rect().contains(options.lblHotKeyNotice->geometry()));
    QVERIFY(options.lblHotKeyNotice->fontMetrics().horizontalAdvance(
                options.lblHotKeyNotice->text()) <= options.lblHotKeyNotice->width());

    // OK again, nothing refused this time: the window goes, the notice stays until the
    // main window clears it.
    refuse = false;
    QTest::mouseClick(options.btnExecute, Qt::LeftButton);
    QVERIFY(!options.isVisible());
    QVERIFY(options.HotKeyNoticeShown());
    options.ClearHotKeyNotice();
    QVERIFY(!options.HotKeyNoticeShown());
  }
};

QTEST_MAIN(OptionsWindowTest)
#include "OptionsWindowTest.moc"
