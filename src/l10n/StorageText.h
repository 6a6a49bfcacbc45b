#pragma once
// The data file's problems in the user's language: the store's reasons translated in the
// context "DataFile" (its own sentences and the XML parser's descriptions), the values in
// them (file names, the system's own words for an error) and quoted text put in as they
// are. Without a translation each reads as the store's English message.
#include <QString>

#include <cstddef>
#include <filesystem>

#include "storage/DataFileError.h"

// The reason's sentence with its values, then the quoted text when there is one.
QString StorageText(const CStorageReason& why);

// A Damaged load: "<file>, line <n>: <reason>"; "<file>: <reason>" for a reason about the
// whole file.
QString DamageText(const CLoadOutcome& damaged);

// A NotAFile load: "<reason>. Horalog leaves it as it is and saves nothing until ...".
QString NotAFileText(const CLoadOutcome& notAFile);

// A data file that loaded only partly: "Horalog could read only part of <file>. Entries or
// values it could not read: <count>. ...", with the count choosing the plural form.
QString PartlyReadText(const std::filesystem::path& file, size_t passedOver);
