/*
 * Decodes one UTF-8 sequence at a time and encodes one code point at a time. The decoder checks
 * the lead byte, the length left, each continuation byte and the decoded value in that order. Any
 * failure moves only one byte, so a loop over broken text picks up again at the next byte.
 */
#include "model/Utf8.h"

char32_t DecodeUtf8(std::string_view text, size_t& i, bool allowSurrogates) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  int length;
  char32_t c, minimum;
  // C0 and C1 could only begin overlong two-byte forms, and F5 to FF would go beyond U+10FFFF, so
  // these leads fall to the broken case.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, c = lead & 0x1F, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, c = lead & 0x0F, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, c = lead & 0x07, minimum = 0x10000;
  } else {
    ++i;
    return InvalidUtf8;
  }
  // The caller guarantees i < size, so this subtraction cannot wrap; with two bytes left and lead
  // E2, 2 < 3 gives InvalidUtf8.
  if (text.size() - i < static_cast<size_t>(length)) {
    ++i;
    return InvalidUtf8;
  }
  for (int k = 1; k < length; ++k) {
    const unsigned char next = byte(i + k);
    if ((next & 0xC0) != 0x80) {
      ++i;
      return InvalidUtf8;
    }
    c = (c << 6) | (next & 0x3F);
  }
  // The minimum catches overlong forms: E0 80 80 decodes to 0, which is below 0x800.
  if (c < minimum || c > 0x10FFFF || (!allowSurrogates && c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return InvalidUtf8;
  }
  i += length;
  return c;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}
