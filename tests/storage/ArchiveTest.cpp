// The archive: deleted tasks and old daily records appended, an archive that cannot be
// used kept aside, and what stays when nothing can be stored.
#include "StorageTestSupport.h"

namespace {

using Archive = StorageFixture;

// The head every rewritten archive in these tests starts with when the root carries ArchiveTasks.
const std::string ArchiveHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Horalog ArchiveTasks=\"True\">\n";

TEST_F(Archive, TheFirstDeletionMakesTheFolderAndTheFile) {
  CTask* task = AddTask("Report", 192, "Work");
  task->Description = "two\r\nlines";
  task->Created = At(2011, 6, 17, 8, 30, 12);
  task->StoredWorkSeconds = 100;
  list->StartMeasuring();
  // Each round moves the fake source 1000 ms and Redraw lets the list take it into account. Five
  // rounds give the Time="5" below.
  for (int i = 0; i < 5; ++i) {
    source.Advance(1000);
    list->Redraw();
  }
  // The caller stops the measurement of the row it deletes; the interval goes along.
  list->StopMeasuring();
  ASSERT_TRUE(list->DeleteRow(0));
  EXPECT_EQ(list->TaskCount(), 0u);
  // WorkTime is 100 stored + 5 measured = 105. The interval starts at the fixture's 2011-06-19
  // 11:00:00, and the description's line break is written as &#10;.
  EXPECT_EQ(ReadBytes(ArchivePath()),
            CrLf(ArchiveHead + "\t<TaskList>\n"
                               "\t\t<Task Name=\"Report\" Description=\"two&#10;lines\" "
                               "Category=\"Work\" Priority=\"192\" "
                               "WorkTime=\"105\" Created=\"2011-06-17 08:30:12\">\n"
                               "\t\t\t<Count Start=\"2011-06-19 11:00:00\" Time=\"5\" "
                               "WorkTime=\"5\" StartOffset=\"+0\" />\n"
                               "\t\t</Task>\n"
                               "\t</TaskList>\n"
                               "\t<EfficiencyList />\n"
                               "</Horalog>\n"));
  EXPECT_FALSE(fs::exists(DataPath()));  // archiving never touches the data file
}

// An existing archive with two TaskList elements: the first is kept as it is, and the deleted task
// is appended to the second. The default category, priority 128 and the fixture's time as Created
// are written out.
TEST_F(Archive, AnArchiveWithTwoTaskListsGetsTheTaskInTheSecond) {
  fs::create_directory(folder.Path / "Archive");
  WriteBytes(ArchivePath(),
             "<Horalog ArchiveTasks=\"True\"><TaskList><Task Name=\"old\"/></TaskList>"
             "<EfficiencyList/><TaskList/></Horalog>");
  AddTask("never measured");
  ASSERT_TRUE(list->DeleteRow(0));
  EXPECT_EQ(ReadBytes(ArchivePath()),
            CrLf(ArchiveHead + "\t<TaskList>\n\t\t<Task Name=\"old\" />\n\t</TaskList>\n"
                               "\t<EfficiencyList />\n"
                               "\t<TaskList>\n"
                               "\t\t<Task Name=\"never measured\" Description=\"\" "
                               "Category=\"(unassigned)\" Priority=\"128\" "
                               "WorkTime=\"0\" Created=\"2011-06-19 11:00:00\" />\n"
                               "\t</TaskList>\n"
                               "</Horalog>\n"));
}

// The old records move to the archive in data-file order, not date order (03-01, 02-01, 06-18),
// after the archive's own 2001 record. Only 2011-06-01 stays in the list, and the archive's root
// is kept without ArchiveTasks.
TEST_F(Archive, OldRecordsFollowOneAnotherInFileOrderAndLeaveTheList) {
  fs::create_directory(folder.Path / "Archive");
  WriteBytes(ArchivePath(),
             "<Horalog><TaskList/><EfficiencyList><Efficiency Date=\"2001-01-01\"/>"
             "</EfficiencyList></Horalog>");
  WriteBytes(DataPath(),
             DataFile("<EfficiencyList>"
                      "<Efficiency Date=\"2008-03-01\" Time=\"1\" PauseTime=\"0\" WorkTime=\"0\"/>"
                      "<Efficiency Date=\"2011-06-01\" Time=\"2\" PauseTime=\"0\" WorkTime=\"0\"/>"
                      "<Efficiency Date=\"2008-02-01\" Time=\"3\" PauseTime=\"0\" WorkTime=\"0\"/>"
                      "<Efficiency Date=\"2009-06-18\" Time=\"4\" PauseTime=\"0\" WorkTime=\"0\"/>"
                      "</EfficiencyList>"));
  ASSERT_TRUE(Restart(At(2011, 6, 19, 11, 0, 0)));
  EXPECT_EQ(list->Efficiencies, (std::vector<CEfficiency>{CEfficiency{At(2011, 6, 1), 2, 0, 0}}));
  EXPECT_EQ(
      ReadBytes(ArchivePath()),
      CrLf("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Horalog>\n\t<TaskList "
           "/>\n\t<EfficiencyList>\n"
           "\t\t<Efficiency Date=\"2001-01-01\" />\n"
           "\t\t<Efficiency Date=\"2008-03-01\" Time=\"1\" PauseTime=\"0\" WorkTime=\"0\" />\n"
           "\t\t<Efficiency Date=\"2008-02-01\" Time=\"3\" PauseTime=\"0\" WorkTime=\"0\" />\n"
           "\t\t<Efficiency Date=\"2009-06-18\" Time=\"4\" PauseTime=\"0\" WorkTime=\"0\" />\n"
           "\t</EfficiencyList>\n</Horalog>\n"));
  // Saved again, the data file holds only the record that stayed (and today's).
  ASSERT_TRUE(list->Save());
  ASSERT_TRUE(Restart(At(2011, 6, 19, 11, 0, 0)));
  EXPECT_EQ(list->Efficiencies.size(), 1u);
}

// How often the text holds the piece.
size_t Occurrences(const std::string& text, const std::string& piece) {
  size_t n = 0;
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

// The program ended (killed, the power gone) between the archiving at the start and the save
// that drops the old records from the data file: every later start finds them again.
TEST_F(Archive, OldRecordsOfAStartThatEndedBeforeItsSaveAreArchivedOnce) {
  WriteBytes(DataPath(),
             DataFile("<EfficiencyList>"
                      "<Efficiency Date=\"2008-03-01\" Time=\"1\" PauseTime=\"0\" WorkTime=\"0\"/>"
                      "<Efficiency Date=\"2008-03-02\" Time=\"7\" PauseTime=\"0\" WorkTime=\"5\"/>"
                      "<Efficiency Date=\"2011-06-01\" Time=\"2\" PauseTime=\"0\" WorkTime=\"0\"/>"
                      "</EfficiencyList>"));
  // Three starts with no save between them. Each finds the same two old records in the data file,
  // yet each must land in the archive only once.
  for (int start = 0; start < 3; ++start) ASSERT_TRUE(Restart(At(2011, 6, 19, 11, 0, 0)));
  const std::string archive = ReadBytes(ArchivePath());
  EXPECT_EQ(
      Occurrences(archive,
                  "<Efficiency Date=\"2008-03-01\" Time=\"1\" PauseTime=\"0\" WorkTime=\"0\" />"),
      1u)
      << archive;
  EXPECT_EQ(
      Occurrences(archive,
                  "<Efficiency Date=\"2008-03-02\" Time=\"7\" PauseTime=\"0\" WorkTime=\"5\" />"),
      1u)
      << archive;
  // Exactly the two old records. The 2011-06-01 record was never archived.
  EXPECT_EQ(Occurrences(archive, "<Efficiency "), 2u);
}

// The program ended between archiving a deleted task and the save that drops it: the task is
// back at the next start, and its next deletion replaces the earlier copy, keeping the
// interval that only that copy held (measured after the data file's last save).
TEST_F(Archive, ATaskDeletedAgainAfterARunThatEndedBeforeItsSaveIsArchivedOnce) {
  CTask* task = AddTask("Report");
  task->Created = At(2011, 6, 1, 8, 0, 0);
  // The save puts the task in the data file before any measuring, so the first 5 s interval exists
  // only in memory and later in the archive.
  ASSERT_TRUE(list->Save());
  const auto measure = [&](int seconds) {
    list->SelectRow(0);
    list->StartMeasuring();
    for (int i = 0; i < seconds; ++i) {
      source.Advance(1000);
      list->Redraw();
    }
    list->StopMeasuring();
  };
  measure(5);  // 11:00:00, never saved
  ASSERT_TRUE(list->DeleteRow(0));

  // Since the deletion was never saved, the restart at 12:00 reloads Report without the 11:00
  // interval.
  ASSERT_TRUE(Restart(At(2011, 6, 19, 12, 0, 0)));
  ASSERT_EQ(Names(), std::vector<std::string>{"Report"});
  measure(3);  // 12:00:00
  ASSERT_TRUE(list->DeleteRow(0));

  const std::string archive = ReadBytes(ArchivePath());
  EXPECT_EQ(Occurrences(archive, "<Task "), 1u) << archive;
  // One archived copy holding both intervals: WorkTime 5 + 3 = 8, with the 11:00 count kept from
  // the earlier copy and the 12:00 count added.
  EXPECT_NE(archive.find(CrLf("WorkTime=\"8\" Created=\"2011-06-01 08:00:00\">\n"
                              "\t\t\t<Count Start=\"2011-06-19 11:00:00\" Time=\"5\" "
                              "WorkTime=\"5\" StartOffset=\"+0\" />\n"
                              "\t\t\t<Count Start=\"2011-06-19 12:00:00\" Time=\"3\" "
                              "WorkTime=\"3\" StartOffset=\"+0\" />\n")),
            std::string::npos)
      << archive;
}

// Param: name becomes the test-name suffix through the lambda in the instantiation, and content is
// written as the archive file.
struct UnusableCase {
  const char* name;
  std::string content;
};

class UnusableArchive : public StorageFixture,
                        public ::testing::WithParamInterface<UnusableCase> {};

TEST_P(UnusableArchive, IsKeptAsideAndANewOneBegun) {
  fs::create_directory(folder.Path / "Archive");
  WriteBytes(ArchivePath(), GetParam().content);
  AddTask("gone");
  ASSERT_TRUE(list->DeleteRow(0));
  // The unusable file is renamed with a suffix from the fixture's time, 2011-06-19 11:00:00, its
  // bytes unchanged. A new archive then starts with the deleted task.
  EXPECT_EQ(ReadBytes(folder.Path / "Archive" / "HoralogArchive.xml.damaged-20110619-110000"),
            GetParam().content);
  const std::string fresh = ReadBytes(ArchivePath());
  EXPECT_EQ(fresh.find(CrLf(ArchiveHead + "\t<TaskList>\n\t\t<Task Name=\"gone\"")), 0u) << fresh;

  // A second unusable archive in the same second gets a name of its own.
  WriteBytes(ArchivePath(), GetParam().content);
  AddTask("gone too");
  ASSERT_TRUE(list->DeleteRow(0));
  EXPECT_EQ(ReadBytes(folder.Path / "Archive" / "HoralogArchive.xml.damaged-20110619-110000-2"),
            GetParam().content);
}

// Four ways an archive cannot be used: XML that is not well formed, a foreign root, a root with no
// TaskList, and bytes that do not decode.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnusableArchive,
    ::testing::Values(UnusableCase{"NotWellFormed", "<Horalog><TaskList><Task Name=\"kept\">"},
                      UnusableCase{"ForeignRoot",
                                   "<Archive><TaskList><Task Name=\"kept\"/></TaskList></Archive>"},
                      UnusableCase{"NoTaskList",
                                   "<Horalog><EfficiencyList><Efficiency Date=\"2001-01-01\"/>"
                                   "</EfficiencyList></Horalog>"},
                      UnusableCase{"Undecodable", std::string("\xFE\xFF\x00<\x00", 5)}),
    [](const auto& info) { return info.param.name; });

TEST_F(Archive, AnEmptyArchiveFileIsSimplyBegunAgain) {
  fs::create_directory(folder.Path / "Archive");
  WriteBytes(ArchivePath(), "");
  AddTask("gone");
  ASSERT_TRUE(list->DeleteRow(0));
  // An empty file is not kept aside: only the archive file itself is left in the folder.
  EXPECT_EQ(FilesIn(folder.Path / "Archive"), std::set<std::string>{"HoralogArchive.xml"});
}

TEST_F(Archive, WhenNothingCanBeStoredTheTaskAndTheRecordsStay) {
  // A regular file stands where the Archive folder goes, so nothing can be archived.
  WriteBytes(folder.Path / "Archive", "a file where the folder should be");
  AddTask("kept");
  // The deletion fails and the task stays in the list.
  EXPECT_FALSE(list->DeleteRow(0));
  EXPECT_EQ(Names(), std::vector<std::string>{"kept"});

  WriteBytes(DataPath(),
             DataFile("<EfficiencyList>"
                      "<Efficiency Date=\"2001-01-01\" Time=\"1\" PauseTime=\"0\" WorkTime=\"0\"/>"
                      "<Efficiency Date=\"2011-06-01\" Time=\"2\" PauseTime=\"0\" WorkTime=\"0\"/>"
                      "</EfficiencyList>"));
  ASSERT_TRUE(Restart(At(2011, 6, 19, 11, 0, 0)));
  EXPECT_EQ(list->Efficiencies,
            (std::vector<CEfficiency>{{At(2001, 1, 1), 1, 0, 0}, {At(2011, 6, 1), 2, 0, 0}}));
  // After the restart both records stay in the list, even the one from 2001, and the load reports
  // nothing archived.
  EXPECT_TRUE(store.LastLoad().Archived.empty());
}

TEST_F(Archive, AReadOnlyStoreWritesNoArchive) {
  WriteBytes(DataPath(),
             DataFile("<EfficiencyList>"
                      "<Efficiency Date=\"2001-01-01\" Time=\"1\" PauseTime=\"0\" WorkTime=\"0\"/>"
                      "</EfficiencyList>"));
  // A read-only store over the same data file.
  CXmlTaskStore readOnly = CXmlTaskStore::ReadOnly(DataPath());
  list->SetStore(&readOnly);
  ASSERT_TRUE(list->Load().Read());
  EXPECT_TRUE(list->Efficiencies.empty());
  // The load drops the 2001 record from the list and reports it as archived, yet no archive file
  // appears.
  EXPECT_EQ(readOnly.LastLoad().Archived,
            (std::vector<CEfficiency>{CEfficiency{At(2001, 1, 1), 1, 0, 0}}));
  AddTask("x");
  // Deleting fails too. The folder still holds nothing but the data file.
  EXPECT_FALSE(list->DeleteRow(0));
  EXPECT_EQ(FilesIn(folder.Path), std::set<std::string>{"Horalog.xml"});
}

}  // namespace
