// One copy per user, with real processes: the probe program in its "instance" mode runs
// the same start-up check as the program.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include "SingleInstance.h"
#include "TestSupport.h"

namespace {

class SingleInstanceTest : public testing::Test {
 protected:
  // Each test starts as after a clean log-on, without what an earlier test's killed copies left.
  void SetUp() override {
    QFile::remove(CSingleInstance::ServerName());
    QFile::remove(CSingleInstance::LockFilePath());
  }
};

TEST_F(SingleInstanceTest, LaterStartsWakeThePrimaryAndEnd) {
  CProbe primary({"instance"});
  ASSERT_TRUE(primary.WaitForLine("primary"));

  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    CProbe second({"instance"});
    ASSERT_TRUE(second.WaitForExit());
    EXPECT_EQ(second.ExitCode(), 0);
    EXPECT_EQ(second.Lines(), QStringList{"secondary"});
    EXPECT_TRUE(primary.WaitForLines("show", start));
  }
}

TEST_F(SingleInstanceTest, KilledPrimaryLeavesNothingThatBlocksTheNextStart) {
  {
    CProbe crashed({"instance"});
    ASSERT_TRUE(crashed.WaitForLine("primary"));
    crashed.Kill();  // SIGKILL: no clean-up at all
  }
  ASSERT_TRUE(QFileInfo::exists(CSingleInstance::ServerName()));  // the stale socket file
  ASSERT_TRUE(QFileInfo::exists(CSingleInstance::LockFilePath()));

  CProbe next({"instance"});
  ASSERT_TRUE(next.WaitForLine("primary"));
  CProbe third({"instance"});
  ASSERT_TRUE(third.WaitForExit());
  EXPECT_EQ(third.Lines(), QStringList{"secondary"});
  EXPECT_TRUE(next.WaitForLine("show"));
}

TEST_F(SingleInstanceTest, StartWhileTheFirstIsStillStartingJustEnds) {
  // A first copy that holds the lock but does not listen yet, and has done so for long.
  CProbe starting({"hold-lock"});
  ASSERT_TRUE(starting.WaitForLine("locked"));
  QFile lock(CSingleInstance::LockFilePath());
  ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
  ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
  lock.close();

  CProbe second({"instance"});
  ASSERT_TRUE(second.WaitForExit());
  EXPECT_EQ(second.Lines(), QStringList{"secondary"});
  EXPECT_FALSE(QFileInfo::exists(CSingleInstance::ServerName()));  // it did not take the first one's place
}

}  // namespace
