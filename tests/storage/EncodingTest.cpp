// Which encoding a data file is read in: by its byte-order mark, else each valid UTF-8
// sequence as UTF-8 and each other byte as Windows-1252 (the Windows program's default
// code page).
#include "StorageTestSupport.h"
#include "storage/TextEncoding.h"

namespace {

// A one-task file whose task name and category are given as they stand in the file.
std::string OneTask(const std::string& name, const std::string& declaration = "UTF-8") {
  return "<?xml version=\"1.0\" encoding=\"" + declaration +
         "\"?><Horalog><TaskList><Task Name=\"" + name + "\" Category=\"" + name +
         "\" Priority=\"1\" WorkTime=\"0\" Created=\"x\"/></TaskList></Horalog>";
}

struct EncodingCase {
  const char* name;
  std::string bytes;
  std::string expectedName;  // UTF-8
};

class Encodings : public StorageFixture, public ::testing::WithParamInterface<EncodingCase> {};

TEST_P(Encodings, AreDecodedIntoUtf8) {
  ASSERT_TRUE(LoadText(GetParam().bytes));
  ASSERT_EQ(list->TaskCount(), 1u);
  EXPECT_EQ(list->Tasks[0]->Name, GetParam().expectedName);
  EXPECT_EQ(list->Tasks[0]->GetCategoryName(), GetParam().expectedName);
}

const std::u16string Wide = u"Caf\u00E9 \u20AC \U0001F600 \u0416";
const std::string Narrow = "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xD0\x96";

INSTANTIATE_TEST_SUITE_P(
    Cases, Encodings,
    ::testing::Values(
        EncodingCase{"Utf8WithoutMark", OneTask(Narrow), Narrow},
        EncodingCase{"Utf8WithMark", "\xEF\xBB\xBF" + OneTask(Narrow), Narrow},
        // The declaration's encoding is not used: the bytes decide.
        EncodingCase{"Utf8DeclaredAsLatin1", OneTask(Narrow, "ISO-8859-1"), Narrow},
        EncodingCase{
            "Utf16LittleEndian",
            Utf16(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><Horalog><TaskList><Task Name=\"" +
                      Wide + u"\" Category=\"" + Wide +
                      u"\" Priority=\"1\" WorkTime=\"0\" Created=\"x\"/>"
                      u"</TaskList></Horalog>",
                  false),
            Narrow},
        EncodingCase{
            "Utf16BigEndian",
            Utf16(u"<Horalog><TaskList><Task Name=\"" + Wide + u"\" Category=\"" + Wide +
                      u"\" Priority=\"1\" WorkTime=\"0\" Created=\"x\"/></TaskList></Horalog>",
                  true),
            Narrow},
        // The Windows program's files: accented names in the default code page.
        EncodingCase{"Windows1252", OneTask("Caf\xE9 \x80 \x9F \xD7", "UTF-8"),
                     "Caf\xC3\xA9 \xE2\x82\xAC \xC5\xB8 \xC3\x97"},
        EncodingCase{"Windows1252UndefinedBytes", OneTask("\x81\x8D\x8F\x90\x9D"),
                     "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
        // A mark makes broken sequences U+FFFD instead of switching the code page.
        EncodingCase{"BrokenUtf8WithMark", "\xEF\xBB\xBF" + OneTask("a\xE9z"), "a\xEF\xBF\xBDz"},
        // Half of a surrogate pair is such a broken sequence in UTF-16.
        EncodingCase{"Utf16LoneSurrogates",
                     Utf16(u"<Horalog><TaskList><Task Name=\"a\xD800"
                           u"b\xDC00"
                           u"z\xDBFF\" Category=\"a\xD800"
                           u"b\xDC00"
                           u"z\xDBFF\""
                           u" Priority=\"1\" WorkTime=\"0\" Created=\"x\"/></TaskList></Horalog>",
                           true),
                     "a\xEF\xBF\xBD"
                     "b\xEF\xBF\xBDz\xEF\xBF\xBD"}),
    [](const auto& info) { return info.param.name; });

// Without a mark, the bytes are decoded sequence by sequence: a stray byte changes itself
// alone, never the UTF-8 around it.
TEST(TextEncoding, WithoutAMarkEachValidUtf8SequenceIsKeptAndEachOtherByteIsWindows1252) {
  const std::string block(40, 'a');  // longer than the 32-byte skip over plain ASCII
  struct {
    const char* what;
    std::string bytes, text;
  } const cases[] = {
      {"stray byte in UTF-8", "M\xC3\xBCller \x96 Caf\xC3\xA9",
       "M\xC3\xBCller \xE2\x80\x93 Caf\xC3\xA9"},
      {"stray byte between ASCII runs", block + "\xFC" + block + "\xC3\xBC",
       block + "\xC3\xBC" + block + "\xC3\xBC"},
      {"lead byte before a sequence", "\xC3\xC3\xBC", "\xC3\x83\xC3\xBC"},
      {"continuation byte after a sequence", "\xC3\xBC\xBC", "\xC3\xBC\xC2\xBC"},
      {"pure Windows-1252", "M\xFCller Caf\xE9 \x80 \x9F \xD7 \x81\x8D\x8F\x90\x9D",
       "M\xC3\xBCller Caf\xC3\xA9 \xE2\x82\xAC \xC5\xB8 \xC3\x97 "
       "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
      {"UTF-8 and Windows-1252 names in one file",
       "<T N=\"M\xC3\xBCller\"/><T N=\"M\xFCller\"/><T N=\"\xE2\x82\xAC \x80\"/>",
       "<T N=\"M\xC3\xBCller\"/><T N=\"M\xC3\xBCller\"/><T N=\"\xE2\x82\xAC \xE2\x82\xAC\"/>"},
      {"three-byte sequence cut short at the end", "Caf\xC3\xA9 \xE2\x82",
       "Caf\xC3\xA9 \xC3\xA2\xE2\x80\x9A"},
      {"four-byte sequence cut short at the end", "x\xF0\x9F\x98", "x\xC3\xB0\xC5\xB8\xCB\x9C"},
      {"overlong two bytes", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
      {"overlong three bytes", "\xE0\x80\xAF", "\xC3\xA0\xE2\x82\xAC\xC2\xAF"},
      {"surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC"},
      // The known price: Windows-1252 text whose neighbouring characters form valid UTF-8
      // ("\xC3\xBC" is "Ã¼" there) reads them as UTF-8.
      {"Windows-1252 that looks like UTF-8", "\xC3\xBC \xFC", "\xC3\xBC \xC3\xBC"},
  };
  for (const auto& c : cases) {
    const auto text = DecodeFileText(c.bytes);
    ASSERT_TRUE(text) << c.what;
    EXPECT_EQ(*text, c.text) << c.what;
  }
}

// Behind a UTF-16 mark each half of a surrogate pair that has no other half becomes U+FFFD,
// wherever it stands; a whole pair is one character.
TEST(TextEncoding, HalfASurrogatePairInUtf16IsAReplacementCharacter) {
  const std::string replacement = "\xEF\xBF\xBD";
  struct {
    const char* what;
    std::u16string units;
    std::string text;
  } const cases[] = {
      {"whole pair", u"a\xD83D\xDE00", "a\xF0\x9F\x98\x80"},
      {"high half last", u"ab\xD800", "ab" + replacement},
      {"low half first",
       u"\xDC00"
       u"ab",
       replacement + "ab"},
      {"high half before a letter",
       u"a\xDBFF"
       u"b",
       "a" + replacement + "b"},
      {"halves in the wrong order", u"\xDC00\xD800", replacement + replacement},
      {"two high halves, then a whole pair", u"\xD800\xD83D\xDE00",
       replacement + "\xF0\x9F\x98\x80"},
  };
  for (const auto& c : cases)
    for (const bool bigEndian : {false, true}) {
      const auto text = DecodeFileText(Utf16(c.units, bigEndian));
      ASSERT_TRUE(text) << c.what;
      EXPECT_EQ(*text, c.text) << c.what << (bigEndian ? ", big endian" : ", little endian");
    }
}

TEST(TextEncoding, ValidUtf8IsHandedBackWithoutACopy) {
  std::string bytes = std::string(100, 'a') + "M\xC3\xBCller";
  const char* const storage = bytes.data();
  const auto text = DecodeFileText(std::move(bytes));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->data(), storage);
}

TEST(TextEncoding, ValidUtf8IsToldFromEverythingElse) {
  const std::string block(40, 'a');  // long enough for the fast path over plain ASCII
  for (const std::string& valid : {std::string(), block, block + "\xC3\xA9" + block,
                                   std::string("\xF4\x8F\xBF\xBF"), std::string("\xEF\xBB\xBF")})
    EXPECT_TRUE(IsValidUtf8(valid)) << valid;
  for (const std::string& invalid :
       {std::string("\xC0\x80"), std::string("\xE0\x80\x80"), std::string("\xED\xA0\x80"),
        std::string("\xF4\x90\x80\x80"), std::string("\xC3"), block + "\xC3(",
        block + block + "\x80", std::string("\xFF")})
    EXPECT_FALSE(IsValidUtf8(invalid)) << invalid;
}

TEST(TextEncoding, CleanTextKeepsOnlyWhatXmlCanCarry) {
  struct {
    std::string in, out;
  } const cases[] = {{"plain\ttext\r\n", "plain\ttext\r\n"},
                     {"a\x01"
                      "b\x1F"
                      "c",
                      "abc"},
                     {"\xED\xA0\x80x", "x"},  // a surrogate from &#xD800;
                     {"\xEF\xBF\xBEy\xEF\xBF\xBF", "y"},
                     {"bad\xC3(", "bad\xEF\xBF\xBD("},
                     {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"}};
  for (const auto& c : cases) {
    std::string text = c.in;
    CleanText(text);
    EXPECT_EQ(text, c.out);
  }
}

// A UTF-8 file with one byte that is not UTF-8 (an editor that saved a dash in the code
// page): the names around it load as they are and are saved back as UTF-8.
TEST_F(StorageFixture, AStrayByteInAUtf8FileLeavesTheOtherNamesAlone) {
  ASSERT_TRUE(
      LoadText(DataFile("<TaskList>\n"
                        "<Task Name=\"M\xC3\xBCller\" Category=\"B\xC3\xBCro\" Priority=\"2\" "
                        "WorkTime=\"0\" Created=\"2011-06-01 08:00:00\"/>\n"
                        "<Task Name=\"Notes \x96 draft\" Category=\"B\xC3\xBCro\" Priority=\"1\" "
                        "WorkTime=\"0\" Created=\"2011-06-01 08:00:00\"/>\n"
                        "</TaskList>")));
  EXPECT_EQ(Names(), (std::vector<std::string>{"M\xC3\xBCller", "Notes \xE2\x80\x93 draft"}));
  EXPECT_EQ(list->Tasks[0]->GetCategoryName(), "B\xC3\xBCro");

  ASSERT_TRUE(list->Save());
  const std::string saved = ReadBytes(DataPath());
  EXPECT_TRUE(IsValidUtf8(saved));
  EXPECT_NE(saved.find("Name=\"M\xC3\xBCller\""), std::string::npos) << saved;
  EXPECT_NE(saved.find("Category=\"B\xC3\xBCro\""), std::string::npos) << saved;
  EXPECT_NE(saved.find("Name=\"Notes \xE2\x80\x93 draft\""), std::string::npos) << saved;
}

TEST_F(StorageFixture, CharacterReferencesToWhatXmlCannotCarryAreDropped) {
  ASSERT_TRUE(LoadText(OneTask("a&#1;b&#xD800;c&#xFFFF;d")));
  ASSERT_EQ(list->TaskCount(), 1u);
  EXPECT_EQ(list->Tasks[0]->Name, "abcd");
}

}  // namespace
