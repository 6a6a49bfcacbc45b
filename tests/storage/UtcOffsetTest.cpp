// An interval's StartOffset: what the loader makes of it, and of a file without it (the
// zone's rules, the earlier pass of a repeated hour); the two passes of the hour the clocks
// repeat saved and read back as two; the journal keeping it too.
#include <cstdio>

#include "StorageTestSupport.h"
#include "export/PageData.h"
#include "storage/DataValues.h"
#include "storage/JournalFile.h"

namespace {

struct UtcOffset : StorageFixture {
  void SetUp() override {
    BerlinRules(source);
    source.SetNow(At(2026, 11, 1, 12));
  }
  // The start of the one interval a file with that Count reads as.
  CDateTime StartRead(const std::string& count) {
    const std::string text = DataFile(
        "<TaskList><Task Name=\"a\" Category=\"(unassigned)\" Priority=\"128\" WorkTime=\"60\" "
        "Created=\"2026-01-01 00:00:00\">" +
        count + "</Task></TaskList>");
    EXPECT_TRUE(LoadText(text));
    if (list->TaskCount() != 1 || list->Tasks[0]->Counts.size() != 1) {
      ADD_FAILURE() << count;
      return {};
    }
    return list->Tasks[0]->Counts[0].Start;
  }
};

TEST_F(UtcOffset, IsReadInMinutesOrElseTakenFromTheZonesRules) {
  const struct {
    const char* start;
    const char* offset;  // null: no attribute
    int32_t seconds;
  } cases[] = {
      {"2026-10-25 02:30:00", "+120", 7200},
      {"2026-10-25 02:30:00", "+60", 3600},
      {"2026-10-25 02:30:00", "60", 3600},
      {"2026-07-01 09:00:00", "-300", -18000},
      {"2026-07-01 09:00:00", "+0", 0},
      {"2026-07-01 09:00:00", "+1440", 86400},
      // Without one, or with one that is no offset: the rules, the first pass when there are two.
      {"2026-10-25 02:30:00", nullptr, 7200},
      {"2026-01-05 09:00:00", nullptr, 3600},
      {"2026-07-01 09:00:00", nullptr, 7200},
      {"2026-03-29 02:30:00", nullptr, 3600},  // never shown: the offset before the change
      {"2026-07-01 09:00:00", "", 7200},
      {"2026-07-01 09:00:00", "+01:00", 7200},
      {"2026-07-01 09:00:00", "+1441", 7200},
      {"2026-07-01 09:00:00", "-99999999999", 7200},
  };
  for (const auto& c : cases) {
    std::string count = std::string("<Count Start=\"") + c.start + "\" Time=\"60\" WorkTime=\"60\"";
    if (c.offset) count += std::string(" StartOffset=\"") + c.offset + "\"";
    count += " />";
    const CDateTime start = StartRead(count);
    EXPECT_EQ(start.FormatDateTime(), c.start) << count;
    EXPECT_EQ(start.UtcOffset, c.seconds) << count;
  }
}

TEST(UtcOffsetText, IsWholeMinutesWithASignAndReadsBack) {
  const struct {
    int32_t seconds;
    const char* text;
  } cases[] = {{0, "+0"},        {3600, "+60"},     {7200, "+120"},   {-18000, "-300"},
               {19800, "+330"},  {20700, "+345"},   {-12600, "-210"}, {50400, "+840"},
               {86400, "+1440"}, {-86400, "-1440"}, {-59, "+0"},      {3659, "+60"}};
  for (const auto& c : cases) {
    EXPECT_STREQ(UtcOffsetText(c.seconds).Text, c.text) << c.seconds;
    EXPECT_EQ(ReadUtcOffset(c.text), c.seconds / 60 * 60) << c.text;
  }
}

// Two intervals of the night the clocks go back, both starting at 02:30: the file keeps the
// Start text as it always was and tells them apart by the offset; read back, they are the
// same moments, one after the other.
TEST_F(UtcOffset, BothPassesOfTheRepeatedHourSurviveSaveAndLoad) {
  list = NewList();
  CTask* task = AddTask("night");
  task->Counts = {CCount{CEST(2026, 10, 25, 2, 30), 600, 600},
                  CCount{CET(2026, 10, 25, 2, 30), 600, 540}};
  task->StoredWorkSeconds = 1140;
  ASSERT_TRUE(list->Save());
  const std::string text = ReadBytes(DataPath());
  EXPECT_NE(text.find("<Count Start=\"2026-10-25 02:30:00\" Time=\"600\" WorkTime=\"600\" "
                      "StartOffset=\"+120\" />"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("<Count Start=\"2026-10-25 02:30:00\" Time=\"600\" WorkTime=\"540\" "
                      "StartOffset=\"+60\" />"),
            std::string::npos)
      << text;

  list = NewList();
  ASSERT_TRUE(list->Load().Read());
  ASSERT_EQ(list->TaskCount(), 1u);
  const std::vector<CCount>& counts = list->Tasks[0]->Counts;
  ASSERT_EQ(counts.size(), 2u);
  EXPECT_EQ(counts[0].Start, CEST(2026, 10, 25, 2, 30));
  EXPECT_EQ(counts[1].Start, CET(2026, 10, 25, 2, 30));
  EXPECT_EQ(SpanOf(counts[1]).Start - SpanOf(counts[0]).Start, 3600);
  // Saved again, the text is the same.
  ASSERT_TRUE(list->Save());
  EXPECT_EQ(ReadBytes(DataPath()), text);
}

TEST_F(UtcOffset, TheJournalKeepsTheRunningIntervalsOffset) {
  const CJournalFile journal(DataPath());
  const CJournalEntry written{"night", At(2026, 1, 1), CCount{CET(2026, 10, 25, 2, 10), 700, 640},
                              CEfficiency{At(2026, 10, 25), 720, 60, 640}};
  ASSERT_TRUE(journal.Write(written));
  const auto read = journal.Read(clock);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Interval.Start, CET(2026, 10, 25, 2, 10));
}

// The statistics page's data names the intervals during which the clock changed: where and
// by how much, so that the week grid puts their work into the hours the clock showed.
TEST_F(UtcOffset, PageDataTellsWhereTheClockChangedInsideAnInterval) {
  list = NewList();
  CTask* task = AddTask("night");
  task->Counts = {CCount{CEST(2026, 10, 25, 1, 0), 600, 600},   // before the change
                  CCount{CEST(2026, 10, 25, 2, 58), 152, 152},  // back an hour at 120 s
                  CCount{CET(2026, 10, 25, 2, 1), 60, 60},      // after it
                  CCount{CET(2026, 3, 29, 1, 58), 152, 152}};   // forward an hour at 120 s
  std::FILE* file = std::tmpfile();
  ASSERT_TRUE(file);
  {
    COutput out(file);
    const CLoadReport report;
    ExportPageData(out, CLoadedList{*list, report}, nullptr);
    ASSERT_TRUE(out.Finish());
  }
  std::rewind(file);
  std::string text;
  for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
  std::fclose(file);
  EXPECT_NE(text.find("\"clockChanges\": [1,120,-3600,3,120,3600]"), std::string::npos) << text;
  // The starts stay the wall times the file holds: 02:58 and 02:01 are seconds 10680 and 7260.
  EXPECT_NE(
      text.find(
          "\"intervals\": [0,4,20751,3600,600,600,0,10680,152,152,0,7260,60,60,-210,7080,152,152]"),
      std::string::npos)
      << text;
}

}  // namespace
