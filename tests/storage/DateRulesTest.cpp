// The readers of stored dates (numbers at fixed places), and where a stored day's record
// goes: the day's counter, the list, or the archive two years on.
#include "StorageTestSupport.h"
#include "storage/DataFileError.h"
#include "storage/DataValues.h"

namespace {

// The fixed present moment for the date readers: a text that lacks a number reads as this moment,
// so "2011-06-19" alone gives 11:00:00 on that day, not midnight.
const CDateTime Now = At(2011, 6, 19, 11, 0, 0);

struct DateCase {
  const char* text;
  bool dateOnly;       // ReadDateValue instead of ReadDateTimeValue
  CDateTime expected;  // the clock's present time when the text lacks a number
  // When true, the reader must throw CConversionError and expected goes unused, which is why those
  // cases leave it as {}.
  bool fails;
};

class DateReaders : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateReaders, TakeNumbersFromFixedPlaces) {
  FakeClockSource source(Now);
  // The readers take their fallback from this clock, which is refreshed from the fake source
  // before any read.
  CClock clock(source);
  clock.Refresh();
  const DateCase& c = GetParam();
  const auto read = [&] {
    return c.dateOnly ? ReadDateValue(c.text, clock) : ReadDateTimeValue(c.text, clock);
  };
  if (c.fails) {
    EXPECT_THROW(read(), CConversionError) << c.text;
  } else {
    EXPECT_EQ(read(), c.expected) << c.text;
  }
}

// A field that is missing or is no number gives Now instead of an error, while a number that
// cannot be a date or time, such as month 13, June 31, February 29 of 2011, hour 24, minute 60 or
// year 0, throws.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateReaders,
    ::testing::Values(
        DateCase{"2011-06-17 08:30:12", false, At(2011, 6, 17, 8, 30, 12), false},
        DateCase{"2011/06/17T08.30.12Z", false, At(2011, 6, 17, 8, 30, 12),
                 false},  // separators unchecked
        DateCase{"2012-02-29 23:59:59", false, At(2012, 2, 29, 23, 59, 59), false},
        DateCase{"2011-06-19", false, Now, false},           // no time of day
        DateCase{"2011-06-19 10:00", false, Now, false},     // no seconds
        DateCase{"9999-06-19 10:00:00", false, Now, false},  // 9999 counts as missing
        DateCase{"2011-6-19 10:00:00", false, Now, false},   // "6-" is no number
        DateCase{"", false, Now, false}, DateCase{"2011-13-01 08:00:00", false, {}, true},
        DateCase{"2011-06-31 08:00:00", false, {}, true},
        DateCase{"2011-02-29 08:00:00", false, {}, true},
        DateCase{"2011-06-19 24:00:00", false, {}, true},
        DateCase{"2011-06-19 23:60:00", false, {}, true},
        DateCase{"0000-01-01 00:00:00", false, {}, true},
        DateCase{"2011-06-17", true, At(2011, 6, 17), false},
        DateCase{"2011-06-17 08:30:12", true, At(2011, 6, 17), false},  // the time is not read
        DateCase{"2011-06", true, Now, false}, DateCase{"abc", true, Now, false},
        DateCase{"2011-02-30", true, {}, true}, DateCase{"2011-00-10", true, {}, true}));

TEST(DateTexts, AreTheTextsOfTheModelsFormats) {
  // These include values no stored file should hold (year 12345, month -1, hour 100, year -5), so
  // the storage texts must agree with the model's own formatting even out of range.
  for (const CDateTime& value :
       {At(2011, 6, 17, 8, 30, 12), At(1, 1, 1), CDateTime{}, At(9999, 12, 31, 23, 59, 59),
        At(12345, 1, 1), At(2011, -1, 5), At(2011, 6, 17, 100, 0, 0), At(-5, 1, 1)}) {
    EXPECT_STREQ(DateTimeText(value).Text, value.FormatDateTime().c_str());
    EXPECT_STREQ(DateText(value).Text, value.FormatDate().c_str());
  }
}

struct RecordCase {
  const char* name;
  CDateTime loadedAt;
  int daysBack;  // the stored record's date, counted back from the day of the load
  // Where the record lands after the load: the day's counter, the list of past days, or the
  // archive.
  enum { Today, Kept, Archived } expected;
};

class StoredDay : public StorageFixture, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(StoredDay, GoesToTheDayTheListOrTheArchive) {
  const RecordCase& c = GetParam();
  // Midnight of the load day minus whole days: 730 days back from 2013-06-19 passes 2012-02-29 and
  // gives 2011-06-20.
  const CDateTime date =
      CDateTime::FromSeconds(At(c.loadedAt.Year, c.loadedAt.Month, c.loadedAt.Day).ToSeconds() -
                             int64_t{c.daysBack} * 86400);
  const CEfficiency record{date, 600, 60, 300};
  WriteBytes(DataPath(),
             DataFile("<EfficiencyList><Efficiency Date=\"" + date.FormatDate() +
                      "\" Time=\"600\" PauseTime=\"60\" WorkTime=\"300\"/></EfficiencyList>"));
  ASSERT_TRUE(Restart(c.loadedAt));
  // Read before the switch so the Today and Kept cases can check that no archive file was made.
  const bool archived = fs::exists(ArchivePath());
  switch (c.expected) {
    case RecordCase::Today:
      EXPECT_TRUE(list->Efficiencies.empty());
      EXPECT_EQ(list->DayEfficiency.StartTime, date);
      // The stored Time comes back as carried seconds, with the pause and work seconds taken over
      // unchanged.
      EXPECT_EQ(list->DayEfficiency.CarriedSeconds, 600u);
      EXPECT_EQ(list->DayEfficiency.PauseSeconds, 60u);
      EXPECT_EQ(list->DayEfficiency.WorkSeconds, 300u);
      EXPECT_FALSE(archived);
      break;
    case RecordCase::Kept:
      EXPECT_EQ(list->Efficiencies, std::vector<CEfficiency>{record});
      EXPECT_EQ(list->DayEfficiency.CarriedSeconds, 0u);
      EXPECT_FALSE(archived);
      break;
    case RecordCase::Archived:
      EXPECT_TRUE(list->Efficiencies.empty());
      EXPECT_EQ(store.LastLoad().Archived, std::vector<CEfficiency>{record});
      // The archive's own text puts a space before "/>", unlike the text the test wrote.
      EXPECT_NE(ReadBytes(ArchivePath())
                    .find("<Efficiency Date=\"" + date.FormatDate() +
                          "\" Time=\"600\" PauseTime=\"60\" WorkTime=\"300\" />"),
                std::string::npos);
      break;
  }
}

// The boundary these cases check: 730 days back is kept up to 11:59:59 and archived from 12:00:00,
// while 729 back stays and 731 back goes; ahead, -730 is kept and -731 archived.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredDay,
    ::testing::Values(
        RecordCase{"TodayAt10", At(2013, 6, 19, 10, 0, 0), 0, RecordCase::Today},
        RecordCase{"Back729At13", At(2013, 6, 19, 13, 0, 0), 729, RecordCase::Kept},
        RecordCase{"Back730At10", At(2013, 6, 19, 10, 0, 0), 730, RecordCase::Kept},
        RecordCase{"Back730At115959", At(2013, 6, 19, 11, 59, 59), 730, RecordCase::Kept},
        RecordCase{"Back730At12", At(2013, 6, 19, 12, 0, 0), 730, RecordCase::Archived},
        RecordCase{"Back730At13", At(2013, 6, 19, 13, 0, 0), 730, RecordCase::Archived},
        RecordCase{"Back731At10", At(2013, 6, 19, 10, 0, 0), 731, RecordCase::Archived},
        RecordCase{"Ahead730At13", At(2013, 6, 19, 13, 0, 0), -730, RecordCase::Kept},
        RecordCase{"Ahead731At10", At(2013, 6, 19, 10, 0, 0), -731, RecordCase::Archived}),
    [](const auto& info) { return info.param.name; });

// Two records of today add up (the clock went forward and back); neither replaces the other.
TEST_F(StorageFixture, TodaysRecordsAddUpAndAnUnreadableDateCountsAsToday) {
  // The second record's date reads as the clock's present time, the day of the load, so both
  // records count as today.
  WriteBytes(
      DataPath(),
      DataFile("<EfficiencyList>"
               "<Efficiency Date=\"2011-06-19\" Time=\"100\" PauseTime=\"1\" WorkTime=\"10\"/>"
               "<Efficiency Date=\"unknown\" Time=\"200\" PauseTime=\"2\" WorkTime=\"20\"/>"
               "</EfficiencyList>"));
  ASSERT_TRUE(Restart(At(2011, 6, 19, 15, 30, 0)));
  EXPECT_TRUE(list->Efficiencies.empty());
  EXPECT_EQ(list->DayEfficiency.StartTime, At(2011, 6, 19, 15, 30, 0));
  // 100 + 200 seconds from the two records, and 733 checks 10 + 20 work seconds: a sum, not the
  // later value.
  EXPECT_EQ(list->DayEfficiency.CarriedSeconds, 300u);
  ASSERT_TRUE(store.LastLoad().Today.has_value());
  EXPECT_EQ(store.LastLoad().Today->WorkTime, 30);
}

}  // namespace
