/*
 * Say uses the translation function when one is given; otherwise it writes the count into %n
 * itself. FillIn replaces numbered places with the values from a list.
 */
#include "model/Wording.h"

std::string Say(FTranslate translate, const char* context, const char* text, int count) {
  if (translate) return translate(context, text, count);
  std::string said = text;
  if (count < 0) return said;
  const std::string number = std::to_string(count);
  // The search goes on past the inserted digits, so "%n of %n" with 3 becomes "3 of 3".
  for (std::size_t at = said.find("%n"); at != std::string::npos;
       at = said.find("%n", at + number.size()))
    said.replace(at, 2, number);
  return said;
}

std::string FillIn(const std::string& text, const std::vector<std::string>& value) {
  std::string filled;
  filled.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    // "%0", or "%3" with only two values, is copied unchanged.
    if (text[i] == '%' && next >= '1' && next <= '9' && std::size_t(next - '1') < value.size()) {
      filled += value[std::size_t(next - '1')];
      ++i;
    } else {
      filled += text[i];
    }
  }
  return filled;
}
