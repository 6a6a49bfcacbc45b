// The XDG autostart entry, written by the probe program from folders with awkward names
// and read back by GLib's desktop-entry launcher (gio launch), as a desktop would.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include "TestSupport.h"
#include "platform/x11/XdgAutostart.h"

namespace {

QString ReadText(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString EntryPath() {
  return qEnvironmentVariable("XDG_CONFIG_HOME") + "/autostart/horalog.desktop";
}

// A string of a desktop entry as GLib's key-file reader (the desktops' own) reads it.
QString DesktopEntryString(const QString& path, const QString& key) {
  QProcess python;
  python.start("/usr/bin/python3",
               {"-c",
                "import sys, gi\n"
                "gi.require_version('GLib', '2.0')\n"
                "from gi.repository import GLib\n"
                "file = GLib.KeyFile()\n"
                "file.load_from_file(sys.argv[1], GLib.KeyFileFlags.NONE)\n"
                "sys.stdout.write(file.get_string('Desktop Entry', sys.argv[2]))\n",
                path, key});
  if (!python.waitForFinished(30000) || python.exitCode() != 0)
    return "(unread: " + QString::fromUtf8(python.readAllStandardError()) + ")";
  return QString::fromUtf8(python.readAllStandardOutput());
}

TEST(AutostartTest, ExecValueQuotesWhatTheCommandLineWouldSplitOrExpand) {
  struct CCase {
    const char* Path;
    const char* Exec;
  };
  for (const CCase& c : {
           CCase{"/opt/horalog/horalog", "/opt/horalog/horalog"},
           CCase{"/home/ann/my apps/horalog", R"("/home/ann/my apps/horalog")"},
           CCase{"/srv/100%/horalog", "/srv/100%%/horalog"},
           CCase{"/srv/$HOME/horalog", R"("/srv/\\$HOME/horalog")"},
           CCase{"/srv/say \"hi\"/horalog", R"("/srv/say \\"hi\\"/horalog")"},
           CCase{"/srv/back\\slash/horalog", R"("/srv/back\\\\slash/horalog")"},
           CCase{"/srv/it's/horalog", R"("/srv/it's/horalog")"},
           CCase{"/srv/`cmd`;x/horalog", R"("/srv/\\`cmd\\`;x/horalog")"},
           CCase{"/srv/50% off/horalog", R"("/srv/50%% off/horalog")"},
           CCase{"/srv/line\nbreak/horalog", R"("/srv/line\nbreak/horalog")"},
       }) {
    EXPECT_EQ(DesktopExecValue(QString::fromUtf8(c.Path)).toStdString(), c.Exec) << c.Path;
  }
}

TEST(AutostartTest, EntryStartsTheExecutableItNamesAndComesBackAfterDeletion) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  // Every kind of character the entry has to quote or escape. Not %: GLib looks for the
  // program before it undoes the %% (the table above covers it).
  const QString executable =
      CopyProbeTo(root.path() + "/my apps/$HOME 'x' back\\slash \"q\" (1) & ; #");

  CProbe write({"autostart"}, executable);
  ASSERT_TRUE(write.WaitForExit());
  ASSERT_EQ(write.Lines(), QStringList{"written"});
  const QString entry = ReadText(EntryPath());
  EXPECT_TRUE(entry.startsWith("[Desktop Entry]\n")) << entry.toStdString();
  EXPECT_TRUE(entry.contains("\nType=Application\n"));
  EXPECT_TRUE(entry.contains("\nExec=" + DesktopExecValue(executable) + "\n"))
      << entry.toStdString();
  // A desktop skips the entry once the file its TryExec names is gone.
  EXPECT_EQ(DesktopEntryString(EntryPath(), "TryExec"), executable);

  // A desktop's launcher reads the same path back out of the entry and starts it.
  ASSERT_TRUE(RunTool("gio", {"launch", EntryPath()}));
  const QString launched = QDir::homePath() + "/launched.txt";
  // The launched program creates the file before it writes its line; a loaded machine
  // starts it slowly.
  EXPECT_TRUE(QTest::qWaitFor([&] { return ReadText(launched).endsWith(u'\n'); }, 30000));
  EXPECT_EQ(ReadText(launched), executable + "\n");

  ASSERT_TRUE(QFile::remove(EntryPath()));
  CProbe again({"autostart"}, executable);
  ASSERT_TRUE(again.WaitForExit());
  EXPECT_EQ(again.Lines(), QStringList{"written"});
  EXPECT_EQ(ReadText(EntryPath()), entry);
}

TEST(AutostartTest, WithoutXdgConfigHomeTheEntryGoesToDotConfig) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove("XDG_CONFIG_HOME");
  CProbe write({"autostart"}, ProbePath(), environment);
  ASSERT_TRUE(write.WaitForExit());
  EXPECT_EQ(write.Lines(), QStringList{"written"});
  EXPECT_TRUE(ReadText(QDir::homePath() + "/.config/autostart/horalog.desktop")
                  .contains("\nExec=" + ProbePath() + "\n"));
}

TEST(AutostartTest, UnwritableFolderIsReportedAsFailure) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  QFile blocker(root.path() + "/config");  // a file where the folder would have to be
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("XDG_CONFIG_HOME", blocker.fileName());
  CProbe write({"autostart"}, ProbePath(), environment);
  ASSERT_TRUE(write.WaitForExit());
  EXPECT_EQ(write.Lines(), QStringList{"failed"});
}

}  // namespace
