#include "CaseFold.h"

#include <cstdint>

#include "Utf8.h"

namespace {

// Bytes of broken UTF-8 keep their identity, away from every real code point.
constexpr char32_t kRawByteBase = 0x110000;

bool InRange(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }

// Pairs laid out as upper, lower, upper, lower... starting on an even or odd code point.
char32_t FoldPair(char32_t c, bool upperIsEven) {
  return ((c % 2 == 0) == upperIsEven) ? c + 1 : c;
}

// Unicode simple case folding for the scripts our users write task and category names
// in: Latin (with its extensions), Greek, Cyrillic, Armenian, Georgian and the
// full-width, Roman-numeral and circled-letter forms.
char32_t FoldCodePoint(char32_t c) {
  if (c < 0x80) return InRange(c, 'A', 'Z') ? c + 32 : c;
  if (c == 0xB5) return 0x3BC;  // micro sign folds to Greek mu
  if (InRange(c, 0xC0, 0xDE) && c != 0xD7) return c + 32;
  if (InRange(c, 0x100, 0x12F) || InRange(c, 0x132, 0x137) || InRange(c, 0x14A, 0x177))
    return FoldPair(c, true);
  if (InRange(c, 0x139, 0x148) || InRange(c, 0x179, 0x17E)) return FoldPair(c, false);
  if (c == 0x178) return 0xFF;
  if (c == 0x17F) return 's';
  if (c == 0x1C4 || c == 0x1C5) return 0x1C6;
  if (c == 0x1C7 || c == 0x1C8) return 0x1C9;
  if (c == 0x1CA || c == 0x1CB) return 0x1CC;
  if (c == 0x1F1 || c == 0x1F2) return 0x1F3;
  if (InRange(c, 0x1CD, 0x1DC)) return FoldPair(c, false);
  if (InRange(c, 0x1DE, 0x1EF) || InRange(c, 0x1F8, 0x21F) || InRange(c, 0x222, 0x233) ||
      InRange(c, 0x246, 0x24F))
    return FoldPair(c, true);
  // Greek
  if (c == 0x386) return 0x3AC;
  if (InRange(c, 0x388, 0x38A)) return c + 37;
  if (c == 0x38C) return 0x3CC;
  if (c == 0x38E || c == 0x38F) return c + 63;
  if (InRange(c, 0x391, 0x3A1) || InRange(c, 0x3A3, 0x3AB)) return c + 32;
  if (c == 0x3C2) return 0x3C3;  // final sigma
  if (InRange(c, 0x3D8, 0x3EF)) return FoldPair(c, true);
  // Cyrillic
  if (InRange(c, 0x400, 0x40F)) return c + 80;
  if (InRange(c, 0x410, 0x42F)) return c + 32;
  if (InRange(c, 0x460, 0x481) || InRange(c, 0x48A, 0x4BF) || InRange(c, 0x4D0, 0x52F))
    return FoldPair(c, true);
  if (c == 0x4C0) return 0x4CF;
  if (InRange(c, 0x4C1, 0x4CE)) return FoldPair(c, false);
  // Armenian and Georgian
  if (InRange(c, 0x531, 0x556)) return c + 48;
  if (InRange(c, 0x10A0, 0x10C5) || c == 0x10C7 || c == 0x10CD) return c + 0x1C60;
  // Latin Extended Additional, capital sharp s
  if (InRange(c, 0x1E00, 0x1E95) || InRange(c, 0x1EA0, 0x1EFF)) return FoldPair(c, true);
  if (c == 0x1E9E) return 0xDF;
  // Roman numerals, circled letters, full-width letters
  if (InRange(c, 0x2160, 0x216F)) return c + 16;
  if (InRange(c, 0x24B6, 0x24CF)) return c + 26;
  if (InRange(c, 0xFF21, 0xFF3A)) return c + 32;
  return c;
}

// Decodes one code point at text[i], advancing i; a broken sequence yields its first
// byte as a raw code.
char32_t NextCodePoint(std::string_view text, size_t& i) {
  const size_t at = i;
  const char32_t c = DecodeUtf8(text, i);
  return c == InvalidUtf8 ? kRawByteBase + static_cast<uint8_t>(text[at]) : c;
}

}  // namespace

std::u32string FoldCase(std::string_view utf8) {
  std::u32string folded;
  folded.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) folded.push_back(FoldCodePoint(NextCodePoint(utf8, i)));
  return folded;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (FoldCodePoint(NextCodePoint(a, i)) != FoldCodePoint(NextCodePoint(b, j))) return false;
  }
  return i == a.size() && j == b.size();
}
