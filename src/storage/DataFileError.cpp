#include "DataFileError.h"

namespace {

// The sentence with %1, %2, ... replaced by the values; a place without a value stays.
std::string Filled(const char* sentence, const std::vector<std::string>& values) {
  std::string text;
  for (const char* at = sentence; *at; ++at) {
    const unsigned place = at[0] == '%' && at[1] >= '1' && at[1] <= '9' ? static_cast<unsigned>(at[1] - '1') : values.size();
    if (place < values.size()) {
      text += values[place];
      ++at;
    } else {
      text += *at;
    }
  }
  return text;
}

}  // namespace

std::string CStorageReason::English() const {
  std::string text = Filled(Sentence, Values);
  if (Quote) text += " at \"" + *Quote + "\"";
  return text;
}

CNotAFileError::CNotAFileError(CStorageReason reason)
    : std::runtime_error(Filled(NotAFileConsequence, {reason.English()})), Why(std::move(reason)) {}

CConversionError::CConversionError(const char* sentence, std::string value)
    : std::runtime_error([&] {
        // The message leaves out the attribute: "'<value>' is not a valid ...".
        const std::string whole = Filled(sentence, {std::string(), value});
        return whole.rfind(": ", 0) == 0 ? whole.substr(2) : whole;
      }()),
      Sentence(sentence),
      Value(std::move(value)) {}
