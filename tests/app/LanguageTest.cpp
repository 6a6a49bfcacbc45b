// The program in the desktop's language. Run twice by CTest: with LANG=de_DE.UTF-8 the
// German translation is installed as the program installs it at start, and the task
// editor, the options window and the tray menu speak German; with LANG=C they keep their
// English texts. In both, every caption leaves room for the control beside it and no
// line of fixed width is cut.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>
#include <filesystem>
#include <fstream>

#include "FakeClock.h"
#include "FakePlatform.h"
#include "TempFolder.h"
#include "TrayProgramProbe.h"
#include "app/TrayProgram.h"
#include "forms/FormHistory.h"
#include "forms/FormNewTask.h"
#include "forms/FormOptions.h"
#include "forms/FormReminders.h"
#include "l10n/StorageText.h"
#include "l10n/Translations.h"
#include "model/TaskList.h"
#include "storage/XmlTaskStore.h"

#include <pugixml.hpp>

namespace {

bool Installed = false;  // whether main found the program's translation for the locale

bool German() { return QLocale::system().language() == QLocale::German; }

// The text as the desktop's language has it.
QString Expected(const char* english, const char* german) {
  return QString::fromUtf8(German() ? german : english);
}

// Where a label's text ends on its window, with its alignment.
int TextRight(const QLabel* label) {
  const int advance = label->fontMetrics().horizontalAdvance(label->text());
  return label->alignment() & Qt::AlignRight ? label->geometry().right() : label->x() + advance;
}
int TextLeft(const QLabel* label) {
  const int advance = label->fontMetrics().horizontalAdvance(label->text());
  return label->alignment() & Qt::AlignRight ? label->geometry().right() + 1 - advance : label->x();
}

// A label whose text has to fit its width whole: not cut short with "…", not wider.
void CheckWhole(const QLabel* label, const QString& meant) {
  QVERIFY2(!label->text().contains(QChar(0x2026)),
           qPrintable(meant + " shown as " + label->text()));
  QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
           qPrintable(meant));
}

const char* const DataFile = R"(<?xml version="1.0" encoding="UTF-8"?>
<Horalog MaxIdleSeconds="5" HotKey="84" ShowAtStartup="false" SortBy="Priority">
  <TaskList>
    <Task Name="Report" Description="" Category="Work" Priority="128" WorkTime="3600" Created="2025-01-02 09:00:00" Active="True"/>
  </TaskList>
  <EfficiencyList/>
</Horalog>
)";

}  // namespace

class LanguageTest : public QObject {
  Q_OBJECT

 private slots:
  // The program's own, and Qt's for its standard buttons (qt6-translations-l10n, which
  // scripts/setup installs).
  void theTranslationFollowsTheLocale() {
    QCOMPARE(Installed, German());
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"),
             Expected("Cancel", "Abbrechen"));
  }

  void taskEditorSpeaksTheDesktopsLanguage() {
    TfrmNewTask editor;
    QCOMPARE(editor.lblDescription->text(), Expected("New task", "Neue Aufgabe"));
    QCOMPARE(editor.lblCategory->text(), Expected("Category", "Kategorie"));
    QCOMPARE(editor.Label1->text(), Expected("Description", "Beschreibung"));
    QCOMPARE(editor.btnExecute->text(), Expected("Add", "Hinzufügen"));
    QCOMPARE(editor.cbPriority->itemText(0), Expected("Very high", "Sehr hoch"));
    editor.SetEditMode();
    QCOMPARE(editor.btnExecute->text(), Expected("Change", "Ändern"));
    // No category shows in the language and goes back to the model as none.
    FakeClockSource source(At(2026, 3, 10, 9, 0, 0));
    CClock clock(source);
    CTaskList list(clock);
    editor.ResetFields(list);
    QCOMPARE(editor.cbCategory->currentText(), Expected("(unassigned)", "(ohne Kategorie)"));
    QCOMPARE(editor.CategoryText(), CTaskList::GetUnassignedName());
    editor.cbCategory->setCurrentText(Expected("(UNASSIGNED)", "(Ohne kategorie)"));
    QCOMPARE(editor.CategoryText(), CTaskList::GetUnassignedName());
    editor.cbCategory->setCurrentText(QStringLiteral("Garden"));
    QCOMPARE(editor.CategoryText(), std::string("Garden"));
  }

  void optionsWindowSpeaksTheDesktopsLanguage() {
    TfrmOptions options;
    QCOMPARE(options.lblDescription->text(), Expected("Options", "Optionen"));
    QCOMPARE(options.Label5->text(), Expected("Sort by", "Sortieren nach"));
    QCOMPARE(options.Label1->text(), Expected("Show at startup", "Beim Start anzeigen"));
    QCOMPARE(options.cbSortBy->itemText(2), Expected("Category", "Kategorie"));
    options.ShowHotKeyNotice('K');
    QCOMPARE(options.lblHotKeyNotice->text(),
             Expected("WIN + K could not be taken as shortcut.",
                      "WIN + K ließ sich nicht als Tastenkürzel belegen."));
  }

  void trayMenuAndBalloonSpeakTheDesktopsLanguage() {
    TempFolder folder;
    std::ofstream(folder.Path / "Horalog.xml", std::ios::binary) << DataFile;
    CProgramServices services;
    auto clock = std::make_unique<FakeClockSource>(At(2026, 3, 10, 9, 0, 0));
    FakeClockSource& source = *clock;
    services.ClockSource = std::move(clock);
    services.Activity = std::make_unique<FakeUserActivity>();
    services.HotKey = std::make_unique<FakeHotKey>();
    services.SuspendNotice = std::make_unique<FakeSuspendNotice>();
    services.DataFolder.Folder = QString::fromStdString(folder.Path.string());
    services.TrayAvailable = [] { return true; };
    CTrayProgram program(std::move(services));
    const CTrayProgramProbe inside{program};
    inside.FormCreate();
    inside.tmrUpdateState().stop();

    emit inside.pmMain().aboutToShow();
    QCOMPARE(inside.Menu().miTitle->text(),
             Expected("\u2068Report\u2069 — 0:00:00 today", "\u2068Report\u2069 — heute 0:00:00"));
    QCOMPARE(inside.Menu().miStartStop->text(), Expected("&Start", "&Starten"));
    QCOMPARE(inside.Menu().pmStartedEarlier->title(),
             Expected("Started &earlier", "&Früher begonnen"));
    QCOMPARE(inside.Menu().pmStartedEarlier->actions().first()->text(),
             Expected("5 minutes ago", "vor 5 Minuten"));
    QCOMPARE(inside.Menu().miExit->text(), Expected("E&xit", "&Beenden"));
    QCOMPARE(inside.tiMain().toolTip(), Expected("Horalog [stopped]", "Horalog [gestoppt]"));
    for (int second = 0; second < 10;
         ++second) {  // balloons wait until the tray has placed the icon
      source.Advance(1000);
      inside.tmrUpdateStateTimer();
    }
    inside.Menu().miStartStop->trigger();
    QCOMPARE(inside.Balloons().Title(), Expected("Task started", "Aufgabe gestartet"));
    emit inside.pmMain().aboutToShow();
    QCOMPARE(inside.Menu().miStartStop->text(), Expected("&Stop", "&Stoppen"));
    inside.FormDestroy();
  }

  // A damaged data file's message as the loader raises it for a real file: the file, the
  // line and why in the desktop's language, values and quoted text as they are; in English
  // word for word the loader's message.
  void damagedFileMessageSpeaksTheDesktopsLanguage_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("german");
    QTest::newRow("not well-formed")
        << QByteArray("<Horalog>\n<TaskList>\n<Task Name=\"b\"</TaskList>")
        << QString::fromUtf8("Horalog.xml, Zeile 3: Fehler in einem Start-Tag bei „</TaskList>“");
    QTest::newRow("impossible Created")
        << QByteArray(
               "<Horalog><TaskList>\n<Task Name=\"a\" Category=\"c\" Priority=\"1\" WorkTime=\"0\" "
               "Created=\"2011-13-01 08:00:00\"/></TaskList></Horalog>")
        << QString::fromUtf8(
               "Horalog.xml, Zeile 2: Created: „2011-13-01 08:00:00“ ist kein gültiges Datum mit "
               "Uhrzeit");
    QTest::newRow("no boolean")
        << QByteArray("<Horalog ShowAtStartup=\"maybe\"/>")
        << QString::fromUtf8(
               "Horalog.xml, Zeile 1: ShowAtStartup: „maybe“ ist kein gültiger Wahrheitswert");
    QTest::newRow("UTF-16 cut")
        << QByteArray("\xFF\xFE<\0H\0\n\0x", 9)
        << QString::fromUtf8("Horalog.xml, Zeile 2: der UTF-16-Text endet mitten in einem Zeichen");
  }
  void damagedFileMessageSpeaksTheDesktopsLanguage() {
    QFETCH(QByteArray, text);
    QFETCH(QString, german);
    TempFolder folder;
    const std::filesystem::path file = folder.Path / "Horalog.xml";
    std::ofstream(file, std::ios::binary).write(text.constData(), text.size());
    FakeClockSource source(At(2026, 3, 10, 9, 0, 0));
    CClock clock(source);
    CTaskList list(clock);
    CXmlTaskStore store = CXmlTaskStore::ReadOnly(file);
    list.SetStore(&store);
    const CLoadOutcome load = list.Load();
    QCOMPARE(load.Kind, ELoadKind::Damaged);
    const QString shown = DamageText(load).replace(
        QString::fromStdString(file.parent_path().string() + "/"), QString());
    const QString english =
        QString::fromStdString(store.LastLoad().Problem)
            .replace(QString::fromStdString(file.parent_path().string() + "/"), QString());
    QCOMPARE(shown, German() ? german : english);
  }

  // A data file read only partly: the start's notice in the desktop's language, the count in
  // its plural form, the file's and the copy's names as they are.
  void partlyReadNoticeSpeaksTheDesktopsLanguage() {
    TempFolder folder;
    std::ofstream(folder.Path / "Horalog.xml", std::ios::binary)
        << "<Horalog><TaskList><Task Name=\"a\" Category=\"c\" WorkTime=\"0\" Created=\"x\"/>"
           "<Task Name=\"b\" Category=\"c\" Priority=\"1\" WorkTime=\"1e3\" "
           "Created=\"x\"/></TaskList></Horalog>";
    CProgramServices services;
    services.ClockSource = std::make_unique<FakeClockSource>(At(2026, 3, 10, 9, 0, 0));
    services.DataFolder.Folder = QString::fromStdString(folder.Path.string());
    services.TrayAvailable = [] { return true; };
    CTrayProgram program(std::move(services));
    const CTrayProgramProbe inside{program};
    inside.FormCreate();
    const QString file = QString::fromStdString((folder.Path / "Horalog.xml").string());
    const QString copy = file + QStringLiteral(".damaged-20260310-090000");
    QCOMPARE(
        inside.PartlyReadNotice(),
        German()
            ? QString::fromUtf8(
                  "Horalog konnte %1 nur zum Teil lesen. Einträge oder Werte, die es nicht "
                  "lesen konnte: 3. Sie fehlen in der Liste oder gelten mit ihrem Vorgabewert.\n\n"
                  "Die Datei bleibt unverändert als %2 erhalten.")
                  .arg(file, copy)
            : QStringLiteral(
                  "Horalog could read only part of %1. Entries or values it could not read: "
                  "3. They are left out of the list, or read as their defaults.\n\n"
                  "The file is kept unchanged as %2.")
                  .arg(file, copy));
    inside.FormDestroy();
  }

  // A link to a folder where the data file should be, in a folder whose name holds "%2": the
  // start-up message and the reason of every save in the desktop's language, the names as
  // they are (the link's target is not put in the place of the "%2"); in English word for
  // word the store's messages.
  void notAFileSpeaksTheDesktopsLanguage() {
    TempFolder folder;
    const std::filesystem::path odd = folder.Path / "100%2 done";
    const std::filesystem::path name = odd / "Horalog.xml";
    std::filesystem::create_directories(folder.Path / "elsewhere");
    std::filesystem::create_directories(odd);
    std::filesystem::create_directory_symlink(folder.Path / "elsewhere", name);
    const QString reason =
        QString::fromStdString(name.string()) +
        QString::fromUtf8(" ist eine symbolische Verknüpfung auf einen Ordner (") +
        QString::fromStdString(
            std::filesystem::weakly_canonical(folder.Path / "elsewhere").string()) +
        QLatin1Char(')');
    FakeClockSource source(At(2026, 3, 10, 9, 0, 0));
    CClock clock(source);
    CTaskList list(clock);
    CXmlTaskStore store(odd);
    list.SetStore(&store);
    const CLoadOutcome load = list.Load();
    QCOMPARE(load.Kind, ELoadKind::NotAFile);
    QCOMPARE(
        NotAFileText(load),
        German()
            ? reason + QString::fromUtf8(
                           ". Horalog lässt es, wie es ist, und speichert nichts, bis es "
                           "wieder mit einer gewöhnlichen Datei an dieser Stelle gestartet wird.")
            : QString::fromStdString(store.LastLoad().Problem));
    QVERIFY(!list.Save());
    QCOMPARE(StorageText(store.LastSaveProblemReason()),
             German() ? reason : QString::fromStdString(store.LastSaveProblem()));
  }

  // The XML parser's every description has its translation.
  void everyParserDescriptionIsTranslated() {
    if (!German()) QSKIP("English needs no translation");
    for (int status = pugi::status_ok; status <= pugi::status_no_document_element; ++status) {
      pugi::xml_parse_result result;
      result.status = static_cast<pugi::xml_parse_status>(status);
      QVERIFY2(QCoreApplication::translate("DataFile", result.description()) !=
                   QLatin1String(result.description()),
               result.description());
    }
  }

  // Each caption ends before the control beside it, the lines of fixed width show whole.
  void labelsHaveRoomForTheirTexts() {
    TfrmNewTask editor;
    for (const QLabel* caption :
         {editor.lblName, editor.lblCategory, editor.lblPriority, editor.Label1})
      QVERIFY2(TextRight(caption) < editor.edtName->x(), qPrintable(caption->text()));
    QVERIFY(editor.btnExecute->fontMetrics().horizontalAdvance(editor.btnExecute->text()) + 8 <=
            editor.btnExecute->width());

    TfrmOptions options;
    options.lblInfo->setText(TfrmOptions::tr("Horalog ver.%1").arg(QStringLiteral("10.20.300.0")));
    CheckWhole(options.lblInfo, QStringLiteral("version"));
    const struct {
      const QLabel* caption;
      const QWidget* control;
    } pairs[] = {{options.Label3, options.cbShortcut},
                 {options.Label4, options.edtIdle},
                 {options.Label5, options.cbSortBy}};
    for (const auto& pair : pairs)
      QVERIFY2(TextRight(pair.caption) < pair.control->x(), qPrintable(pair.caption->text()));
    for (int i = 0; i < options.cbSortBy->count(); ++i)
      QVERIFY2(
          options.cbSortBy->fontMetrics().horizontalAdvance(options.cbSortBy->itemText(i)) + 24 <=
              options.cbSortBy->width(),
          qPrintable(options.cbSortBy->itemText(i)));

    options.ShowHotKeyNotice('W');
    CheckWhole(options.lblHotKeyNotice, QStringLiteral("hot-key notice"));
    options.ShowDataFolder(QString(), QStringLiteral("/opt/horalog"), false);
    CheckWhole(options.lblDataOrigin, QStringLiteral("moved"));
    CheckWhole(options.lblDataFolder, QStringLiteral("no folder"));
    options.ShowDataFolder(QStringLiteral("/data"), QString(), true);
    CheckWhole(options.lblDataOrigin, QStringLiteral("cannot save"));
    // The idle line shares its row with "Show at startup" and begins after it.
    for (const QString& source : {QStringLiteral("none"), QStringLiteral("XScreenSaver")}) {
      options.ShowIdleSource(source);
      CheckWhole(options.lblIdleSource, source);
      QVERIFY2(options.Label1->x() + options.Label1->width() < TextLeft(options.lblIdleSource),
               qPrintable(source));
    }
    // The program's lines about the hot key's reach, as each session gives them.
    for (const QString& line :
         {CTrayProgram::tr("%1: waiting for the desktop to take the key")
              .arg(QStringLiteral("WIN + W")),
          CTrayProgram::tr("Hot key set in the desktop's shortcut settings"),
          CTrayProgram::tr("Hot key from the desktop: %1").arg(QStringLiteral("Meta+Shift+W")),
          CTrayProgram::tr("Hot key from KDE's shortcuts: %1").arg(QStringLiteral("Meta+Shift+W")),
          CTrayProgram::tr("For all windows, bind “horalog --toggle” to a key")}) {
      options.ShowHotKeyReach(line, QString());
      CheckWhole(options.lblHotKeyReach, line);
    }

    // Reminders: each caption ends before the number field or the window's edge after it.
    TfrmReminders reminders;
    for (const QLabel* caption : reminders.findChildren<QLabel*>()) {
      if (caption == reminders.lblDescription) continue;
      const int end = caption->x() < reminders.edtAwayMinutes->x() ? reminders.edtAwayMinutes->x()
                                                                   : reminders.width() - 8;
      QVERIFY2(TextRight(caption) < end, qPrintable(caption->text()));
    }
    // History: the buttons' words, and every reason in the two lines beside the split.
    TfrmHistory history;
    for (const QToolButton* button :
         {history.btnChange, history.btnAdd, history.btnDelete, history.btnSplit})
      QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) + 8 <= button->width(),
               qPrintable(button->text()));
    for (EIntervalRefusal refusal :
         {EIntervalRefusal::RunningInterval, EIntervalRefusal::EmptyOrReversed,
          EIntervalRefusal::InTheFuture, EIntervalRefusal::Overlap, EIntervalRefusal::ArchivedDay,
          EIntervalRefusal::SplitOutside, EIntervalRefusal::NoSuchInterval,
          EIntervalRefusal::NoPauseToBook}) {
      const QString reason = TfrmHistory::RefusalText(refusal);
      const QRect needed = history.lblMessage->fontMetrics().boundingRect(
          QRect(0, 0, history.lblMessage->width(), 1000), Qt::TextWordWrap, reason);
      QVERIFY2(needed.height() <= history.lblMessage->height(), qPrintable(reason));
    }
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Installed = InstallTranslations(QLocale::system());
  LanguageTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "LanguageTest.moc"
