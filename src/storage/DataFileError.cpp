#include "storage/DataFileError.h"

CNotAFileError::CNotAFileError(CStorageReason reason)
    : std::runtime_error(FillIn(NotAFileConsequence, {reason.English()})), Why(std::move(reason)) {}

CConversionError::CConversionError(const char* sentence, std::string value)
    : std::runtime_error([&] {
        // The message leaves out the attribute: "'<value>' is not a valid ...".
        const std::string whole = FillIn(sentence, {std::string(), value});
        return whole.rfind(": ", 0) == 0 ? whole.substr(2) : whole;
      }()),
      Sentence(sentence),
      Value(std::move(value)) {}
