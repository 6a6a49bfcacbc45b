// What the loader does not understand is never lost: content of a later version or another
// tool (attributes, elements, comments) is written back by the next save, and what the loader
// has to pass over makes the load partly read, with the file kept aside before any save.
#include <pugixml.hpp>

#include <cstdlib>
#include <regex>

#include "StorageTestSupport.h"
#include "WorkedExample.h"

namespace {

using Unknown = StorageFixture;

const char* const CopyName = "Horalog.xml.damaged-20110619-110000";

// A file with something unknown on and in every element the loader reads, and around the root.
const std::string UnknownEverywhere = CrLf(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!-- before the root -->\n"
    "<Horalog MaxIdleSeconds=\"90\" Theme=\"dark\" xmlns:x=\"urn:later\" SortBy=\"Name\">\n"
    "  <!-- a comment in the root -->\n"
    "  <Later Version=\"3\"><Setting Key=\"a\" Value=\"&lt;b&gt; &amp; c\"/></Later>\n"
    "  <TaskList Sorted=\"yes\">\n"
    "    <Task Name=\"a\" Colour=\"red\" Category=\"c\" Priority=\"1\" WorkTime=\"30\" "
    "Created=\"2011-06-17 08:00:00\" x:Tag=\"t\">\n"
    "      <Count Start=\"2011-06-17 09:00:00\" Time=\"20\" WorkTime=\"10\" Offset=\"+02:00\">"
    "<Note>first</Note></Count>\n"
    "      <Count Start=\"2011-06-17 10:00:00\" Time=\"20\" WorkTime=\"20\"/>\n"
    "      <Tag Name=\"urgent\"/>\n"
    "      <!-- about task a -->\n"
    "    </Task>\n"
    "    <Folder Name=\"later\"><Task Name=\"inside\"/></Folder>\n"
    "    loose text\n"
    "  </TaskList>\n"
    "  <EfficiencyList Kind=\"days\">\n"
    "    <Efficiency Date=\"2011-06-10\" Time=\"7\" PauseTime=\"1\" WorkTime=\"5\" Mood=\"good\">"
    "<![CDATA[x < y]]></Efficiency>\n"
    "    <Efficiency Date=\"2011-06-19\" Time=\"9\" PauseTime=\"0\" WorkTime=\"9\" "
    "Mood=\"today\"/>\n"
    "    <Summary Weeks=\"1\"/>\n"
    "  </EfficiencyList>\n"
    "  <x:Extra/>\n"
    "</Horalog>\n"
    "<?later instruction?>\n"
    "<!-- after the root -->\n");

// Where each unknown piece must be found in a saved file (XPath), with what it holds.
const char* const UnknownPieces[] = {
    "/comment()[. = ' before the root ']",
    "/Horalog[@Theme = 'dark' and @MaxIdleSeconds = '90']",
    "/Horalog/comment()[. = ' a comment in the root ']",
    "/Horalog/Later[@Version = '3']/Setting[@Key = 'a' and @Value = '<b> & c']",
    "/Horalog/TaskList[@Sorted = 'yes']",
    "/Horalog/TaskList/Task[@Name = 'a' and @Colour = 'red' and @x:Tag = 't']",
    ("/Horalog/TaskList/Task/Count[1][@Offset = '+02:00' and @Start = '2011-06-17 09:00:00']"
     "/Note[. = 'first']"),
    "/Horalog/TaskList/Task/Tag[@Name = 'urgent']",
    "/Horalog/TaskList/Task/comment()[. = ' about task a ']",
    "/Horalog/TaskList/Folder[@Name = 'later']/Task[@Name = 'inside']",
    "/Horalog/TaskList/text()[contains(., 'loose text')]",
    "/Horalog/EfficiencyList[@Kind = 'days']",
    "/Horalog/EfficiencyList/Efficiency[@Date = '2011-06-10' and @Mood = 'good'][. = 'x < y']",
    "/Horalog/EfficiencyList/Efficiency[@Date = '2011-06-19' and @Mood = 'today']",
    "/Horalog/EfficiencyList/Summary[@Weeks = '1']",
    "/Horalog/x:Extra",
    "/processing-instruction('later')",
    "/comment()[. = ' after the root ']",
};

// The pieces that the text lacks.
std::vector<std::string> MissingPieces(const std::string& text) {
  pugi::xml_document document;
  EXPECT_TRUE(document.load_string(text.c_str(),
                                   pugi::parse_default | pugi::parse_comments | pugi::parse_pi));
  std::vector<std::string> missing;
  for (const char* piece : UnknownPieces)
    if (!document.select_node(piece)) missing.push_back(piece);
  return missing;
}

TEST_F(Unknown, ContentOfEveryElementIsWrittenBackAndStaysTheSame) {
  ASSERT_TRUE(LoadText(UnknownEverywhere));
  ASSERT_TRUE(MissingPieces(UnknownEverywhere).empty());
  EXPECT_EQ(store.LastLoad().PassedOver, 0u);
  ASSERT_EQ(Names(), std::vector<std::string>{"a"});
  EXPECT_EQ(list->Tasks[0]->Counts.size(), 2u);
  EXPECT_EQ(list->Efficiencies.size(), 1u);
  ASSERT_TRUE(list->Save());
  const std::string saved = ReadBytes(DataPath());
  EXPECT_EQ(MissingPieces(saved), std::vector<std::string>{}) << saved;
  EXPECT_EQ(FilesIn(folder.Path), std::set<std::string>{"Horalog.xml"}) << "nothing to keep aside";

  // Read again, the saved file is read whole and saved as the same text.
  ASSERT_TRUE(Restart(clock.Now()));
  EXPECT_EQ(store.LastLoad().PassedOver, 0u);
  EXPECT_EQ(list->Tasks[0]->Counts.size(), 2u);
  ASSERT_TRUE(list->Save());
  EXPECT_EQ(ReadBytes(DataPath()), saved);
}

// What leaves the data file for the archive takes its unknown content along: a deleted task
// with its intervals', and a record two years old.
TEST_F(Unknown, WhatIsArchivedCarriesItsUnknownContent) {
  std::string text = UnknownEverywhere;
  text.replace(text.find("Date=\"2011-06-10\""), 17, "Date=\"2009-06-10\"");
  ASSERT_TRUE(LoadText(text));
  EXPECT_EQ(store.LastLoad().Archived.size(), 1u);
  ASSERT_TRUE(list->DeleteRow(0));
  pugi::xml_document archive;
  ASSERT_TRUE(archive.load_file(ArchivePath().c_str()));
  for (const char* piece :
       {"/Horalog/TaskList/Task[@Name = 'a' and @Colour = 'red']/Count[@Offset = '+02:00']/Note",
        "/Horalog/TaskList/Task/Tag[@Name = 'urgent']",
        "/Horalog/EfficiencyList/Efficiency[@Date = '2009-06-10' and @Mood = 'good']"})
    EXPECT_TRUE(archive.select_node(piece)) << piece;
}

// A file that the loader can only partly read, and what it passes over.
struct HostileCase {
  const char* name;
  std::string text;
  size_t passedOver;
};

std::string Task(const std::string& attributes, const std::string& inside = "") {
  return "<Task " + attributes + ">" + inside + "</Task>";
}
const std::string Full =
    "Name=\"t\" Category=\"c\" Priority=\"1\" WorkTime=\"600\" Created=\"2011-06-17 08:00:00\"";
const std::string AnInterval =
    "<Count Start=\"2011-06-17 09:00:00\" Time=\"600\" WorkTime=\"600\"/>";
std::string InTasks(const std::string& tasks) { return "<TaskList>" + tasks + "</TaskList>"; }
std::string InDays(const std::string& days) {
  return "<EfficiencyList>" + days + "</EfficiencyList>";
}
std::string Day(const std::string& date,
                const std::string& rest = " Time=\"7\" PauseTime=\"1\" WorkTime=\"5\"") {
  return "<Efficiency Date=\"" + date + "\"" + rest + "/>";
}
// Every hostile file also carries an unknown attribute on its root, which the save keeps.
std::string Hostile(const std::string& inside, const std::string& rootAttributes = "") {
  return DataFile(inside, " Later=\"kept\"" + rootAttributes);
}

class PartlyRead : public StorageFixture, public ::testing::WithParamInterface<HostileCase> {};

// After the load and a save, what the loader passed over is in the copy kept aside (the file
// as it was, byte for byte), what it kept is in the new file, and the report tells how much
// was passed over and where the copy is, for the program to tell the user. The next start
// reads the saved file whole: nothing more to tell, no second copy.
TEST_P(PartlyRead, KeepsTheFileAsideAndCountsWhatItPassedOver) {
  const HostileCase& c = GetParam();
  ASSERT_TRUE(LoadText(c.text));
  EXPECT_EQ(store.LastLoad().PassedOver, c.passedOver);
  EXPECT_EQ(store.LastLoad().SetAsideCopy, folder.Path / CopyName);
  EXPECT_EQ(ReadBytes(folder.Path / CopyName), c.text);
  ASSERT_TRUE(list->Save());
  EXPECT_EQ(ReadBytes(folder.Path / CopyName), c.text);
  EXPECT_NE(ReadBytes(DataPath()).find(" Later=\"kept\""), std::string::npos);

  source.Advance(60000);
  ASSERT_TRUE(Restart(clock.Now()));
  EXPECT_EQ(store.LastLoad().PassedOver, 0u);
  EXPECT_TRUE(store.LastLoad().SetAsideCopy.empty());
  EXPECT_EQ(FilesIn(folder.Path), (std::set<std::string>{"Horalog.xml", CopyName}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PartlyRead,
    ::testing::Values(
        HostileCase{
            "TaskWithoutPriority",
            Hostile(InTasks(
                Task("Name=\"t\" Category=\"c\" WorkTime=\"600\" Created=\"2011-06-17 08:00:00\"",
                     AnInterval))),
            1},
        HostileCase{
            "TaskWithoutCategory",
            Hostile(InTasks(
                Task("Name=\"t\" Priority=\"1\" WorkTime=\"600\" Created=\"2011-06-17 08:00:00\"",
                     AnInterval))),
            1},
        HostileCase{"IntervalOnFebruary30",
                    Hostile(InTasks(Task(
                        Full, "<Count Start=\"2011-02-30 10:00:00\" Time=\"5\" WorkTime=\"5\"/>" +
                                  AnInterval))),
                    1},
        HostileCase{"IntervalAt25h61m61s",
                    Hostile(InTasks(Task(
                        Full, "<Count Start=\"2011-06-17 25:61:61\" Time=\"5\" WorkTime=\"5\"/>"))),
                    1},
        HostileCase{
            "IntervalWithoutTime",
            Hostile(InTasks(Task(Full, "<Count Start=\"2011-06-17 10:00:00\" WorkTime=\"5\"/>"))),
            1},
        HostileCase{
            "IntervalWithoutADate",
            Hostile(InTasks(Task(Full, "<Count Start=\"soon\" Time=\"5\" WorkTime=\"5\"/>"))), 1},
        HostileCase{"DayOnFebruary30", Hostile(InDays(Day("2011-02-30") + Day("2011-06-10"))), 1},
        HostileCase{"DayWithoutPauseTime",
                    Hostile(InDays(Day("2011-06-10", " Time=\"7\" WorkTime=\"5\""))), 1},
        HostileCase{"CreatedWithoutNumbers",
                    Hostile(InTasks(Task(
                        "Name=\"t\" Category=\"c\" Priority=\"1\" WorkTime=\"6\" Created=\"x\""))),
                    1},
        HostileCase{"WorkTimeWithASpace",
                    Hostile(InTasks(Task("Name=\"t\" Category=\"c\" Priority=\"1\" WorkTime=\" 5\" "
                                         "Created=\"2011-06-17 08:00:00\""))),
                    1},
        HostileCase{
            "TimesAsExponentsEmptyAndTooLarge",
            Hostile(
                InTasks(Task(Full,
                             "<Count Start=\"2011-06-17 10:00:00\" Time=\"1e9\" WorkTime=\"\"/>")) +
                InDays(Day("2011-06-10",
                           " Time=\"99999999999\" PauseTime=\"-5\" WorkTime=\"5 \""))),
            5},
        HostileCase{"ValuesBeyondTheirRange",
                    Hostile(InTasks(Task("Name=\"t\" Category=\"c\" Priority=\"300\" "
                                         "WorkTime=\"6\" Created=\"2011-06-17 08:00:00\"")),
                            " MaxIdleSeconds=\"3\" HotKey=\"200\" ReminderActiveMinutes=\"0\""),
                    4},
        HostileCase{"SettingsThatAreNoValues",
                    Hostile("",
                            " HotKey=\"T\" SortBy=\"name\" ForgottenTimerReminder=\"maybe\" "
                            "LongMeasurementHours=\"\""),
                    4},
        HostileCase{"AnAttributeTwice",
                    Hostile(InTasks(Task(Full + " Colour=\"red\" Colour=\"blue\" Priority=\"2\""))),
                    2},
        HostileCase{
            "TwoRecordsOfADayThatKeepDifferentValues",
            Hostile(
                InDays(Day("2011-06-10", " Time=\"1\" PauseTime=\"0\" WorkTime=\"1\" Mood=\"a\"") +
                       Day("2011-06-10", " Time=\"1\" PauseTime=\"0\" WorkTime=\"1\" Mood=\"b\""))),
            1},
        HostileCase{"UnknownContentWithACharacterXmlCannotCarry",
                    Hostile(InTasks(Task(Full + " Colour=\"&#1;\""))), 1},
        HostileCase{
            "ANameWithACharacterXmlCannotCarry",
            Hostile(InTasks(Task("Name=\"a&#1;b\" Category=\"c\" Priority=\"1\" WorkTime=\"6\" "
                                 "Created=\"2011-06-17 08:00:00\""))),
            1},
        HostileCase{"AnotherProgramsRoot",
                    "<Timesheet Later=\"kept\" SortBy=\"Name\"><TaskList>" + Task(Full) +
                        "</TaskList><!-- c --></Timesheet>",
                    3}),
    [](const auto& info) { return info.param.name; });

// One rule for every number of the file: an optional sign and decimal digits within 32 bits,
// nothing else. A text that is no number and a number beyond its field both change what the
// file says, so they are passed over; the writer's own forms, a plus sign and leading zeros
// read as the number they are.
TEST_F(Unknown, NumbersFollowOneRule) {
  const struct {
    const char* stored;
    uint32_t seconds;
    bool passedOver;
  } cases[] = {{"5", 5, false},
               {"+5", 5, false},
               {"007", 7, false},
               {"4294967295", 4294967295u, false},
               {" 5", 0, true},
               {"5 ", 0, true},
               {"1e9", 0, true},
               {"5.0", 0, true},
               {"99999999999", 0, true},
               {"4294967296", 0, true},
               {"", 0, true},
               {"-5", 0, true},
               {"+", 0, true},
               {"0x10", 0, true}};
  for (const auto& c : cases) {
    ASSERT_TRUE(LoadText(
        DataFile(InTasks(Task(std::string("Name=\"t\" Category=\"c\" Priority=\"1\" WorkTime=\"") +
                              c.stored + "\" Created=\"2011-06-17 08:00:00\"")))))
        << c.stored;
    ASSERT_EQ(list->TaskCount(), 1u);
    EXPECT_EQ(list->Tasks[0]->StoredWorkSeconds, c.seconds) << c.stored;
    EXPECT_EQ(store.LastLoad().PassedOver, c.passedOver ? 1u : 0u) << c.stored;
    EXPECT_EQ(store.LastLoad().SetAsideCopy.empty(), !c.passedOver) << c.stored;
    for (const auto& entry : fs::directory_iterator(folder.Path))
      if (entry.path() != DataPath()) fs::remove(entry.path());
  }
}

// Active="False" is no active task; only a value that reads as false says no, and every other
// one (what the writer puts, an empty value, a word) marks the task as its presence did.
TEST_F(Unknown, ActiveSaysNoOnlyWithAFalseValue) {
  const struct {
    const char* value;
    bool active;
  } cases[] = {{"True", true},   {"", true},       {"1", true},      {"yes", true}, {"no", true},
               {"False", false}, {"false", false}, {"FALSE", false}, {"0", false}};
  for (const auto& c : cases) {
    ASSERT_TRUE(LoadText(DataFile(InTasks(Task(Full + " Active=\"" + c.value + "\"")))));
    ASSERT_EQ(list->TaskCount(), 1u);
    EXPECT_EQ(list->Tasks[0]->Active, c.active) << c.value;
    EXPECT_EQ(store.LastLoad().PassedOver, 0u) << c.value;
  }
}

}  // namespace
