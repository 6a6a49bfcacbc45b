#include <gtest/gtest.h>

#include <string>

#include "model/ShownText.h"

namespace {

TEST(ShownBeginning, CutsAfterWholeCharactersAndMarksTheCut) {
  struct {
    const char* text;
    size_t most;
    const char* shown;
  } const cases[] = {
      {"", 3, ""},
      {"abc", 3, "abc"},  // exactly as many: no mark
      {"abcd", 3, "abc\u2026"},
      {"abcd", 0, "\u2026"},
      {"\u00C4rger", 1, "\u00C4\u2026"},                           // two bytes stay together
      {"\u20AC\u20AC\u20AC", 2, "\u20AC\u20AC\u2026"},             // three bytes each
      {"\U0001F600\U0001F600x", 2, "\U0001F600\U0001F600\u2026"},  // four bytes each
      {"\U0001F600\U0001F600", 2, "\U0001F600\U0001F600"},
      {"a\xE2\x82", 2, "a\xE2\u2026"},          // a sequence cut short: each byte alone
      {"\xFF\xFE\xFD", 2, "\xFF\xFE\u2026"},    // bytes no sequence starts with
      {"e\u0301e\u0301", 3, "e\u0301e\u2026"},  // an accent is a character of its own
  };
  for (const auto& c : cases)
    EXPECT_EQ(ShownBeginning(c.text, c.most), c.shown) << c.text << " " << c.most;
}

TEST(ShownBeginning, AHugeNameGivesItsFirstSixtyFourCharacters) {
  std::string name = "\u00E9";
  name.append(100 * 1000 * 1000, 'x');
  EXPECT_EQ(ShownBeginning(name, ShownNameCharacters),
            "\u00E9" + std::string(ShownNameCharacters - 1, 'x') + "\u2026");
}

// For display only: every embedding, override and isolate of the name is left out and the
// rest is put into one isolate of its own; the marks and broken bytes stay as they are.
TEST(ShownName, LeavesOutBidiControlsAndIsolatesTheName) {
  struct {
    const char* name;
    const char* shown;
  } const cases[] = {
      {"Report", "\u2068Report\u2069"},
      {"", "\u2068\u2069"},
      {"\u202Etxt.exe", "\u2068txt.exe\u2069"},                // an override
      {"a\u202Ab\u202Bc\u202Cd\u202De", "\u2068abcde\u2069"},  // embeddings and their end
      {"\u2066x\u2067y\u2068z\u2069", "\u2068xyz\u2069"},      // isolates, also closing ones
      {"\u05E9\u05DC\u05D5\u05DD 1",
       "\u2068\u05E9\u05DC\u05D5\u05DD 1\u2069"},                        // right to left as typed
      {"a\u200Eb\u200Fc\u061Cd", "\u2068a\u200Eb\u200Fc\u061Cd\u2069"},  // marks stay
      {"\xE2\x80\xAE", "\u2068\u2069"},                                  // RLO as bytes
      {"\xE2\x80", "\u2068\xE2\x80\u2069"},                              // a broken sequence stays
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShownName(c.name), c.shown) << c.name;
    const std::string spoken = std::string(c.shown).substr(3, std::string(c.shown).size() - 6);
    EXPECT_EQ(SpokenName(c.name), spoken) << c.name;
  }
}

}  // namespace
