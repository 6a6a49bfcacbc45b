/*
 * Builds the shown and spoken forms of a user's text: it cuts the text after a number of code
 * points, drops the bidi controls byte for byte and wraps the shown form in an isolate.
 */
#include "model/ShownText.h"

#include "model/Utf8.h"

std::string ShownBeginning(std::string_view text, size_t most) {
  size_t at = 0;
  for (size_t characters = 0; at < text.size(); ++characters) {
    // The check comes before decoding, so with most 3 "abc" ends the loop and is returned whole,
    // while "abcd" returns "abc…".
    if (characters == most) return std::string(text.substr(0, at)) + "\xE2\x80\xA6";
    DecodeUtf8(text, at);
  }
  return std::string(text);
}

bool IsBidiControl(char32_t c) {
  return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

std::string WithoutBidiControls(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const size_t from = at;
    // DecodeUtf8 moves `at` past one character, so from `from` up to `at` lie exactly that
    // character's bytes, broken ones included.
    if (!IsBidiControl(DecodeUtf8(text, at))) kept.append(text.substr(from, at - from));
  }
  return kept;
}

std::string Isolated(std::string_view text) {
  return "\u2068" + WithoutBidiControls(text) + "\u2069";
}

std::string ShownName(std::string_view name) {
  return Isolated(ShownBeginning(name, ShownNameCharacters));
}

std::string SpokenName(std::string_view name) {
  return WithoutBidiControls(ShownBeginning(name, ShownNameCharacters));
}
