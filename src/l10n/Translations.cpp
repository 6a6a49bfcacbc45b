#include "l10n/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace {

// Replaces the translator in `slot` with one loaded from `name` for the locale, or with
// none. Returns whether one was loaded.
bool Replace(std::unique_ptr<QTranslator>& slot, const QLocale& locale, const QString& name,
             const QString& folder) {
  if (slot) QCoreApplication::removeTranslator(slot.get());
  slot.reset();
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(locale, name, QStringLiteral("_"), folder)) return false;
  QCoreApplication::installTranslator(translator.get());
  slot = std::move(translator);
  return true;
}

}  // namespace

bool InstallTranslations(const QLocale& locale) {
  static std::unique_ptr<QTranslator> own;
  static std::unique_ptr<QTranslator> qt;
  Replace(qt, locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  return Replace(own, locale, QStringLiteral("horalog"), QStringLiteral(":/i18n"));
}

std::string TranslateRuleText(const char* context, const char* text, int count) {
  return QCoreApplication::translate(context, text, nullptr, count).toStdString();
}
