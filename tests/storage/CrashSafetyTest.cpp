// Proof that a save loses nothing: a process killed at random moments while it saves, and a
// save into a full disk (a file size limit), leave the previous or the new file whole.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "FsyncFault.h"
#include "Generations.h"
#include "StorageTestSupport.h"
#include "storage/JournalFile.h"

namespace {

using CrashSafety = StorageFixture;

TEST_F(CrashSafety, AProcessKilledWhileSavingLeavesThePreviousOrTheNewFileWhole) {
  const unsigned seed = std::random_device()();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMicroseconds(0, 40000);

  FillGeneration(*list, 1);
  ASSERT_TRUE(list->Save());
  int64_t onDisk = 1;
  for (int kill = 0; kill < 100; ++kill) {
    int reports[2];
    ASSERT_EQ(pipe(reports), 0);
    const uint32_t first = static_cast<uint32_t>(onDisk) + 1;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Saves generation after generation and reports each one that is on disk.
      close(reports[0]);
      CTaskList saving(clock);
      CXmlTaskStore childStore(folder.Path);
      saving.SetStore(&childStore);
      saving.Load();  // as every run of the program does before it saves
      for (uint32_t generation = first;; ++generation) {
        FillGeneration(saving, generation);
        if (!saving.Save() ||
            write(reports[1], &generation, sizeof generation) != sizeof generation)
          _exit(1);
      }
    }
    close(reports[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process stopped by itself";
    int64_t lastReported = onDisk;
    uint32_t generation;
    while (read(reports[0], &generation, sizeof generation) == sizeof generation)
      lastReported = generation;
    close(reports[0]);

    // The last save reported as done, or the one under way when the kill came.
    const int64_t found = GenerationOnDisk(DataPath(), clock);
    const int64_t underWay = lastReported == onDisk ? first : lastReported + 1;
    ASSERT_TRUE(found == lastReported || found == underWay)
        << "kill " << kill << ": found " << found << ", last saved " << lastReported;
    onDisk = found;
    for (const std::string& name : FilesIn(folder.Path))
      ASSERT_TRUE(name == "Horalog.xml" || name == "Horalog.xml.tmp") << name;
  }
}

TEST_F(CrashSafety, ASaveIntoAFullDiskReportsFalseAndKeepsThePreviousFile) {
  FillGeneration(*list, 1);
  ASSERT_TRUE(list->Save());
  const std::string previous = ReadBytes(DataPath());
  ASSERT_GT(previous.size(), 8192u);

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The disk is full after 4096 bytes: writes beyond fail with EFBIG instead of a signal.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &limit);
    FillGeneration(*list, 2);
    int result = 0;
    if (!list->Save()) result |= 1;
    if (ReadBytes(DataPath()) == previous) result |= 2;
    if (FilesIn(folder.Path) == std::set<std::string>{"Horalog.xml"}) result |= 4;
    // Space again: the next save of the unchanged model succeeds.
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_FSIZE, &limit);
    if (list->Save()) result |= 8;
    _exit(result);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  const int result = WEXITSTATUS(status);
  EXPECT_TRUE(result & 1) << "the failed save reported success";
  EXPECT_TRUE(result & 2) << "the previous file changed";
  EXPECT_TRUE(result & 4) << "a backup or a partial file was left";
  EXPECT_TRUE(result & 8) << "the next save did not succeed";
  EXPECT_EQ(GenerationOnDisk(DataPath(), clock), 2);
}

// A disk that cannot flush the folder after the rename: the new file is in place but not on
// disk for certain, so the save is not done; it says why, keeps the backup an earlier
// version left, and the next save once the folder can be flushed is done. The journal and
// the archive count as written when in place: the archive would otherwise get its entry
// twice.
TEST_F(CrashSafety, ASaveWhoseFolderCannotBeFlushedIsNotDone) {
  AddTask("first");
  ASSERT_TRUE(list->Save());
  WriteBytes(folder.Path / "Horalog.xml.bkp", "left by an earlier version");
  {
    const FolderFlushFails fault(folder.Path);
    ASSERT_TRUE(fault.Active()) << "run with LD_PRELOAD of the fsync fault";
    AddTask("second");
    EXPECT_FALSE(list->Save());
    EXPECT_TRUE(store.LastSaveInPlace());
    EXPECT_EQ(store.LastSaveProblem(), DataPath().string() + ": Input/output error");
    EXPECT_NE(ReadBytes(DataPath()).find("Name=\"second\""), std::string::npos);
    EXPECT_EQ(FilesIn(folder.Path), (std::set<std::string>{"Horalog.xml", "Horalog.xml.bkp"}));

    const CJournalFile journal(DataPath());
    EXPECT_TRUE(journal.Write(CJournalEntry{"first", At(2011, 6, 19, 11, 0, 0),
                                            CCount{At(2011, 6, 19, 11, 0, 0), 60, 60},
                                            CEfficiency{At(2011, 6, 19), 60, 0, 60}}));
  }
  ASSERT_TRUE(list->Save());
  EXPECT_FALSE(store.LastSaveInPlace());
  EXPECT_EQ(store.LastSaveProblem(), "");
  EXPECT_EQ(FilesIn(folder.Path), (std::set<std::string>{"Horalog.xml", "Horalog.xml.journal"}));

  fs::create_directory(folder.Path / "Archive");
  const FolderFlushFails fault(folder.Path / "Archive");
  ASSERT_TRUE(fault.Active());
  EXPECT_TRUE(list->DeleteRow(0));
  EXPECT_NE(ReadBytes(ArchivePath()).find("<Task Name="), std::string::npos);
}

}  // namespace
