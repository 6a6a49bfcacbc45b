// The suspend notice with a private message bus standing in for the system bus, and
// a probe that plays logind.
#include <gtest/gtest.h>

#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "TestSupport.h"

namespace {

QProcessEnvironment WithSystemBus(const QString& address) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("DBUS_SYSTEM_BUS_ADDRESS", address);
  return environment;
}

TEST(SuspendNoticeTest, PrepareForSleepTrueCallsAndFalseDoesNot) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString address = "unix:path=" + folder.path() + "/system_bus";
  CProbe bus({"--session", "--nofork", "--nopidfile", "--print-address", "--address=" + address},
             "dbus-daemon");
  ASSERT_TRUE(bus.WaitForAnyLine())
      << "dbus-daemon did not start";  // it prints its address once it listens

  CProbe watcher({"watch-suspend"}, ProbePath(), WithSystemBus(address));
  ASSERT_TRUE(watcher.WaitForLine("watching"));

  CProbe logind({"emit-sleep", "false", "true"}, ProbePath(), WithSystemBus(address));
  ASSERT_TRUE(logind.WaitForExit());
  ASSERT_EQ(logind.Lines(), QStringList{"sent"});

  EXPECT_TRUE(watcher.WaitForLine("suspending"));
  watcher.Collect(300);
  EXPECT_EQ(watcher.Lines(), QStringList({"watching", "suspending"}));  // once: for true only
}

TEST(SuspendNoticeTest, WithoutASystemBusTheProgramRunsOn) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  CProbe watcher({"watch-suspend"}, ProbePath(),
                 WithSystemBus("unix:path=" + folder.path() + "/no_bus"));
  EXPECT_TRUE(watcher.WaitForLine("watching", 3000));
  watcher.Collect(300);
  EXPECT_EQ(watcher.Lines(), QStringList{"watching"});
  EXPECT_FALSE(watcher.WaitForExit(0));  // still running
}

}  // namespace
