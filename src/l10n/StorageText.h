#pragma once
// The data file's problems in the user's language: the store's reasons translated in the
// context "DataFile" (its own sentences and the XML parser's descriptions), the values in
// them (file names, the system's own words for an error) and quoted text put in as they
// are. Without a translation each reads as the store's English message.
#include <QString>

#include "DataFileError.h"

// The reason's sentence with its values, then the quoted text when there is one.
QString StorageText(const CStorageReason& why);

// "<file>, line <n>: <reason>"; "<file>: <reason>" for a reason about the whole file.
QString DamageText(const CDataFileError& error);

// "<reason>. Horalog leaves it as it is and saves nothing until ...".
QString NotAFileText(const CNotAFileError& error);
