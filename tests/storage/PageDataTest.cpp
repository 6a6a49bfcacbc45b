// The statistics page's daily records: each day's run time holds its work and pause, also
// for a data file that a version without that rule saved.
#include <cstdio>

#include "StorageTestSupport.h"
#include "export/PageData.h"

namespace {

struct PageData : StorageFixture {
  // What the page gets from the data file.
  std::string Written() {
    std::FILE* file = std::tmpfile();
    EXPECT_TRUE(file);
    if (!file) return {};
    {
      COutput out(file);
      bool missing = false;
      std::string archiveProblem;
      EXPECT_EQ(WriteStatistics(out, clock, DataPath(), &missing, &archiveProblem), "");
      EXPECT_TRUE(out.Finish());
    }
    std::rewind(file);
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
    std::fclose(file);
    return text;
  }
};

TEST_F(PageData, NoDayHasMoreWorkAndPauseThanRunTime) {
  WriteBytes(DataPath(), DataFile("<TaskList/><EfficiencyList>"
                                  // 20 minutes of work in 5 minutes of run time
                                  "<Efficiency Date=\"2011-06-17\" Time=\"300\" PauseTime=\"0\" "
                                  "WorkTime=\"1200\"/>"
                                  "<Efficiency Date=\"2011-06-18\" Time=\"7200\" PauseTime=\"600\" "
                                  "WorkTime=\"3600\"/>"
                                  // today's, with pause too
                                  "<Efficiency Date=\"2011-06-19\" Time=\"100\" PauseTime=\"60\" "
                                  "WorkTime=\"90\"/>"
                                  "</EfficiencyList>"));
  clock.Refresh();
  const std::string text = Written();
  // day, run, pause, work: the day that was right stays as it was
  EXPECT_NE(text.find("\"records\": [15142,1200,0,1200,15143,7200,600,3600,15144,150,60,90]"),
            std::string::npos)
      << text;
}

}  // namespace
