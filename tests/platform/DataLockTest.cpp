// One copy per data file, with real processes: the probe program in its "hold-data-lock"
// mode takes the lock as the program does. The lock file's text, its permissions, and what
// stands in its place.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/DataLock.h"

// Readable values in the failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace {

// Converts through Qt's file name encoding, so the path reaches the file system as the same bytes
// Qt itself would use.
std::filesystem::path Native(const QString& path) { return QFile::encodeName(path).toStdString(); }

// Reads the whole file in binary mode, so line endings and any other bytes come back exactly as
// written.
std::string Text(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Uses lstat, so a symbolic link reports its own mode rather than its target's. The mask keeps the
// permission bits and the setuid, setgid and sticky bits. A failed lstat gives 0, which no
// expected mode in these tests equals.
mode_t ModeOf(const std::filesystem::path& file) {
  struct stat info {};
  return lstat(file.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// The probe's "locked <pid>" line: its process id, 0 when it said something else.
long long LockedBy(const CProbe& probe) {
  // mid(7) skips "locked ", which is seven characters. toLongLong gives 0 for text that is not a
  // number, so "locked abc" also counts as not locked.
  const QString line = probe.Lines().value(0);
  return line.startsWith("locked ") ? line.mid(7).toLongLong() : 0;
}

// The probe takes the lock and writes its contact text. This process must then see the lock as
// held and read the holder's process id, host and contact. After SIGKILL the file remains with
// stale text, yet the lock is free, so being held depends on more than the file existing or its
// text.
TEST(DataLockTest, AnotherProcessIsKeptOutAndToldWhoHoldsItUntilTheHolderIsKilled) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::filesystem::path lockFile = DataLockFile(Native(folder.path()));

  long long holderId = 0;
  {
    // The socket path here is only contact text stored in the lock file; the test expects it back
    // unchanged in attempt.Holder.
    CProbe holder({"hold-data-lock", folder.path(), "/run/user/1000/horalog-1000.socket"});
    ASSERT_TRUE(holder.WaitForAnyLine());
    holderId = LockedBy(holder);
    ASSERT_NE(holderId, 0) << holder.Lines().join(' ').toStdString();
    const std::string written = Text(lockFile);

    CDataLock lock;
    const CDataLockAttempt attempt = lock.TryTake(Native(folder.path()), "mine");
    EXPECT_EQ(attempt.Outcome, CDataLockAttempt::HeldByAnother);
    EXPECT_EQ(attempt.Holder,
              (CDataLockHolder{holderId, ThisHostName(), "/run/user/1000/horalog-1000.socket"}));
    EXPECT_FALSE(lock.Held());
    // A refused attempt must not overwrite the holder's text.
    EXPECT_EQ(Text(lockFile), written);  // the holder's text stays as it was

    holder.Kill();  // SIGKILL: the file stays with the dead holder's text
  }
  ASSERT_TRUE(std::filesystem::exists(lockFile));
  // Confirms the dead holder's text is still there, so the Taken result below shows that stale
  // text does not keep anyone out.
  ASSERT_EQ(ParseDataLockText(Text(lockFile)).ProcessId, holderId);

  CDataLock lock;
  const CDataLockAttempt attempt = lock.TryTake(Native(folder.path()), "mine");
  ASSERT_EQ(attempt.Outcome, CDataLockAttempt::Taken) << attempt.Problem;
  EXPECT_TRUE(lock.Held());
  EXPECT_EQ(ParseDataLockText(Text(lockFile)),
            (CDataLockHolder{ThisProcessId(), ThisHostName(), "mine"}));

  // Now this process keeps the next one out.
  CProbe later({"hold-data-lock", folder.path(), "theirs"});
  ASSERT_TRUE(later.WaitForExit());
  // The probe's "held <pid> <host> <contact>" line reports the holder it found, here this process
  // with contact "mine".
  EXPECT_EQ(later.Lines(), QStringList{QStringLiteral("held %1 %2 mine")
                                           .arg(ThisProcessId())
                                           .arg(QString::fromStdString(ThisHostName()))});
}

TEST(DataLockTest, ReleasedLockLeavesAnEmptyFileThatTheNextStartTakes) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::filesystem::path lockFile = DataLockFile(Native(folder.path()));
  {
    CDataLock lock;
    ASSERT_EQ(lock.TryTake(Native(folder.path()), "first").Outcome, CDataLockAttempt::Taken);
    // A second TryTake on a lock this object already holds still reports Taken.
    EXPECT_EQ(lock.TryTake(Native(folder.path()), "again").Outcome, CDataLockAttempt::Taken);
  }
  EXPECT_TRUE(std::filesystem::exists(lockFile));
  // Releasing empties the lock file instead of deleting it.
  EXPECT_EQ(Text(lockFile), "");

  CProbe next({"hold-data-lock", folder.path(), "next"});
  ASSERT_TRUE(next.WaitForAnyLine());
  EXPECT_NE(LockedBy(next), 0) << next.Lines().join(' ').toStdString();
}

TEST(DataLockTest, ChildProcessesDoNotKeepTheLockAfterTheHolderLetsGo) {
  // The program starts its statistics viewer, which may outlive it.
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QProcess child;
  {
    CDataLock lock;
    ASSERT_EQ(lock.TryTake(Native(folder.path()), "").Outcome, CDataLockAttempt::Taken);
    // The child starts while the lock is held; the next probe must still get the lock once the
    // holder lets go, even though the child is still running.
    child.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(child.waitForStarted());
  }
  CProbe next({"hold-data-lock", folder.path(), "next"});
  ASSERT_TRUE(next.WaitForAnyLine());
  EXPECT_NE(LockedBy(next), 0) << next.Lines().join(' ').toStdString();
  child.kill();
  child.waitForFinished();
}

TEST(DataLockTest, AnotherUserWhoMayOnlyReadTheLockFileIsKeptOutAndKeepsOut) {
  // A folder both may write in, as a program folder shared through su or sudo -u. The
  // lock file takes the data file's 0644: the other user may read it, not write it.
  if (geteuid() != 0) GTEST_SKIP() << "only root can start the probe as another user";
  QTemporaryDir folder(QDir::rootPath() +
                       "tmp/horalog-data-lock-XXXXXX");  // outside our private TMPDIR
  ASSERT_TRUE(folder.isValid());
  // 0777 lets nobody create and write files in the folder, as a shared program folder would.
  ASSERT_EQ(chmod(Native(folder.path()).c_str(), 0777), 0);
  const std::filesystem::path data = Native(folder.path() + "/Horalog.xml");
  std::ofstream(data) << "<Horalog/>";
  ASSERT_EQ(chmod(data.c_str(), 0644), 0);
  const std::filesystem::path lockFile = DataLockFile(Native(folder.path()));
  const auto asNobody = [&folder] {
    return std::make_unique<CProbe>(
        QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", ProbePath(),
                    "hold-data-lock", folder.path(), "theirs"},
        "setpriv");
  };

  {
    CDataLock lock;
    ASSERT_EQ(lock.TryTake(Native(folder.path()), "mine").Outcome, CDataLockAttempt::Taken);
    // The lock file was created by root with the data file's 0644, so nobody can read it but not
    // write it.
    ASSERT_EQ(ModeOf(lockFile), 0644);
    const auto other = asNobody();
    ASSERT_TRUE(other->WaitForExit());
    // Nobody can read the file, so it learns and reports root's process id, host and contact.
    EXPECT_EQ(other->Lines(), QStringList{QStringLiteral("held %1 %2 mine")
                                              .arg(ThisProcessId())
                                              .arg(QString::fromStdString(ThisHostName()))});
  }

  const auto other = asNobody();
  ASSERT_TRUE(other->WaitForAnyLine());
  // After release, nobody takes the lock on a file it may only read.
  EXPECT_NE(LockedBy(*other), 0) << other->Lines().join(' ').toStdString();
  CDataLock lock;
  const CDataLockAttempt attempt = lock.TryTake(Native(folder.path()), "mine");
  EXPECT_EQ(attempt.Outcome, CDataLockAttempt::HeldByAnother);
  // nobody could not write its text into root's 0644 file, so the holder this process reads is
  // empty.
  EXPECT_EQ(attempt.Holder, CDataLockHolder{});  // it could not write itself in
  other->Kill();
}

TEST(DataLockTest, NewLockFileTakesTheDataFilesPermissions) {
  struct CCase {
    const char* Name;
    mode_t DataFile;  // 0: none
    mode_t LockFile;  // 0: none before
    mode_t Expected;
  };
  // A new lock file copies the data file's mode, without a data file it is 0600, and an existing
  // lock file keeps its own mode.
  const std::vector<CCase> cases = {
      {"no data file", 0, 0, 0600},
      {"data file 0600", 0600, 0, 0600},
      {"data file 0640", 0640, 0, 0640},
      {"data file 0664", 0664, 0, 0664},
      {"lock file there already keeps its own", 0600, 0644, 0644},
  };
  // With umask 022, creating a file as 0664 would give 0644, so expecting 0664 shows the mode is
  // set regardless of the umask. The old mask is restored after the loop.
  const mode_t oldMask = umask(022);
  for (const CCase& test : cases) {
    SCOPED_TRACE(test.Name);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::filesystem::path data = Native(folder.path() + "/Horalog.xml");
    const std::filesystem::path lockFile = DataLockFile(Native(folder.path()));
    if (test.DataFile) {
      std::ofstream(data) << "<Horalog/>";
      ASSERT_EQ(chmod(data.c_str(), test.DataFile), 0);
    }
    if (test.LockFile) {
      // A stale lock file with leftover text, to show that its mode survives the take.
      std::ofstream(lockFile) << "pid=1\n";
      ASSERT_EQ(chmod(lockFile.c_str(), test.LockFile), 0);
    }
    CDataLock lock;
    ASSERT_EQ(lock.TryTake(Native(folder.path()), "").Outcome, CDataLockAttempt::Taken);
    EXPECT_EQ(ModeOf(lockFile), test.Expected);
    if (test.DataFile) {
      // Taking the lock must not change the data file's mode.
      EXPECT_EQ(ModeOf(data), test.DataFile);
    }
  }
  umask(oldMask);
}

TEST(DataLockTest, SomethingOtherThanAFileInItsPlaceIsNeitherLockedNorWritten) {
  struct CCase {
    const char* Name;
    std::function<bool(const std::filesystem::path& lockFile, const std::filesystem::path& aside)>
        Make;
    std::string Problem;
  };
  const std::vector<CCase> cases =
      {
          {"symbolic link to a file",
           [](const auto& lockFile, const auto& aside) {
    std::ofstream(aside) << "someone else's";
    // The link points at a file with known content; after the refusal that content must be
    // unchanged, so nothing was written through the link.
    return symlink(aside.c_str(), lockFile.c_str()) == 0;
           },
           "a symbolic link stands in its place"},
          {"folder",
           [](const auto& lockFile, const auto&) { return mkdir(lockFile.c_str(), 0700) == 0; },
           "something other than a file stands in its place"},
          {"FIFO",
           [](const auto& lockFile, const auto&) { return mkfifo(lockFile.c_str(), 0600) == 0; },
           "something other than a file stands in its place"},
  };
  for (const CCase& test : cases) {
    SCOPED_TRACE(test.Name);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::filesystem::path lockFile = DataLockFile(Native(folder.path()));
    const std::filesystem::path aside = Native(folder.path() + "/aside");
    ASSERT_TRUE(test.Make(lockFile, aside));
    CDataLock lock;
    // Each of a link, a folder and a FIFO must give CannotLock with the matching problem text, and
    // must leave the lock not held.
    const CDataLockAttempt attempt = lock.TryTake(Native(folder.path()), "");
    EXPECT_EQ(attempt.Outcome, CDataLockAttempt::CannotLock);
    EXPECT_EQ(attempt.Problem, test.Problem);
    EXPECT_FALSE(lock.Held());
    // Only the symbolic link case creates the aside file.
    if (std::filesystem::exists(aside)) {
      EXPECT_EQ(Text(aside), "someone else's");
    }
  }
}

TEST(DataLockTest, LockFileTextKeepsEachValueOnItsLineAndToleratesDamage) {
  // Written and read back.
  const std::vector<std::pair<CDataLockHolder, CDataLockHolder>> written = {
      {{1234, "desk", "/run/user/1000/horalog-1000.socket"},
       {1234, "desk", "/run/user/1000/horalog-1000.socket"}},
      {{7, "", ""}, {7, "", ""}},
      {{42, "two\nlines", "pid=99\r\nhost=evil"}, {42, "two lines", "pid=99  host=evil"}},
  };
  // Host and contact each keep to one line: every CR and LF becomes a space. For example,
  // "pid=99\r\nhost=evil" reads back as "pid=99  host=evil", so it cannot add a pid or host line
  // of its own.
  for (const auto& [holder, read] : written) {
    SCOPED_TRACE(holder.Host);
    EXPECT_EQ(ParseDataLockText(DataLockText(holder)), read);
  }
  // Read from what another program or a damaged disk left.
  const std::vector<std::pair<std::string, CDataLockHolder>> texts = {
      {"", {}},
      {"garbage without equals signs", {}},
      {"pid=abc\nhost=desk\n", {0, "desk", ""}},
      {"pid=-5\n", {}},
      {"pid=12x\n", {}},
      {"pid=12\r\nhost=desk\r\n", {12, "desk", ""}},
      {"version=2\npid=12\ncontact=a=b\n", {12, "", "a=b"}},
      {"pid=12", {12, "", ""}},
  };
  // Parsing tolerates damage. A pid that is not a whole non-negative number reads as 0 while other
  // fields are kept, as "pid=abc" with "host=desk" shows. CRLF endings, unknown keys and a missing
  // final newline are all accepted. A value is split at its first '=' only, so "contact=a=b" reads
  // as "a=b".
  for (const auto& [text, holder] : texts) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ParseDataLockText(text), holder);
  }
}

}  // namespace
