// How the data file is replaced: the backup that an interrupted save leaves, a write that
// fails, and the running measurement in the file.
#include "WorkedExample.h"

namespace {

using Saving = StorageFixture;

TEST_F(Saving, FirstStartHasNoFileAndTheFirstSaveMakesIt) {
  EXPECT_FALSE(Restart(At(2011, 6, 19, 9, 0, 0)));
  EXPECT_EQ(list->TaskCount(), 0u);
  EXPECT_EQ(list->MaxIdleSeconds, 60);
  EXPECT_TRUE(FilesIn(folder.Path).empty());
  ASSERT_TRUE(list->Save());
  EXPECT_EQ(FilesIn(folder.Path), std::set<std::string>{"Horalog.xml"});
}

TEST_F(Saving, OnlyTheBackupPresentIsLoadedAndTheNextSaveRemovesIt) {
  WriteBytes(folder.Path / "Horalog.xml.bkp", WorkedExampleText());
  ASSERT_TRUE(Restart(At(2011, 6, 19, 11, 0, 0)));
  EXPECT_EQ(Names(), (std::vector<std::string>{"Weekly report", "Code review"}));
  AddTask("New");
  ASSERT_TRUE(list->Save());
  EXPECT_EQ(FilesIn(folder.Path), std::set<std::string>{"Horalog.xml"});
  ASSERT_TRUE(Restart(At(2011, 6, 19, 11, 0, 0)));
  EXPECT_EQ(list->TaskCount(), 3u);
}

TEST_F(Saving, AFailedWriteKeepsThePreviousFileAndTheNextSaveTriesAgain) {
  AddTask("first");
  ASSERT_TRUE(list->Save());
  const std::string previous = ReadBytes(DataPath());
  // Something in the way of the new file: a folder where it would be written.
  fs::create_directory(folder.Path / "Horalog.xml.tmp");
  AddTask("second");
  EXPECT_FALSE(list->Save());
  EXPECT_EQ(ReadBytes(DataPath()), previous);
  EXPECT_FALSE(fs::exists(folder.Path / "Horalog.xml.bkp"));
  EXPECT_EQ(list->TaskCount(), 2u);

  fs::remove(folder.Path / "Horalog.xml.tmp");
  ASSERT_TRUE(list->Save());
  EXPECT_EQ(FilesIn(folder.Path), std::set<std::string>{"Horalog.xml"});
  ASSERT_TRUE(Restart(At(2011, 6, 19, 11, 0, 0)));
  EXPECT_EQ(Names(), (std::vector<std::string>{"first", "second"}));
}

TEST_F(Saving, AFileLeftHalfWrittenByAnInterruptedSaveIsNeverRead) {
  AddTask("whole");
  ASSERT_TRUE(list->Save());
  WriteBytes(folder.Path / "Horalog.xml.tmp", "<?xml version=\"1.0\"?><Horalog><TaskList><Ta");
  ASSERT_TRUE(Restart(At(2011, 6, 19, 11, 0, 0)));
  EXPECT_EQ(Names(), std::vector<std::string>{"whole"});
  ASSERT_TRUE(list->Save());
  EXPECT_EQ(FilesIn(folder.Path), std::set<std::string>{"Horalog.xml"});
}

TEST_F(Saving, TheFileKeepsItsPermissions) {
  ASSERT_TRUE(list->Save());
  fs::permissions(DataPath(), fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(list->Save());
  EXPECT_EQ(fs::status(DataPath()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(Saving, TheRunningMeasurementIsOneMoreCountUntilItStops) {
  BuildWorkedExample(*this);
  ASSERT_TRUE(list->Save());
  ASSERT_TRUE(Restart(At(2011, 6, 19, 11, 0, 0)));
  ASSERT_EQ(list->Tasks[0]->Counts.size(), 2u);  // the running one read back as closed
  EXPECT_EQ(list->Tasks[0]->StoredWorkSeconds, 5520u);
  // Measured on: the open interval counts in the task's WorkTime and as a Count.
  list->StartMeasuring();
  for (int i = 0; i < 30; ++i) {
    source.Advance(1000);
    list->Redraw();
  }
  ASSERT_TRUE(list->Save());
  EXPECT_NE(ReadBytes(DataPath()).find("WorkTime=\"5550\""), std::string::npos);
  EXPECT_NE(ReadBytes(DataPath()).find("<Count Start=\"2011-06-19 11:00:00\" Time=\"30\" WorkTime=\"30\" StartOffset=\"+0\" />"),
            std::string::npos);
  list->StopMeasuring();
  const std::string running = ReadBytes(DataPath());
  ASSERT_TRUE(list->Save());
  EXPECT_EQ(ReadBytes(DataPath()), running);  // closed, the same interval is written once
}

}  // namespace
