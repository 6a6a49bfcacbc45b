// Where the data lives: beside the executable when the program may write there, else in
// the user's data folder, where a data file found beside the executable is copied first.
// The probe program runs from folders of both kinds.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include "TestSupport.h"
#include "platform/DataFolder.h"

// Readable values in the failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace {

constexpr uid_t Nobody = 65534;

// Runs the probe's "data-folder" mode as the given user; returns its one line of output.
QString DataFolderOf(const QString& executable, const QProcessEnvironment& environment,
                     bool asNobody) {
  QStringList arguments{"data-folder"};
  QString program = executable;
  if (asNobody) {
    arguments =
        QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", executable} + arguments;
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
  EXPECT_EQ(DataFolderOf(executable, QProcessEnvironment::systemEnvironment(), false),
            root.path() + "/bin");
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
  for (const CCase& c :
       {CCase{"/data", home + "/data/Horalog"}, CCase{nullptr, home + "/.local/share/Horalog"}}) {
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
  EXPECT_EQ(QDir(bin).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"platform_probe"});
  chmod(QFile::encodeName(bin).constData(), 0755);  // so that the folder can be removed
}

TEST(DataFolderTest, MissingExecutableFolderFallsBackToo) {
  const QString expected = qEnvironmentVariable("XDG_DATA_HOME") + "/Horalog";
  EXPECT_EQ(ChooseDataFolder("/nonexistent/folder").Folder, expected);
  EXPECT_EQ(ChooseDataFolder(QString()).Folder, expected);
  EXPECT_TRUE(QFileInfo(expected).isDir());
}

// The files of a folder, below it too, with their content: "Archive/HoralogArchive.xml=...".
// The probe program itself is left out.
QStringList FilesIn(const QString& folder) {
  QStringList files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    if (it.fileName() == "platform_probe") continue;
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    files << QDir(folder).relativeFilePath(path) + "=" + QString::fromUtf8(file.readAll());
  }
  files.sort();
  return files;
}

void WriteFiles(const QString& folder, const QStringList& names, const QString& content) {
  for (const QString& name : names) {
    const QString path = folder + "/" + name;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write((content + " " + name).toUtf8());
  }
}

// A program folder that cannot be written holds the user's data: it is copied to the user's
// data folder and used there, told once, never over a file already there. Each case starts
// three times: the first start, a second one, and one after the program folder has become
// writable (data that moved away stays away; otherwise the program folder is used).
TEST(DataFolderTest, DataBesideAReadOnlyProgramFolderMovesToTheUserDataFolder) {
  const bool asRoot = geteuid() == 0;
  struct CCase {
    const char* Name;
    bool ProgramFolderWritable;
    QStringList ProgramFiles;  // beside the executable
    QStringList UserFiles;     // in the user's data folder before the start
    bool UserFolderLocked;     // the user's folder cannot be written (its Archive can)
    bool InUserFolder;         // else the program folder
    bool Moved;
    const char* Notice;  // text within the first start's notice; nullptr: no notice
    QStringList Copied;  // in the user's folder now, with the program folder's content
  };
  const QStringList all{"Horalog.xml", "Horalog.xml.journal", "Archive/HoralogArchive.xml"};
  const CCase cases[] = {
      {"writable program folder keeps its file", true, all, {}, false, false, false, nullptr, {}},
      {"read-only: data, journal and archive copied",
       false,
       all,
       {},
       false,
       true,
       true,
       "From now on it keeps its data in your data folder: $user  It copied its data file "
       "Horalog.xml there, with "
       "the archive.",
       all},
      {"read-only: the backup of an interrupted save copied",
       false,
       {"Horalog.xml.bkp"},
       {},
       false,
       true,
       true,
       "It copied its data file Horalog.xml.bkp there. The file",
       {"Horalog.xml.bkp"}},
      {"read-only: the user's own data file kept",
       false,
       all,
       {"Horalog.xml"},
       false,
       true,
       false,
       "It keeps its data in your data folder: $user  The data file Horalog.xml in the program "
       "folder was not "
       "copied there",
       {}},
      {"read-only: an archive already there kept",
       false,
       all,
       {"Archive/HoralogArchive.xml"},
       false,
       true,
       true,
       "The archive files already in your data folder were kept, not replaced: HoralogArchive.xml.",
       {"Horalog.xml", "Horalog.xml.journal"}},
      {"read-only without a data file", false, {}, {}, false, true, false, nullptr, {}},
      {"read-only, the copy fails",
       false,
       all,
       {},
       true,
       false,
       false,
       "It could not copy its data file Horalog.xml to your data folder: $user "
       "($user/Horalog.xml.journal: "
       "Permission denied)",
       {}},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.Name);
    QTemporaryDir root(QStringLiteral("/tmp/horalog-data-folder-XXXXXX"));
    ASSERT_TRUE(root.isValid());
    ASSERT_EQ(chmod(QFile::encodeName(root.path()).constData(), 0755), 0);
    const QString bin = root.path() + "/bin", home = root.path() + "/home";
    const QString user = home + "/data/Horalog";
    const QString executable = CopyProbeTo(bin);
    WriteFiles(bin, c.ProgramFiles, "beside the program:");
    WriteFiles(user, c.UserFiles, "the user's own:");
    ASSERT_TRUE(QDir().mkpath(user + "/Archive"));
    if (asRoot) {
      ASSERT_TRUE(RunTool("chown", {"-R", "65534:65534", home, bin}));
    }
    if (c.UserFolderLocked) {
      if (asRoot) {
        ASSERT_EQ(chown(QFile::encodeName(user).constData(), 0, 0), 0);
      }
      ASSERT_EQ(chmod(QFile::encodeName(user).constData(), 0555), 0);
    }
    const QStringList programBefore = FilesIn(bin), userBefore = FilesIn(user);
    QStringList expectedUserFiles = userBefore;
    for (const QString& name : c.Copied) expectedUserFiles << name + "=beside the program: " + name;
    expectedUserFiles.sort();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home);
    environment.insert("TMPDIR", home);
    environment.insert("XDG_DATA_HOME", home + "/data");
    const auto start = [&] {
      QStringList arguments{"data-folder"};
      QString program = executable;
      if (asRoot) {
        arguments =
            QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", executable} + arguments;
        program = "setpriv";
      }
      CProbe probe(arguments, program, environment);
      EXPECT_TRUE(probe.WaitForExit());
      return probe.Lines();
    };
    QStringList expected{c.InUserFolder ? user : bin};
    if (c.Moved) expected << "moved from " + bin;
    if (c.UserFolderLocked) expected << "cannot save";

    ASSERT_EQ(chmod(QFile::encodeName(bin).constData(), c.ProgramFolderWritable ? 0755 : 0555), 0);
    const QStringList first = start();
    EXPECT_EQ(first.mid(0, expected.size()), expected);
    const QString notice = first.value(expected.size());
    if (c.Notice) {
      EXPECT_TRUE(notice.startsWith(
          "notice Horalog cannot write in its program folder (Permission denied): " + bin))
          << qPrintable(notice);
      EXPECT_TRUE(notice.contains(QString(c.Notice).replace("$bin", bin).replace("$user", user)))
          << qPrintable(notice);
    }
    EXPECT_EQ(first.size(), expected.size() + (c.Notice ? 1 : 0)) << qPrintable(first.join('\n'));
    QStringList userData;  // the note of the move aside, and the lock the copy was made under
    for (const QString& file : FilesIn(user))
      if (!file.startsWith("ProgramFolders.txt=") && file != "Horalog.xml.lock=") userData << file;
    EXPECT_EQ(userData, expectedUserFiles);
    for (const QString& name : c.Copied) {  // the user's alone, as a new data file is
      struct stat info {};
      ASSERT_EQ(stat(QFile::encodeName(user + "/" + name).constData(), &info), 0)
          << qPrintable(name);
      EXPECT_EQ(info.st_mode & 0777, 0600u) << qPrintable(name);
    }
    EXPECT_EQ(FilesIn(bin), programBefore);

    // A second start tells nothing new; only a failed copy is told again.
    const QStringList second = start();
    EXPECT_EQ(second.mid(0, expected.size()), expected);
    EXPECT_EQ(second.size(), expected.size() + (c.UserFolderLocked ? 1 : 0))
        << qPrintable(second.join('\n'));

    ASSERT_EQ(chmod(QFile::encodeName(bin).constData(), 0755), 0);
    QStringList writable{c.Moved ? user : bin};
    if (c.Moved) writable << "moved from " + bin;
    EXPECT_EQ(start(), writable);
    chmod(QFile::encodeName(user).constData(), 0755);  // so that the folders can be removed
  }
}

TEST(DataFolderTest, NothingIsCopiedIntoAUserFolderThatAnotherProcessHoldsLocked) {
  // Another start copying at the same moment, or a copy running there without a data file
  // yet. Root runs both probes as nobody, the user of the folders.
  const bool asRoot = geteuid() == 0;
  QTemporaryDir root(QStringLiteral("/tmp/horalog-data-folder-XXXXXX"));
  ASSERT_TRUE(root.isValid());
  ASSERT_EQ(chmod(QFile::encodeName(root.path()).constData(), 0755), 0);
  const QString bin = root.path() + "/bin", home = root.path() + "/home";
  const QString user = home + "/data/Horalog";
  const QString executable = CopyProbeTo(bin);
  WriteFiles(bin, {"Horalog.xml"}, "beside the program:");
  ASSERT_TRUE(QDir().mkpath(user));
  if (asRoot) {
    ASSERT_TRUE(RunTool("chown", {"-R", "65534:65534", home, bin}));
  }
  ASSERT_EQ(chmod(QFile::encodeName(bin).constData(), 0555), 0);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("HOME", home);
  environment.insert("TMPDIR", home);
  environment.insert("XDG_DATA_HOME", home + "/data");
  const auto probe = [&](const QStringList& mode) {
    if (!asRoot) return std::make_unique<CProbe>(mode, executable, environment);
    return std::make_unique<CProbe>(
        QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", executable} + mode,
        "setpriv", environment);
  };

  {
    const auto holder = probe({"hold-data-lock", user, ""});
    ASSERT_TRUE(holder->WaitForAnyLine());
    ASSERT_TRUE(holder->Lines().value(0).startsWith("locked "))
        << qPrintable(holder->Lines().join(' '));
    const auto start = probe({"data-folder"});
    ASSERT_TRUE(start->WaitForExit());
    EXPECT_EQ(start->Lines(), QStringList{user});  // no move, no notice
    EXPECT_EQ(QDir(user).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"Horalog.xml.lock"});  // the holder's
    holder->Kill();
  }

  // Once the holder is gone, the next start copies.
  const auto start = probe({"data-folder"});
  ASSERT_TRUE(start->WaitForExit());
  EXPECT_EQ(start->Lines().mid(0, 2), (QStringList{user, "moved from " + bin}));
  EXPECT_TRUE(FilesIn(user).contains("Horalog.xml=beside the program: Horalog.xml"));
  ASSERT_EQ(chmod(QFile::encodeName(bin).constData(), 0755),
            0);  // so that the folders can be removed
}

}  // namespace
