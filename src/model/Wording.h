#pragma once
// How the parts without Qt (the rules, the store's reasons, the platform's names) put their
// sentences into the user's language. Each sentence is written in English with numbered
// places (%1, %2, ...) and, where it counts something, %n; it is marked with
// QT_TRANSLATE_NOOP (or QT_TRANSLATE_N_NOOP where the count chooses the plural form) so that
// Qt's lupdate collects it under its context; the markers are defined here as Qt defines
// them, for the builds without Qt. The program passes a translation function
// (QCoreApplication::translate); without one the English text stands.
#include <string>
#include <vector>

#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif
#ifndef QT_TRANSLATE_N_NOOP
#define QT_TRANSLATE_N_NOOP(scope, x) x
#endif

// The translation of `text` in `context`; count >= 0 chooses the plural form and stands
// for %n. Returns UTF-8.
using FTranslate = std::string (*)(const char* context, const char* text, int count);

// The words in use: the translation of `text`, or `text` itself (with %n replaced by
// count when count >= 0) when translate is null.
std::string Say(FTranslate translate, const char* context, const char* text, int count = -1);

// `text` with %1 ... %9 replaced by the values in order, in one pass (a value that holds
// "%2" stays as it is). A place without a value stays as written.
std::string FillIn(const std::string& text, const std::vector<std::string>& values);
