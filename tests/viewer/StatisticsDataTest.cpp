// What the viewer hands the page: the data file and its archive read by the program's own
// loader, in the page's compact form, from real files in a temporary folder.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include "l10n/Translations.h"
#include "viewer/StatisticsData.h"

namespace {

const char* const DataFile = R"(<?xml version="1.0" encoding="UTF-8"?>
<Horalog MaxIdleSeconds="60" HotKey="84" ShowAtStartup="true" SortBy="Priority">
  <TaskList>
    <Task Name="Mail" Description="" Category="Work" Priority="128" WorkTime="500" Created="2024-01-01 08:00:00">
      <Count Start="2024-03-14 09:30:00" Time="600" WorkTime="500"/>
    </Task>
  </TaskList>
  <EfficiencyList><Efficiency Date="2024-03-13" Time="100" PauseTime="10" WorkTime="80"/></EfficiencyList>
</Horalog>
)";

const char* const ArchiveFile = R"(<?xml version="1.0" encoding="UTF-8"?>
<Horalog ArchiveTasks="True">
  <TaskList>
    <Task Name="Old project" Description="" Category="" Priority="128" WorkTime="3000" Created="2020-05-05 10:00:00">
      <Count Start="2020-06-01 14:00:00" Time="3600" WorkTime="3000"/>
    </Task>
    <Task Name="Mail" Description="" Category="Work" Priority="128" WorkTime="500" Created="2024-01-01 08:00:00">
      <Count Start="2024-03-14 09:30:00" Time="600" WorkTime="500"/>
    </Task>
  </TaskList>
  <EfficiencyList>
    <Efficiency Date="2020-06-01" Time="4000" PauseTime="100" WorkTime="3000"/>
    <Efficiency Date="2024-03-13" Time="999" PauseTime="99" WorkTime="999"/>
  </EfficiencyList>
</Horalog>
)";

void Write(const QString& path, const QByteArray& text) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text);
}

// The tasks' names, archived ones with a "+" in front.
QStringList TaskNames(const QByteArray& json) {
  QStringList names;
  for (const QJsonValue& task : QJsonDocument::fromJson(json).object().value("tasks").toArray())
    names << (task.toObject().value("archived").toBool() ? "+" : "") +
                 task.toObject().value("name").toString();
  return names;
}

QList<qint64> Numbers(const QByteArray& json, const char* list) {
  QList<qint64> numbers;
  for (const QJsonValue& number : QJsonDocument::fromJson(json).object().value(list).toArray())
    numbers << number.toInteger();
  return numbers;
}

TEST(StatisticsData, TheDataFileAndItsArchiveCountedOnce) {
  QTemporaryDir folder;
  Write(folder.filePath("Horalog.xml"), DataFile);
  // The archive also holds the data file's task and a record of its day: a save cut off after
  // the archive was written.
  Write(folder.filePath("Archive/HoralogArchive.xml"), ArchiveFile);

  const CStatisticsData read = ReadStatisticsData(folder.filePath("Horalog.xml"));
  EXPECT_TRUE(read.Problem.isEmpty()) << read.Problem.toStdString();
  EXPECT_EQ(TaskNames(read.Json), (QStringList{"Mail", "+Old project"}));
  // task, its intervals, then each one's day (from 1970-01-01; a step after the first),
  // second of the day, time, work
  EXPECT_EQ(Numbers(read.Json, "intervals"),
            (QList<qint64>{0, 1, 19796, 34200, 600, 500, 1, 1, 18414, 50400, 3600, 3000}));
  // day, run, pause, work: the data file's 2024-03-13, then the archive's 2020-06-01 (two years
  // old when read, listed by the loader as leaving; counted all the same)
  EXPECT_EQ(Numbers(read.Json, "records"),
            (QList<qint64>{19795, 100, 10, 80, 18414, 4000, 100, 3000}));
}

TEST(StatisticsData, ReadsAsTheProgramDoesAndWritesNothing) {
  struct CCase {
    const char* What;
    QStringList Files;   // written with the data file's text
    QByteArray Archive;  // empty: none
    bool Data, ArchiveRead, Missing;
  };
  const CCase cases[] = {
      {"no archive", {"Horalog.xml"}, {}, true, false, false},
      {"a damaged archive is left out", {"Horalog.xml"}, "<Horalog><TaskList>", true, false, false},
      {"only the backup copy of a save", {"Horalog.xml.bkp"}, ArchiveFile, true, true, false},
      {"no data file", {}, ArchiveFile, false, false, true},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.What);
    QTemporaryDir folder;
    for (const QString& name : c.Files) Write(folder.filePath(name), DataFile);
    if (!c.Archive.isEmpty()) Write(folder.filePath("Archive/HoralogArchive.xml"), c.Archive);
    const QStringList before =
        QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    const CStatisticsData read = ReadStatisticsData(folder.filePath("Horalog.xml"));
    const QStringList names = TaskNames(read.Json);
    EXPECT_EQ(names.contains("Mail"), c.Data);
    EXPECT_EQ(names.contains("+Old project"), c.ArchiveRead);
    EXPECT_EQ(read.Missing, c.Missing);
    EXPECT_EQ(read.Problem.isEmpty(), c.Data) << read.Problem.toStdString();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
  }
}

TEST(StatisticsData, ADamagedDataFileGivesTheLoadersReasonWithItsLine) {
  QTemporaryDir folder;
  Write(folder.filePath("Horalog.xml"), "<?xml version=\"1.0\"?>\n<Horalog>\n<TaskList>\n");
  const CStatisticsData read = ReadStatisticsData(folder.filePath("Horalog.xml"));
  EXPECT_TRUE(read.Json.isEmpty());
  EXPECT_FALSE(read.Missing);
  EXPECT_TRUE(read.Problem.contains("line")) << read.Problem.toStdString();
}

// In German the reason is the program's German one, as its message box words it.
TEST(StatisticsData, ADamagedDataFilesReasonInTheUsersLanguage) {
  int argc = 1;
  char name[] = "viewer_unit_tests";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  ASSERT_TRUE(InstallTranslations(QLocale(QLocale::German, QLocale::Germany)));
  QTemporaryDir folder;
  Write(folder.filePath("Horalog.xml"),
        "<?xml version=\"1.0\"?>\n<Horalog ShowAtStartup=\"vielleicht\"/>\n");
  const CStatisticsData read = ReadStatisticsData(folder.filePath("Horalog.xml"));
  InstallTranslations(QLocale::c());
  EXPECT_EQ(read.Problem,
            folder.filePath("Horalog.xml") +
                QString::fromUtf8(
                    ", Zeile 2: ShowAtStartup: „vielleicht“ ist kein gültiger Wahrheitswert"));
}

// The viewer and horalog-export read through the same loader: for the same folder they give the
// same bytes, or both refuse it for the same reason.
TEST(StatisticsData, TheSameAsHoralogExportGivesForTheSameFolder) {
  QByteArray impossibleCreated = DataFile;
  impossibleCreated.replace("Created=\"2024-01-01 08:00:00\"", "Created=\"2024-02-30 08:00:00\"");
  QByteArray oldRecord = DataFile;
  oldRecord.replace("<EfficiencyList>",
                    "<EfficiencyList><Efficiency Date=\"2019-11-04\" Time=\"7200\" "
                    "PauseTime=\"600\" WorkTime=\"6000\"/>");
  struct CCase {
    const char* What;
    const char* Name;  // the data file's name in the folder
    QByteArray Text;
    bool Read;
  };
  const CCase cases[] = {
      {"a data file and its archive", "Horalog.xml", DataFile, true},
      {"a record two years old, leaving for the archive", "Horalog.xml", oldRecord, true},
      {"only the backup copy of a save", "Horalog.xml.bkp", DataFile, true},
      {"a task created on a day that does not exist", "Horalog.xml", impossibleCreated, false},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.What);
    QTemporaryDir folder;
    Write(folder.filePath(c.Name), c.Text);
    Write(folder.filePath("Archive/HoralogArchive.xml"), ArchiveFile);

    QProcess exporter;
    exporter.start(HORALOG_EXPORT, {"--statistics", folder.filePath("Horalog.xml")});
    ASSERT_TRUE(exporter.waitForFinished(30000));
    const QByteArray exported = exporter.readAllStandardOutput();
    const QString refusal = QString::fromUtf8(exporter.readAllStandardError());
    const CStatisticsData read = ReadStatisticsData(folder.filePath("Horalog.xml"));

    EXPECT_EQ(exporter.exitCode() == 0, c.Read) << refusal.toStdString();
    EXPECT_EQ(read.Problem.isEmpty(), c.Read) << read.Problem.toStdString();
    if (c.Read) {
      EXPECT_FALSE(read.Json.isEmpty());
      EXPECT_EQ(read.Json, exported);
    } else {
      EXPECT_TRUE(read.Problem.contains("Created")) << read.Problem.toStdString();
      EXPECT_TRUE(refusal.contains("Created")) << refusal.toStdString();
    }
  }
}

}  // namespace
