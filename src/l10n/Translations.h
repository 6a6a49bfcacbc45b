#pragma once
// The program in the user's language: the translations of its texts, compiled from the .ts
// files beside this header into the executable's resources (:/i18n/horalog_<language>.qm),
// so that an installed copy needs no other file, and Qt's own texts (the standard buttons
// of message boxes, the text fields' menus) from Qt's translation folder when the system has
// them. English is what the sources say; there is no English translation file.
#include <string>

class QLocale;

// Loads and installs, for the given locale (QLocale::system() follows LANGUAGE, LC_ALL,
// LC_MESSAGES and LANG), the program's translation and Qt's qtbase translation into the
// running application. Each one that is not there is left out: the texts stay English.
// Returns whether the program's own translation was installed. The translators live as long
// as the application; calling it again replaces the ones installed before.
bool InstallTranslations(const QLocale& locale);

// The rules' translate function (Wording.h): QCoreApplication::translate in UTF-8, with
// count choosing the plural form when it is not negative.
std::string TranslateRuleText(const char* context, const char* text, int count);
