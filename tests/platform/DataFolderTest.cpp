// Where the data lives: beside the executable when the program may write there, else in
// the user's data folder. The probe program runs from folders of both kinds.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include "DataFolder.h"
#include "TestSupport.h"

namespace {

constexpr uid_t Nobody = 65534;

// Runs the probe's "data-folder" mode as the given user; returns its one line of output.
QString DataFolderOf(const QString& executable, const QProcessEnvironment& environment, bool asNobody) {
  QStringList arguments{"data-folder"};
  QString program = executable;
  if (asNobody) {
    arguments = QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", executable} + arguments;
    program = "setpriv";
  }
  CProbe probe(arguments, program, environment);
  EXPECT_TRUE(probe.WaitForExit());
  return probe.Lines().value(0);
}

TEST(DataFolderTest, WritableExecutableFolderHoldsTheData) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString executable = CopyProbeTo(root.path() + "/bin");
  EXPECT_EQ(DataFolderOf(executable, QProcessEnvironment::systemEnvironment(), false), root.path() + "/bin");
  EXPECT_FALSE(QFileInfo::exists(qEnvironmentVariable("XDG_DATA_HOME") + "/Horalog"));
}

TEST(DataFolderTest, ReadOnlyExecutableFolderFallsBackToTheUserDataFolder) {
  // Root may write anywhere, so as root the probe runs as nobody; in a folder that
  // nobody (the user) can reach, from a program folder that it cannot write to.
  const bool asRoot = geteuid() == 0;
  QTemporaryDir root(QStringLiteral("/tmp/horalog-data-folder-XXXXXX"));
  ASSERT_TRUE(root.isValid());
  ASSERT_EQ(chmod(QFile::encodeName(root.path()).constData(), 0755), 0);
  const QString bin = root.path() + "/bin";
  const QString executable = CopyProbeTo(bin);
  ASSERT_EQ(chmod(QFile::encodeName(bin).constData(), 0555), 0);
  const QString home = root.path() + "/home";
  ASSERT_TRUE(QDir().mkpath(home));
  if (asRoot) {
    ASSERT_EQ(chown(QFile::encodeName(home).constData(), Nobody, Nobody), 0);
  }

  struct CCase {
    const char* DataHome;  // nullptr: XDG_DATA_HOME not set
    QString Expected;
  };
  for (const CCase& c : {CCase{"/data", home + "/data/Horalog"}, CCase{nullptr, home + "/.local/share/Horalog"}}) {
    SCOPED_TRACE(c.DataHome ? c.DataHome : "(unset)");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home);
    environment.insert("TMPDIR", home);
    if (c.DataHome)
      environment.insert("XDG_DATA_HOME", home + c.DataHome);
    else
      environment.remove("XDG_DATA_HOME");
    EXPECT_EQ(DataFolderOf(executable, environment, asRoot), c.Expected);
    EXPECT_TRUE(QFileInfo(c.Expected).isDir());
  }
  EXPECT_EQ(QDir(bin).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"platform_probe"});
  chmod(QFile::encodeName(bin).constData(), 0755);  // so that the folder can be removed
}

TEST(DataFolderTest, MissingExecutableFolderFallsBackToo) {
  const QString expected = qEnvironmentVariable("XDG_DATA_HOME") + "/Horalog";
  EXPECT_EQ(ChooseDataFolder("/nonexistent/folder"), expected);
  EXPECT_EQ(ChooseDataFolder(QString()), expected);
  EXPECT_TRUE(QFileInfo(expected).isDir());
}

}  // namespace
