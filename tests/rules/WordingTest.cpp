/*
 * Tests the wording helpers. FillIn replaces numbered places in one pass. Say substitutes %n with
 * the count in English, or hands the context, text and count to a translator and returns its text.
 * The tray texts are built from such translated sentences.
 */
#include "model/Wording.h"

#include <gtest/gtest.h>

#include "app/rules/TrayRules.h"
#include "model/TaskList.h"

TEST(Wording, FillsInNumberedPlacesInOnePass) {
  struct Case {
    const char* text;
    std::initializer_list<std::string> values;
    const char* filled;
  };
  const Case cases[] = {
      {"%2 before %1", {"a", "b"}, "b before a"},
      {"%1 holds %2", {"50%2", "x"}, "50%2 holds x"},  // a value is not read again
      {"100 % of %1", {"it"}, "100 % of it"},
      {"%1 and %3", {"a"}, "a and %3"},  // no value: the place stays
      {"ends in %", {}, "ends in %"},
  };
  for (const Case& c : cases) EXPECT_EQ(FillIn(c.text, c.values), c.filled) << c.text;
}

TEST(Wording, EnglishReplacesTheCountAndATranslationGetsContextAndCount) {
  // Without a translator %n becomes the count. With a count of -1, %n is left in place.
  EXPECT_EQ(Say(nullptr, "TrayText", "%n min, %n left", 3), "3 min, 3 left");
  EXPECT_EQ(Say(nullptr, "TrayText", "%n stays", -1), "%n stays");
  // Static, so the lambda can write it without a capture.
  static std::string seen;
  const FTranslate upper = [](const char* context, const char* text, int count) {
    seen = std::string(context) + "|" + text + "|" + std::to_string(count);
    return std::string("<") + text + ">";
  };
  // The translator's text comes back as it is: neither %1 nor a count is filled in afterwards.
  EXPECT_EQ(Say(upper, "TrayText", "%1 min", 4), "<%1 min>");
  EXPECT_EQ(seen, "TrayText|%1 min|4");
}

TEST(Wording, TheTrayTextsAreBuiltFromTheTranslatedSentences) {
  const FTranslate marked = [](const char*, const char* text, int) {
    return std::string("[") + text + "]";
  };
  const auto balloon = ReturnFromIdleBalloon(CIdlePause{CDateTime(), 840, {}}, 5, "Email", marked);
  ASSERT_TRUE(balloon);
  // The nested brackets show that "14 min" is translated on its own and then placed inside the
  // translated sentence.
  EXPECT_EQ(balloon->Title, "[Away [14 min] \u2014 not counted]");
  EXPECT_EQ(balloon->Body, "[Click here to count the [14 min] as work on \u2068Email\u2069.]");
  EXPECT_EQ(BeginEarlierRefusalText(EIntervalRefusal::NotMeasuring, marked),
            "[Nothing is being measured.]");
}
