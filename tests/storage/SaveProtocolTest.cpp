// How the data file is replaced: the backup that an interrupted save leaves, a write that
// fails, and the running measurement in the file.
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "WorkedExample.h"
#include "model/RowRenderer.h"
#include "storage/FileAccess.h"
#include "storage/JournalFile.h"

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

// Pictures that cannot be made (no memory, a broken theme).
struct NoPictures : IRowRenderer {
  bool LoadSkinBitmaps(CTaskList&) override { return false; }
  std::unique_ptr<CBitmap> CreateRowBitmap(const CTaskList&) override { return nullptr; }
  void DrawRow(const CTask&, CBitmap&) override {}
  void DrawGauge(CTaskList&) override {}
};

// A start that fails before it reads the data file must not write an empty list over it:
// the file is read first, and a store never replaces a file it has not read.
TEST_F(Saving, AFileThatNoLoadHasReadIsNeverSavedOver) {
  WriteBytes(DataPath(), WorkedExampleText());
  NoPictures pictures;
  list = NewList();
  list->SetRenderer(&pictures);
  EXPECT_EQ(list->Init(6).Kind, ELoadKind::Loaded);
  EXPECT_EQ(list->TaskCount(), 2u);  // read all the same
  ASSERT_TRUE(list->Save());
  EXPECT_NE(ReadBytes(DataPath()).find("Weekly report"), std::string::npos);

  CXmlTaskStore unread(folder.Path);
  list = NewList();
  list->SetStore(&unread);
  const std::string before = ReadBytes(DataPath());
  EXPECT_FALSE(list->Save());
  EXPECT_EQ(unread.LastSaveProblem(),
            DataPath().string() + " has not been read yet, so it is not replaced");
  EXPECT_EQ(ReadBytes(DataPath()), before);
  ASSERT_TRUE(list->Load().Read());
  EXPECT_TRUE(list->Save());  // read now: its own to replace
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

// POSIX only: permission bits and the umask (the Windows build leaves them out).
#ifndef _WIN32
TEST_F(Saving, TheFileKeepsItsPermissions) {
  ASSERT_TRUE(list->Save());
  fs::permissions(DataPath(), fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(list->Save());
  EXPECT_EQ(fs::status(DataPath()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// The permission bits of a file; -1 when there is none.
int ModeOf(const fs::path& file) {
  struct stat info;
  return ::stat(file.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 07777) : -1;
}

// The only file in the folder whose name begins so; empty when there is none or several.
fs::path OnlyFileStarting(const fs::path& folder, const std::string& start) {
  fs::path found;
  int count = 0;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().starts_with(start)) {
      found = entry.path();
      ++count;
    }
  return count == 1 ? found : fs::path();
}

// Every file made for the data file (its temporary file, the journal, the archive, the
// copies set aside) has the data file's permissions, also where the umask would give more
// or less, and from the moment it exists: its content is never readable by others.
TEST_F(Saving, EveryFileMadeForTheDataFileHasItsPermissionsFromTheStart) {
  struct Case {
    int dataMode;  // -1: no data file before the first save
    mode_t umask;
    int expected;
  };
  const Case cases[] = {
      {-1, 022, 0600}, {0600, 022, 0600}, {0640, 022, 0640}, {0640, 077, 0640}, {0604, 0, 0604}};
  for (const Case& c : cases) {
    std::ostringstream trace;
    trace << std::oct << "data file 0" << c.dataMode << ", umask 0" << c.umask;
    SCOPED_TRACE(trace.str());
    const mode_t previousUmask = ::umask(c.umask);
    TempFolder own;
    CXmlTaskStore ownStore(own.Path);
    list = NewList();
    list->SetStore(&ownStore);
    const fs::path data = own.Path / "Horalog.xml";
    AddTask("Report");
    AddTask("Mail");
    if (c.dataMode >= 0) {
      ASSERT_TRUE(list->Save());
      fs::permissions(data, static_cast<fs::perms>(c.dataMode));
    }

    // The temporary file while its content is written.
    int modeWhileWriting = -1;
    const auto produce = [&](CContentSink& sink) {
      modeWhileWriting = ModeOf(own.Path / "Other.xml.tmp");
      sink.Put("text");
    };
    ASSERT_TRUE(ReplaceFileContents(own.Path / "Other.xml", produce, DataFileMode(data)));
    EXPECT_EQ(modeWhileWriting, c.expected);
    EXPECT_EQ(ModeOf(own.Path / "Other.xml"), c.expected);

    const CJournalFile journal(data);
    ASSERT_TRUE(journal.Write(CJournalEntry{"Report", At(2011, 6, 1, 9, 0, 0),
                                            CCount{At(2011, 6, 19, 10, 0, 0), 60, 60},
                                            CEfficiency{At(2011, 6, 19), 60, 0, 60}}));
    EXPECT_EQ(ModeOf(journal.Path()), c.expected) << "the journal";
    ASSERT_TRUE(list->Save());
    EXPECT_EQ(ModeOf(data), c.expected) << "the data file";

    ASSERT_TRUE(list->DeleteRow(0));
    const fs::path archive = own.Path / "Archive" / "HoralogArchive.xml";
    EXPECT_EQ(ModeOf(archive), c.expected) << "the archive";
    WriteBytes(archive, "not an archive");  // in place: the file keeps its permissions
    ASSERT_TRUE(list->DeleteRow(0));
    const fs::path archiveKept =
        OnlyFileStarting(own.Path / "Archive", "HoralogArchive.xml.damaged-");
    ASSERT_FALSE(archiveKept.empty());
    EXPECT_EQ(ModeOf(archiveKept), c.expected) << "the unusable archive kept aside";
    EXPECT_EQ(ModeOf(archive), c.expected) << "the archive begun anew";

    WriteBytes(data, "<Horalog");  // damaged, in place
    list = NewList();
    list->SetStore(&ownStore);
    EXPECT_EQ(list->Load().Kind, ELoadKind::Damaged);
    const fs::path dataKept = OnlyFileStarting(own.Path, "Horalog.xml.damaged-");
    ASSERT_FALSE(dataKept.empty());
    EXPECT_EQ(ModeOf(dataKept), c.expected) << "the damaged data file kept aside";
    ::umask(previousUmask);
  }
  list = NewList();
}

#endif  // !_WIN32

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
  EXPECT_NE(ReadBytes(DataPath())
                .find("<Count Start=\"2011-06-19 11:00:00\" Time=\"30\" WorkTime=\"30\" "
                      "StartOffset=\"+0\" />"),
            std::string::npos);
  list->StopMeasuring();
  const std::string running = ReadBytes(DataPath());
  ASSERT_TRUE(list->Save());
  EXPECT_EQ(ReadBytes(DataPath()), running);  // closed, the same interval is written once
}

}  // namespace
