#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "model/CaseFold.h"
#include "model/Utf8.h"

namespace {

// Pairs of texts in each cased script, and pairs that only full or Turkic folding would
// call equal. Both functions must agree on every pair.
TEST(CaseFold, MatchesTheOtherCaseInEveryCasedScript) {
  const struct {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"THƯƠNG MẠI", "thương mại", true},          // Vietnamese: Latin Extended-B and Additional
      {"ƏMƏK", "əmək", true},                      // Azerbaijani schwa
      {"ǅ ǈ ǋ ǲ", "ǆ ǉ ǌ ǳ", true},                // title-case digraphs
      {"\u212A \u2126 \u212B", "k ω å", true},     // Kelvin, Ohm and Ångström signs
      {"\u212A \u2126 \u212B", "K Ω Å", true},     // ... and the letters they stand for
      {"ὈΔΥΣΣΕΎΣ ᾼ", "ὀδυσσεύς ᾳ", true},          // polytonic Greek, final sigma, prosgegrammeni
      {"ᲗᲑᲘᲚᲘᲡᲘ", "თბილისი", true},  // Georgian Mtavruli
      {"ᏣᎳᎩ", "ꮳꮃꭹ", true},                  // Cherokee, upper and lower case
      {"ᏸᏹᏺ", "ᏰᏱᏲ", true},                  // Cherokee small letters of the first block
      {"ⰀⰁⰂ ⲀⲂ", "ⰰⰱⰲ ⲁⲃ", true},                  // Glagolitic and Coptic
      {"𐐔𐐯𐑅𐐨𐑉𐐯𐐻", "𐐼𐐯𐑅𐐨𐑉𐐯𐐻", true},                // Deseret
      {"𐒰𐒱", "𐓘𐓙", true},              // Osage
      {"𞤀𞤣𞤤𞤢𞤥", "𞤢𞤣𞤤𞤢𞤥", true},  // Adlam
      {"ẞ", "ß", true},                                        // capital sharp s to the small one
      {"ß", "ss", false},                                      // only full folding expands it
      {"ﬁ", "fi", false},                                      // a ligature likewise
      {"İ", "i", false},                                       // Turkic folding is left out ...
      {"I", "ı", false},                                       // ... both ways
      {"ı", "i", false},
      {"ė", "e", false},        // accents are kept
      {"ꮳ", "ꮃ", false},    // two different Cherokee letters
      {"\xC9", "\xE9", false},  // broken bytes are not Latin-1 letters
      {"\xC9", "É", false},
      {"\xC9t\xC9", "\xC9t\xC9", true},
      {"Ǝ", "ǝǝ", false},  // one more letter on one side
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    EXPECT_EQ(EqualsIgnoringCase(c.a, c.b), c.same);
    EXPECT_EQ(EqualsIgnoringCase(c.b, c.a), c.same);
    EXPECT_EQ(FoldCase(c.a) == FoldCase(c.b), c.same);
  }
}

// The folding is the one of CaseFolding.txt, which is not always the lower case letter.
TEST(CaseFold, FoldsToTheCodePointsUnicodeNames) {
  const struct {
    const char* text;
    std::u32string folded;
  } cases[] = {
      {"ꮳꮃꭹ", U"ᏣᎳᎩ"},  // Cherokee folds to its upper-case letters
      {"\u212AB", U"kb"},     // Kelvin sign
      {"µ ſ ϐ", U"μ s β"},    // micro sign, long s, curled beta
      {"Iİı", U"iİı"},
      {"ẞ", U"ß"},
      {"a\xFF"
       "b",
       std::u32string{U'a', char32_t{0x110000 + 0xFF}, U'b'}},
  };
  for (const auto& c : cases) EXPECT_EQ(FoldCase(c.text), c.folded) << c.text;
}

std::string Utf8Of(char32_t c) {
  std::string text;
  AppendUtf8(text, c);
  return text;
}

// The table against the CaseFolding.txt installed with Debian's unicode-data: every
// mapping of status C and S folds as the file says, every other code point to itself.
// When the installed file is of a newer Unicode version than the table, run
// scripts/make-case-folding.
TEST(CaseFold, AgreesWithTheInstalledCaseFoldingFile) {
  const char* path = HORALOG_CASE_FOLDING_TXT;
  std::ifstream file(path);
  if (!file) GTEST_SKIP() << path << " is missing; install the unicode-data package";
  std::string version;
  std::map<char32_t, char32_t> simple;
  std::string line;
  while (std::getline(file, line)) {
    if (version.empty() && line.rfind("# CaseFolding-", 0) == 0) version = line.substr(2);
    const std::string data = line.substr(0, line.find('#'));
    if (data.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::istringstream fields(data);
    std::string code, status, mapping;
    ASSERT_TRUE(std::getline(fields, code, ';') && std::getline(fields, status, ';') &&
                std::getline(fields, mapping, ';'))
        << line;
    if (status != " C" && status != " S") continue;
    simple[static_cast<char32_t>(std::stoul(code, nullptr, 16))] =
        static_cast<char32_t>(std::stoul(mapping, nullptr, 16));
  }
  SCOPED_TRACE("installed file: " + version);
  ASSERT_GT(simple.size(), 1000u) << "no simple foldings read from " << path;

  // Every code point UTF-8 can carry, folded in one text; the first wrong ones are told.
  std::string all;
  std::u32string codes;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    AppendUtf8(all, c);
    codes.push_back(c);
  }
  const std::u32string folded = FoldCase(all);
  ASSERT_EQ(folded.size(), codes.size());
  int wrong = 0;
  for (size_t i = 0; i < codes.size() && wrong < 20; ++i) {
    const auto mapped = simple.find(codes[i]);
    const char32_t expected = mapped != simple.end() ? mapped->second : codes[i];
    if (folded[i] != expected) {
      ++wrong;
      ADD_FAILURE() << std::hex << std::uppercase << "U+" << static_cast<uint32_t>(codes[i])
                    << " folds to U+" << static_cast<uint32_t>(folded[i]) << ", the file says U+"
                    << static_cast<uint32_t>(expected);
    }
  }
  int unequal = 0;
  for (const auto& [from, to] : simple) {
    if (!EqualsIgnoringCase(Utf8Of(from), Utf8Of(to)) && ++unequal <= 20)
      ADD_FAILURE() << std::hex << std::uppercase << "U+" << static_cast<uint32_t>(from)
                    << " does not equal U+" << static_cast<uint32_t>(to) << " ignoring case";
  }
}

}  // namespace
