#pragma once
// A damaged data file's error in the user's language.
#include <QString>

#include "DataFileError.h"

// "<file>, line <n>: <reason>" with the reason's sentence translated in the context
// "DataFile": the loader's own sentences and the XML parser's descriptions, the values
// and the quoted text put in as they are. Without a translation the English message.
QString DamageText(const CDataFileError& error);
