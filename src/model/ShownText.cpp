#include "ShownText.h"

#include "Utf8.h"

std::string ShownBeginning(std::string_view text, size_t most) {
  size_t at = 0;
  for (size_t characters = 0; at < text.size(); ++characters) {
    if (characters == most) return std::string(text.substr(0, at)) + "\xE2\x80\xA6";
    DecodeUtf8(text, at);
  }
  return std::string(text);
}

std::string ShownName(std::string_view name) { return ShownBeginning(name, ShownNameCharacters); }
