#include <gtest/gtest.h>

#include <string>

#include "ShownText.h"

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
  const std::string shown = ShownName(name);
  EXPECT_EQ(shown, "\u00E9" + std::string(ShownNameCharacters - 1, 'x') + "\u2026");
  EXPECT_EQ(ShownName("Weekly report"), "Weekly report");
}

}  // namespace
