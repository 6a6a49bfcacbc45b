// What the loader accepts and how it reads each value: clamps, defaults, 8-bit values,
// letter case, skipped elements, several lists, a foreign root and the active task.
#include <regex>

#include "StorageTestSupport.h"
#include "WorkedExample.h"

namespace {

using Reader = StorageFixture;

// Each case gives the text added to the root element's attributes and the settings the list must
// hold after loading it.
struct SettingsCase {
  const char* attributes;
  int32_t maxIdleSeconds;
  int hotKey;
  bool showAtStartup;
  int sortBy;
};

class SettingsAreRead : public StorageFixture,
                        public ::testing::WithParamInterface<SettingsCase> {};

// The loaded file has the root with the case's attributes and no lists. The cast to uint8_t
// compares HotKey as a byte from 0 to 255, so a stored -55 is checked as 256 - 55 = 201 = 0xC9,
// and 321 keeps its low 8 bits, 321 - 256 = 65.
TEST_P(SettingsAreRead, FromTheRootElement) {
  const SettingsCase& c = GetParam();
  ASSERT_TRUE(LoadText(DataFile("", c.attributes))) << c.attributes;
  EXPECT_EQ(list->MaxIdleSeconds, c.maxIdleSeconds);
  EXPECT_EQ(static_cast<uint8_t>(list->HotKey), c.hotKey);
  EXPECT_EQ(list->ShowAtStartup, c.showAtStartup);
  EXPECT_EQ(list->SortBy, c.sortBy);
}

// MaxIdleSeconds is held to 5..9999: 3 gives 5, while 10000 and -1 give 9999, and "abc" keeps 60.
// A HotKey letter instead of a number keeps 84. ShowAtStartup is false for "FALSE" and "0" but
// true for "-2". SortBy gives 1 only for "Name" exactly; "Category", "name" and "" give 2.
// Attribute names are compared with letter case, so maxidleseconds is passed over like Unknown.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsAreRead,
    ::testing::Values(
        SettingsCase{"", 60, 84, true, 0},  // each missing attribute leaves its default
        SettingsCase{" MaxIdleSeconds=\"3\"", 5, 84, true, 0},
        SettingsCase{" MaxIdleSeconds=\"10000\"", 9999, 84, true, 0},
        SettingsCase{" MaxIdleSeconds=\"-1\"", 9999, 84, true, 0},
        SettingsCase{" MaxIdleSeconds=\"abc\"", 60, 84, true, 0},
        SettingsCase{" MaxIdleSeconds=\"120\" HotKey=\"65\"", 120, 65, true, 0},
        SettingsCase{" HotKey=\"321\"", 60, 65, true, 0},  // low 8 bits
        SettingsCase{" HotKey=\"-55\"", 60, 0xC9, true, 0},
        SettingsCase{" HotKey=\"T\"", 60, 84, true, 0},
        SettingsCase{" ShowAtStartup=\"FALSE\"", 60, 84, false, 0},
        SettingsCase{" ShowAtStartup=\"True\"", 60, 84, true, 0},
        SettingsCase{" ShowAtStartup=\"0\"", 60, 84, false, 0},
        SettingsCase{" ShowAtStartup=\"-2\"", 60, 84, true, 0},
        SettingsCase{" SortBy=\"Name\"", 60, 84, true, 1},
        SettingsCase{" SortBy=\"Category\"", 60, 84, true, 2},
        SettingsCase{" SortBy=\"name\"", 60, 84, true, 2},  // compared with letter case
        SettingsCase{" SortBy=\"\"", 60, 84, true, 2},
        SettingsCase{" SortBy=\"Name\" Unknown=\"x\" maxidleseconds=\"7\"", 60, 84, true, 1}));

// These are the settings that came later. startWithDesktop defaults to true, so most cases need
// not give it.
struct ReminderCase {
  const char* attributes;
  int32_t returnFromIdleMinutes;
  bool reminder;
  int32_t activeMinutes;
  int32_t longMeasurementHours;
  bool startWithDesktop = true;
};

// Lets googletest print a failing case as its attribute text rather than as the struct's raw
// bytes.
void PrintTo(const ReminderCase& c, std::ostream* out) { *out << c.attributes; }

class ReminderSettingsAreRead : public StorageFixture,
                                public ::testing::WithParamInterface<ReminderCase> {};

// The settings that came later: a file from before them keeps their defaults, and no value
// of theirs makes a file damaged.
TEST_P(ReminderSettingsAreRead, WithinTheirRangesAndNeverAsAnError) {
  const ReminderCase& c = GetParam();
  // ASSERT stops the case when the load does not succeed, which is the failure the test's name
  // rules out.
  ASSERT_TRUE(LoadText(DataFile("", c.attributes)));
  EXPECT_EQ(list->ReturnFromIdleMinutes, c.returnFromIdleMinutes);
  EXPECT_EQ(list->ForgottenTimerReminder, c.reminder);
  EXPECT_EQ(list->ReminderActiveMinutes, c.activeMinutes);
  EXPECT_EQ(list->LongMeasurementHours, c.longMeasurementHours);
  EXPECT_EQ(list->StartWithDesktop, c.startWithDesktop);
}

// Minutes are held to 1..1440 and hours to 1..24: 0 and -3 give 1, 99999 and 4294967295 give 1440,
// and 25 gives 24. "abc", "maybe" and "" keep the defaults. ForgottenTimerReminder takes "TRUE"
// and "1" as true, and StartWithDesktop takes "0" as false. A lower-case returnfromidleminutes is
// passed over, and ShowAtStartup does not touch these settings.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReminderSettingsAreRead,
    ::testing::Values(
        ReminderCase{"", 5, false, 10, 4},
        ReminderCase{" ReturnFromIdleMinutes=\"15\" ForgottenTimerReminder=\"true\" "
                     "ReminderActiveMinutes=\"20\" "
                     "LongMeasurementHours=\"8\" StartWithDesktop=\"false\"",
                     15, true, 20, 8, false},
        ReminderCase{
            " ReturnFromIdleMinutes=\"0\" ReminderActiveMinutes=\"-3\" LongMeasurementHours=\"25\"",
            1, false, 1, 24},
        ReminderCase{" ReturnFromIdleMinutes=\"99999\" ReminderActiveMinutes=\"4294967295\"", 1440,
                     false, 1440, 4},
        ReminderCase{" ReturnFromIdleMinutes=\"abc\" ForgottenTimerReminder=\"maybe\" "
                     "LongMeasurementHours=\"\" StartWithDesktop=\"maybe\"",
                     5, false, 10, 4, true},
        ReminderCase{" ForgottenTimerReminder=\"TRUE\" returnfromidleminutes=\"30\"", 5, true, 10,
                     4},
        ReminderCase{" ForgottenTimerReminder=\"1\" ShowAtStartup=\"false\"", 5, true, 10, 4},
        ReminderCase{" StartWithDesktop=\"0\"", 5, false, 10, 4, false},
        ReminderCase{" StartWithDesktop=\"TRUE\"", 5, false, 10, 4, true}));

// An attribute the reader does not know, on any element, changes nothing it reads: so a
// program from before the reminder settings reads a file that has them as it read files
// before, and this one reads the attributes of a later version the same way. The save writes
// each of them back after the attributes it writes itself: the file saved from the later
// one is the file saved from the known one with them added.
TEST_F(Reader, UnknownAttributesOnEveryElementChangeNothingAndAreWrittenBack) {
  const std::string known = WorkedExampleText();
  // Puts Later="1" right after the name of each of the six known elements. The captured space, '>'
  // or '/' is put back after it, so "<Count Start" becomes "<Count Later=\"1\" Start".
  const std::string later = std::regex_replace(
      known, std::regex("<(Horalog|TaskList|Task|Count|EfficiencyList|Efficiency)([ >/])"),
      "<$1 Later=\"1\"$2");
  // Checks that the substitution matched. Without a match, both saves would start from the same
  // text and the comparison below would pass for nothing.
  ASSERT_NE(later.find("<Count Later=\"1\" Start"), std::string::npos);
  ASSERT_TRUE(LoadText(later));
  // PassedOver counts the elements the load left out; 0 means the extra attribute made no element
  // unreadable.
  EXPECT_EQ(store.LastLoad().PassedOver, 0u);
  ASSERT_TRUE(list->Save());
  const std::string fromLater = ReadBytes(DataPath());
  // Loading the known text replaces the model, so the second save writes only the attributes the
  // reader knows.
  ASSERT_TRUE(LoadText(known));
  ASSERT_TRUE(list->Save());
  const std::string fromKnown = ReadBytes(DataPath());
  // The pattern matches each start tag of those elements with all its name="value" pairs. It puts
  // Later="1" after the last pair, before the optional space and the closing "/>" or ">". The
  // result must equal the later file byte for byte.
  EXPECT_EQ(
      std::regex_replace(fromKnown,
                         std::regex("(<(Horalog|TaskList|Task|Count|EfficiencyList|Efficiency)"
                                    "( [A-Za-z]+=\"[^\"]*\")*)( ?/?>)"),
                         "$1 Later=\"1\"$4"),
      fromLater);
  // The worked example holds two tasks.
  EXPECT_EQ(list->TaskCount(), 2u);
}

// Priority and WorkTime are given as text, with what the single loaded task must then hold.
struct TaskValueCase {
  const char* priority;
  const char* workTime;
  int expectedPriority;
  uint32_t expectedWorkTime;
};

class TaskValuesAreRead : public StorageFixture,
                          public ::testing::WithParamInterface<TaskValueCase> {};

TEST_P(TaskValuesAreRead, AsNumbersOrDefaults) {
  const TaskValueCase& c = GetParam();
  ASSERT_TRUE(LoadText(
      DataFile(std::string("<TaskList><Task Name=\"t\" Category=\"c\" Priority=\"") + c.priority +
               "\" WorkTime=\"" + c.workTime + "\" Created=\"2011-06-17 08:30:12\"/></TaskList>")));
  ASSERT_EQ(list->TaskCount(), 1u);
  EXPECT_EQ(list->Tasks[0]->Priority, c.expectedPriority);
  EXPECT_EQ(list->Tasks[0]->StoredWorkSeconds, c.expectedWorkTime);
}

// Priority keeps 8 bits: "300" gives 44 and "-1" gives 255, while "abc" and "" give 128. WorkTime
// takes values up to 4294967295. "4294967296", one past that, gives 0 rather than wrapping, as do
// "x1", the leading space of " 12" and the negative numbers.
INSTANTIATE_TEST_SUITE_P(
    Cases, TaskValuesAreRead,
    ::testing::Values(TaskValueCase{"192", "5520", 192, 5520}, TaskValueCase{"abc", "x1", 128, 0},
                      TaskValueCase{"300", "4294967295", 44, 4294967295u},
                      TaskValueCase{"-1", "4294967296", 255, 0}, TaskValueCase{"", " 12", 128, 0},
                      // A negative WorkTime is no time, not its 32-bit wrap.
                      TaskValueCase{"1", "-3600", 1, 0}, TaskValueCase{"1", "-2147483648", 1, 0},
                      TaskValueCase{"1", "4294963696", 1, 4294963696u}));

// Every stored duration is unsigned: a negative number (a hand-edited file) reads as no
// time in each place that holds seconds, while the writer's largest values read back whole.
TEST_F(Reader, NegativeSecondsAreNoTimeWhereverSecondsAreStored) {
  // Each string goes into every seconds attribute of a task, its one interval and two day records.
  // "+25" shows that a leading plus is read. 2147483648 and 4294963696 lie above the signed 32-bit
  // range yet must read back whole.
  const struct {
    const char* stored;
    uint32_t seconds;
  } cases[] = {{"-3600", 0},
               {"-1", 0},
               {"-2147483648", 0},
               {"+25", 25},
               {"2147483648", 2147483648u},
               {"4294963696", 4294963696u}};
  for (const auto& c : cases) {
    const std::string s = c.stored;
    // Only one Efficiency stays in the list: the 2011-06-19 record is today for the fixture's
    // clock, and its seconds go to DayEfficiency instead.
    ASSERT_TRUE(LoadText(
        DataFile("<TaskList><Task Name=\"t\" Category=\"c\" Priority=\"1\" WorkTime=\"" + s +
                 "\" Created=\"2011-06-17 08:00:00\"><Count Start=\"2011-06-17 09:00:00\" Time=\"" +
                 s + "\" WorkTime=\"" + s +
                 "\"/></Task></TaskList><EfficiencyList>"
                 "<Efficiency Date=\"2011-06-10\" Time=\"" +
                 s + "\" PauseTime=\"" + s + "\" WorkTime=\"" + s +
                 "\"/>"
                 "<Efficiency Date=\"2011-06-19\" Time=\"" +
                 s + "\" PauseTime=\"" + s + "\" WorkTime=\"" + s +
                 "\"/>"
                 "</EfficiencyList>")))
        << c.stored;
    ASSERT_EQ(list->TaskCount(), 1u) << c.stored;
    const CTask& task = *list->Tasks[0];
    EXPECT_EQ(task.StoredWorkSeconds, c.seconds) << c.stored;
    EXPECT_EQ(task.TotalSeconds(), c.seconds) << c.stored;
    ASSERT_EQ(task.Counts.size(), 1u) << c.stored;
    // These are compared as uint32_t, so the values above 2147483647 match whatever signed type
    // these fields use.
    EXPECT_EQ(static_cast<uint32_t>(task.Counts[0].Time), c.seconds) << c.stored;
    EXPECT_EQ(static_cast<uint32_t>(task.Counts[0].WorkTime), c.seconds) << c.stored;
    ASSERT_EQ(list->Efficiencies.size(), 1u) << c.stored;
    const CEfficiency& day = list->Efficiencies[0];
    EXPECT_EQ(static_cast<uint32_t>(day.Time), c.seconds) << c.stored;
    EXPECT_EQ(static_cast<uint32_t>(day.PauseTime), c.seconds) << c.stored;
    EXPECT_EQ(static_cast<uint32_t>(day.WorkTime), c.seconds) << c.stored;
    // Today's record goes on in the day's counter.
    EXPECT_EQ(list->DayEfficiency.TotalTime(), c.seconds) << c.stored;
    EXPECT_EQ(list->DayEfficiency.TotalPauseTime(), c.seconds) << c.stored;
    EXPECT_EQ(list->DayEfficiency.TotalWorkTime(), c.seconds) << c.stored;
  }
}

TEST_F(Reader, IncompleteElementsAreSkippedWithTheirIntervals) {
  // Each task built below lacks one of these five attributes in turn. All five carry a valid
  // interval, and none of them may be loaded.
  const std::pair<std::string, std::string> required[] = {{"Name", "n"},
                                                          {"Category", "c"},
                                                          {"Priority", "1"},
                                                          {"WorkTime", "1"},
                                                          {"Created", "2011-06-17 08:00:00"}};
  std::string tasks;
  for (const auto& [missing, unused] : required) {
    tasks += "<Task";
    for (const auto& [name, value] : required)
      if (name != missing) tasks += " " + name + "=\"" + value + "\"";
    tasks += "><Count Start=\"2011-06-17 09:00:00\" Time=\"5\" WorkTime=\"4\"/></Task>";
  }
  // In "kept" only the last Count survives. The first three each lack an attribute, 2011-02-30 is
  // no date, and lower-case <count> is not a Count. Time="abc" reads as 0 instead of skipping that
  // interval. Day records follow the same rules: a missing PauseTime or an impossible date skips
  // the record, while PauseTime="x" reads as 0. The comment, the text, <Other/>, <task> and the
  // TaskList inside <Unknown> are all passed over.
  ASSERT_TRUE(LoadText(DataFile(
      "<TaskList>" + tasks +
      "<Task Name=\"kept\" Category=\"c\" Priority=\"1\" WorkTime=\"1\" Created=\"2011-06-17 "
      "08:00:00\">"
      "<Count Time=\"1\" WorkTime=\"1\"/><Count Start=\"2011-06-17 09:00:00\" WorkTime=\"1\"/>"
      "<Count Start=\"2011-06-17 09:00:00\" Time=\"1\"/>"
      "<Count Start=\"2011-02-30 10:00:00\" Time=\"2\" WorkTime=\"2\"/>"
      "<count Start=\"2011-06-17 09:00:00\" Time=\"3\" WorkTime=\"3\"/>"
      "<Count Start=\"2011-06-17 10:00:00\" Time=\"abc\" WorkTime=\"6\"/></Task>"
      "<task Name=\"lower case\" Category=\"c\" Priority=\"1\" WorkTime=\"1\" Created=\"2011-06-17 "
      "08:00:00\"/>"
      "</TaskList><EfficiencyList>"
      "<Efficiency Date=\"2011-06-10\" Time=\"1\" WorkTime=\"1\"/>"
      "<Efficiency Date=\"2011-02-30\" Time=\"1\" PauseTime=\"1\" WorkTime=\"1\"/>"
      "<Efficiency Date=\"2011-06-11\" Time=\"7\" PauseTime=\"x\" WorkTime=\"5\"/>"
      "<!-- a comment --> text <Other/></EfficiencyList><Unknown><TaskList/></Unknown>")));
  EXPECT_EQ(Names(), std::vector<std::string>{"kept"});
  EXPECT_EQ(list->Tasks[0]->Counts, (std::vector<CCount>{{At(2011, 6, 17, 10, 0, 0), 0, 6}}));
  EXPECT_EQ(list->Efficiencies, (std::vector<CEfficiency>{{At(2011, 6, 11), 7, 0, 5}}));
  EXPECT_EQ(list->CategoryCount(), 1u);
}

TEST_F(Reader, DescriptionIsOptionalAndItsLineFeedsBecomeCrLf) {
  // A Name keeps its line feed. In a description each LF becomes CR LF, the LF of an existing CR
  // LF included, so "two&#13;&#10;three" reads as "two\r\r\nthree".
  ASSERT_TRUE(LoadText(DataFile(
      "<TaskList><Task Name=\"a\" Category=\"c\" Priority=\"1\" WorkTime=\"1\" Created=\"x\"/>"
      "<Task Name=\"b&#10;c\" Description=\"one&#10;two&#13;&#10;three\" Category=\"c\" "
      "Priority=\"1\" WorkTime=\"1\" Created=\"x\"/></TaskList>")));
  ASSERT_EQ(list->TaskCount(), 2u);
  EXPECT_EQ(list->Tasks[0]->Description, "");
  EXPECT_EQ(list->Tasks[0]->Created, clock.Now());  // "x" holds no numbers
  EXPECT_EQ(list->Tasks[1]->Name, "b\nc");          // only descriptions are changed
  EXPECT_EQ(list->Tasks[1]->Description, "one\r\ntwo\r\r\nthree");
}

TEST_F(Reader, CategoriesMatchWithoutLetterCaseAndTheFirstSpellingNamesThem) {
  // "Work" and "WORK" share one category, named by the first spelling. "(UNASSIGNED)" leaves its
  // task with no category, while an empty name is a real category. The count is therefore 2: Work
  // and the empty one.
  ASSERT_TRUE(LoadText(DataFile(
      "<TaskList>"
      "<Task Name=\"a\" Category=\"Work\" Priority=\"1\" WorkTime=\"0\" Created=\"x\"/>"
      "<Task Name=\"b\" Category=\"WORK\" Priority=\"1\" WorkTime=\"0\" Created=\"x\"/>"
      "<Task Name=\"c\" Category=\"(UNASSIGNED)\" Priority=\"1\" WorkTime=\"0\" Created=\"x\"/>"
      "<Task Name=\"d\" Category=\"\" Priority=\"1\" WorkTime=\"0\" Created=\"x\"/>"
      "</TaskList>")));
  ASSERT_EQ(list->TaskCount(), 4u);
  EXPECT_EQ(list->CategoryCount(), 2u);
  EXPECT_EQ(list->Tasks[0]->Category, list->Tasks[1]->Category);
  EXPECT_EQ(list->Tasks[1]->GetCategoryName(), "Work");
  EXPECT_EQ(list->Tasks[2]->Category, nullptr);
  ASSERT_NE(list->Tasks[3]->Category, nullptr);
  EXPECT_EQ(list->Tasks[3]->Category->GetName(), "");
}

TEST_F(Reader, SeveralListsAreAllReadInDocumentOrder) {
  // Both TaskLists and both EfficiencyLists are read. SortBy="Name" puts "a" before "b" although
  // the file has them the other way round, while day records keep document order.
  ASSERT_TRUE(
      LoadText(DataFile("<EfficiencyList><Efficiency Date=\"2011-06-01\" Time=\"1\" "
                        "PauseTime=\"0\" WorkTime=\"0\"/></EfficiencyList>"
                        "<TaskList><Task Name=\"b\" Category=\"c\" Priority=\"1\" WorkTime=\"0\" "
                        "Created=\"x\"/></TaskList>"
                        "<EfficiencyList><Efficiency Date=\"2011-06-02\" Time=\"2\" "
                        "PauseTime=\"0\" WorkTime=\"0\"/></EfficiencyList>"
                        "<TaskList><Task Name=\"a\" Category=\"c\" Priority=\"1\" WorkTime=\"0\" "
                        "Created=\"x\"/></TaskList>",
                        " SortBy=\"Name\"")));
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(list->Efficiencies,
            (std::vector<CEfficiency>{{At(2011, 6, 1), 1, 0, 0}, {At(2011, 6, 2), 2, 0, 0}}));
}

// The clock set forward and back again leaves two records of a day: neither total is lost.
TEST_F(Reader, TwoRecordsOfADayBecomeOneWithTheSecondsOfBoth) {
  // The two 2011-06-01 records add field by field: 100+20, 10+2 and 50+5 give 120, 12 and 55, in
  // the place of the first record. The two records of today, 2011-06-19, leave the list and sum to
  // 360, 36 and 240 in DayEfficiency.
  ASSERT_TRUE(LoadText(
      DataFile("<EfficiencyList>"
               "<Efficiency Date=\"2011-06-01\" Time=\"100\" PauseTime=\"10\" WorkTime=\"50\"/>"
               "<Efficiency Date=\"2011-06-02\" Time=\"7\" PauseTime=\"0\" WorkTime=\"7\"/>"
               "<Efficiency Date=\"2011-06-19\" Time=\"300\" PauseTime=\"30\" WorkTime=\"200\"/>"
               "<Efficiency Date=\"2011-06-01\" Time=\"20\" PauseTime=\"2\" WorkTime=\"5\"/>"
               "<Efficiency Date=\"2011-06-19\" Time=\"60\" PauseTime=\"6\" WorkTime=\"40\"/>"
               "</EfficiencyList>")));
  EXPECT_EQ(list->Efficiencies,
            (std::vector<CEfficiency>{{At(2011, 6, 1), 120, 12, 55}, {At(2011, 6, 2), 7, 0, 7}}));
  // Today's records continue in the day's counter.
  EXPECT_EQ(list->DayEfficiency.TotalTime(), 360u);
  EXPECT_EQ(list->DayEfficiency.PauseSeconds, 36u);
  EXPECT_EQ(list->DayEfficiency.WorkSeconds, 240u);
}

TEST_F(Reader, AForeignRootGivesItsSettingsAndNothingElse) {
  // The settings come from the Timesheet root, but the lists beneath it are not read: its task and
  // its day record are left out.
  ASSERT_TRUE(LoadText(
      "<Timesheet MaxIdleSeconds=\"90\" SortBy=\"Name\"><TaskList>"
      "<Task Name=\"a\" Category=\"c\" Priority=\"1\" WorkTime=\"0\" Created=\"x\"/></TaskList>"
      "<EfficiencyList><Efficiency Date=\"2011-06-01\" Time=\"1\" PauseTime=\"0\" WorkTime=\"0\"/>"
      "</EfficiencyList></Timesheet>"));
  EXPECT_EQ(list->MaxIdleSeconds, 90);
  EXPECT_EQ(list->SortBy, 1);
  EXPECT_EQ(list->TaskCount(), 0u);
  EXPECT_TRUE(list->Efficiencies.empty());
}

TEST_F(Reader, AnEmptyFileLoadsAsNothing) {
  // An empty file counts as a successful load and leaves the defaults, as a MaxIdleSeconds of 60
  // shows.
  ASSERT_TRUE(LoadText(""));
  EXPECT_EQ(list->TaskCount(), 0u);
  EXPECT_EQ(list->MaxIdleSeconds, 60);
}

// name also becomes the test's name through the generator passed to INSTANTIATE_TEST_SUITE_P.
struct ActiveCase {
  const char* name;
  std::vector<int> carriers;   // indexes of the tasks (in file order) that carry Active
  const char* expectedActive;  // nullptr: none
};

class ActiveTask : public StorageFixture, public ::testing::WithParamInterface<ActiveCase> {};

TEST_P(ActiveTask, IsTheLastCarrierOrNone) {
  std::string tasks;
  const char* names[] = {"c", "a", "b"};
  for (int i = 0; i < 3; ++i) {
    // The file order is c, a, b, and SortBy Name sorts the list to a, b, c. Carrier indexes
    // therefore count file order, not the sorted list. Each carrier has Active="no", yet the
    // expected task is active: the attribute's presence decides, not its text.
    const bool carries = std::count(GetParam().carriers.begin(), GetParam().carriers.end(), i) > 0;
    tasks += std::string("<Task Name=\"") + names[i] +
             "\" Category=\"c\" Priority=\"1\" WorkTime=\"0\" Created=\"x\"" +
             (carries ? " Active=\"no\"" : "") + "/>";
  }
  ASSERT_TRUE(LoadText(DataFile("<TaskList>" + tasks + "</TaskList>", " SortBy=\"Name\"")));
  int activeCount = 0;
  // Counting every flag catches a second carrier that stays active beside the expected one.
  for (const auto& task : list->Tasks) activeCount += task->Active;
  const CTask* active = list->GetActiveTask();
  if (GetParam().expectedActive) {
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->Name, GetParam().expectedActive);
    EXPECT_EQ(activeCount, 1);
  } else {
    EXPECT_EQ(active, nullptr);
    // With no active task, starting to measure must not start anything.
    list->StartMeasuring();
    EXPECT_FALSE(list->IsMeasuring());
  }
}

// In "Second" the carrier index 1 is "a". In "TwoCarriers", indexes 0 and 2 are c and b in file
// order, so the later carrier, b, keeps the flag and c loses it.
INSTANTIATE_TEST_SUITE_P(Cases, ActiveTask,
                         ::testing::Values(ActiveCase{"Second", {1}, "a"},
                                           ActiveCase{"TwoCarriers", {0, 2}, "b"},
                                           ActiveCase{"None", {}, nullptr}),
                         [](const auto& info) { return info.param.name; });

// Ten tasks a to j sorted by name put h at index 7. A window of 6 starting there would run past
// the last index, 9, so it starts at 10 - 6 = 4.
TEST_F(Reader, TheWindowScrollsToTheActiveTask) {
  std::string tasks;
  for (char name = 'a'; name <= 'j'; ++name)
    tasks += std::string("<Task Name=\"") + name +
             "\" Category=\"c\" Priority=\"1\" WorkTime=\"0\" Created=\"x\"" +
             (name == 'h' ? " Active=\"True\"" : "") + "/>";
  ASSERT_TRUE(LoadText(DataFile("<TaskList>" + tasks + "</TaskList>", " SortBy=\"Name\"")));
  EXPECT_EQ(list->FirstVisible, 4u);  // h is at 7; the window of 6 ends with the list
}

// The loader adds all tasks and sorts once; the order must be the one that adding them one
// by one gives, ties included.
TEST_F(Reader, LoadOrderIsTheOrderOfAddingOneByOne) {
  struct Entry {
    const char* name;
    int priority;
    const char* category;
  };
  // The entries share names, priorities, and categories that differ only in letter case, so ties
  // decide much of the order. Each Description holds the entry's file index, which tells equal
  // tasks apart.
  const Entry entries[] = {{"m", 128, "Work"},       {"b", 255, "home"}, {"m", 128, "home"},
                           {"a", 0, "(unassigned)"}, {"m", 128, "Work"}, {"Z", 128, "work"},
                           {"b", 255, "Home"},       {"", 64, "x"}};
  // The same entries are checked under each of the three sort keys.
  for (const char* sortBy : {"Priority", "Name", "Category"}) {
    std::string tasks;
    for (size_t i = 0; i < std::size(entries); ++i)
      tasks += std::string("<Task Name=\"") + entries[i].name + "\" Description=\"" +
               std::to_string(i) + "\" Category=\"" + entries[i].category + "\" Priority=\"" +
               std::to_string(entries[i].priority) + "\" WorkTime=\"0\" Created=\"x\"/>";
    ASSERT_TRUE(LoadText(
        DataFile("<TaskList>" + tasks + "</TaskList>", std::string(" SortBy=\"") + sortBy + "\"")));
    std::vector<std::string> loaded;
    for (const auto& task : list->Tasks) loaded.push_back(task->Description);

    // A second list fed through NewTask and AddTask, one task at a time with no file, gives the
    // expected order.
    CTaskList oneByOne(clock);
    // Takes the SortBy that the load read, so both lists sort by the same key.
    oneByOne.SortBy = list->SortBy;
    for (size_t i = 0; i < std::size(entries); ++i) {
      auto task = oneByOne.NewTask();
      task->Name = entries[i].name;
      task->Description = std::to_string(i);
      task->Priority = static_cast<uint8_t>(entries[i].priority);
      // ResolveCategory is used as in the load, so "Work" and "work", and "home" and "Home", meet
      // in one category on both sides.
      task->SetCategory(oneByOne.ResolveCategory(entries[i].category));
      oneByOne.AddTask(std::move(task));
    }
    std::vector<std::string> expected;
    for (const auto& task : oneByOne.Tasks) expected.push_back(task->Description);
    EXPECT_EQ(loaded, expected) << sortBy;
  }
}

}  // namespace
