/*
 * Turns the data store's reasons and load outcomes into sentences in the user's language, all
 * under the translation context "DataFile". StorageText does the core work: it looks up the
 * reason's sentence, fills in its values and adds any quoted text. The other functions wrap that
 * result in a sentence of their own that names the file, the line or the consequence. Sentences
 * are translated before their values go in, so file names and system messages are never
 * translated. The parser descriptions listed above only feed the translation tools, and no code
 * here reads them.
 */
#include "l10n/StorageText.h"

#include <QCoreApplication>

#include "l10n/Translations.h"
#include "model/Wording.h"

namespace {

// The XML parser's descriptions of what it could not read (pugixml's xml_parse_result::
// description()), for the translation tools; the reason carries the parser's own text.
[[maybe_unused]] const char* const ParserDescriptions[] = {
    QT_TRANSLATE_NOOP("DataFile", "No error"),
    QT_TRANSLATE_NOOP("DataFile", "File was not found"),
    QT_TRANSLATE_NOOP("DataFile", "Error reading from file/stream"),
    QT_TRANSLATE_NOOP("DataFile", "Could not allocate memory"),
    QT_TRANSLATE_NOOP("DataFile", "Internal error occurred"),
    QT_TRANSLATE_NOOP("DataFile", "Could not determine tag type"),
    QT_TRANSLATE_NOOP("DataFile", "Error parsing document declaration/processing instruction"),
    QT_TRANSLATE_NOOP("DataFile", "Error parsing comment"),
    QT_TRANSLATE_NOOP("DataFile", "Error parsing CDATA section"),
    QT_TRANSLATE_NOOP("DataFile", "Error parsing document type declaration"),
    QT_TRANSLATE_NOOP("DataFile", "Error parsing PCDATA section"),
    QT_TRANSLATE_NOOP("DataFile", "Error parsing start element tag"),
    QT_TRANSLATE_NOOP("DataFile", "Error parsing element attribute"),
    QT_TRANSLATE_NOOP("DataFile", "Error parsing end element tag"),
    QT_TRANSLATE_NOOP("DataFile", "Start-end tags mismatch"),
    QT_TRANSLATE_NOOP("DataFile", "Unable to append nodes: root is not an element or document"),
    QT_TRANSLATE_NOOP("DataFile", "No document element found"),
};

}  // namespace

// A count of -1 asks for no plural form. The values are filled in only after the lookup, so the
// translated sentence decides where they go.
QString StorageText(const CStorageReason& why) {
  // In one pass, so that a value that holds "%2" itself (a folder's name may) stays as it is.
  QString reason =
      QString::fromStdString(FillIn(TranslateRuleText("DataFile", why.Sentence, -1), why.Values));
  // The two-argument arg fills both placeholders at once, so a "%1" or "%2" inside the reason or
  // the quote stays literal text.
  if (why.Quote)
    reason = QCoreApplication::translate("DataFile", "%1 at \"%2\"")
                 .arg(reason, QString::fromStdString(*why.Quote));
  return reason;
}

QString DamageText(const CLoadOutcome& damaged) {
  // A reason about the whole file has no line to name, so a shorter sentence is used.
  if (damaged.Line == CLoadOutcome::WholeFile)
    return QCoreApplication::translate("DataFile", "%1: %2")
        .arg(QString::fromStdString(damaged.File), StorageText(damaged.Reason));
  return QCoreApplication::translate("DataFile", "%1, line %2: %3")
      .arg(QString::fromStdString(damaged.File), QString::number(damaged.Line),
           StorageText(damaged.Reason));
}

// The count picks the plural form through %n, and the file name then fills %1.
QString PartlyReadText(const std::filesystem::path& file, size_t passedOver) {
  // The N variant marks the sentence for plural forms, so the translation tools ask for each form
  // of the target language.
  static const char* const sentence = QT_TRANSLATE_N_NOOP(
      "DataFile",
      "Horalog could read only part of %1. Entries or values it could not read: %n. They are "
      "left out of the list, or read as their defaults.");
  // The path goes through UTF-16 so that a non-ASCII file name reads the same on every platform.
  return QCoreApplication::translate("DataFile", sentence, nullptr, static_cast<int>(passedOver))
      .arg(QString::fromStdU16String(file.u16string()));
}

// The consequence sentence is translated first and then takes the translated reason in place of
// %1.
QString NotAFileText(const CLoadOutcome& notAFile) {
  return QCoreApplication::translate("DataFile", NotAFileConsequence)
      .arg(StorageText(notAFile.Reason));
}
