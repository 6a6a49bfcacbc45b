// The program's tray and window where only the real thing shows them, driven in-process: a
// save that fails for real (the file-size limit makes the disk refuse the write) warns in a
// balloon of a real tray host, and the see-through shape of a window shown at start-up on a
// real X server. Runs from a copy of this program in a folder of its own, which is where the
// program keeps its data file (tests/e2e/run-in-copy.sh).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QSystemTrayIcon>
#include <QTest>
#include <csignal>
#include <memory>
#include <sys/resource.h>

#include "TrayProgramProbe.h"
#include "app/MainWindow.h"
#include "app/TrayProgram.h"

namespace {

const QByteArray DataFile = R"(<?xml version="1.0" encoding="UTF-8"?>
<Horalog MaxIdleSeconds="60" HotKey="84" ShowAtStartup="false" SortBy="Priority">
  <TaskList>
    <Task Name="Report" Description="A description long enough to make the file larger than the limit below."
          Category="Work" Priority="128" WorkTime="3600" Created="2025-01-02 09:00:00" Active="True"/>
    <Task Name="Mail" Description="" Category="Work" Priority="64" WorkTime="60" Created="2025-01-02 09:00:00"/>
  </TaskList>
  <EfficiencyList/>
</Horalog>
)";

QString DataPath() {
  return QCoreApplication::applicationDirPath() + QStringLiteral("/Horalog.xml");
}

QByteArray ReadData() {
  QFile file(DataPath());
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The texts of the balloons on the screen (Qt draws them itself beside a tray icon).
QStringList VisibleBalloonTexts() {
  QStringList texts;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (!widget->inherits("QBalloonTip") || !widget->isVisible()) continue;
    for (const QLabel* label : widget->findChildren<QLabel*>()) texts << label->text();
  }
  return texts;
}

void HideBalloons() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->inherits("QBalloonTip")) widget->hide();
}

// While it lives, no file of this process may grow beyond a few bytes: writes fail as on
// a full disk (EFBIG; the signal that would come with it is ignored).
class CFileSizeLimit {
 public:
  CFileSizeLimit() {
    getrlimit(RLIMIT_FSIZE, &Previous);
    rlimit tight = Previous;
    tight.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &tight);
  }
  ~CFileSizeLimit() { setrlimit(RLIMIT_FSIZE, &Previous); }

 private:
  rlimit Previous{};
};

void WriteData(const QByteArray& data) {
  QFile::remove(DataPath());
  QFile file(DataPath());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(data);
}

CTrayProgramProbe Inside(CTrayProgram& program) { return {program}; }

// The program with the system's own services; its data folder is this program's folder.
std::unique_ptr<CTrayProgram> StartProgram() {
  auto program = std::make_unique<CTrayProgram>(SystemServices());
  Inside(*program).FormCreate();
  return program;
}

class TrayWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteData(DataFile);
    program = StartProgram();
    ASSERT_EQ(Inside(*program).Model().TaskCount(), 2u);
    // Balloons need the icon to sit in the tray.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Inside(*program).tiMain().geometry().isValid(); }))
        << "no tray host";
  }
  void TearDown() override {
    program.reset();
    HideBalloons();
  }

  std::unique_ptr<CTrayProgram> program;
};

TEST_F(TrayWindow, AFailedSaveWarnsOnceUntilASaveWorks) {
  const QByteArray before = ReadData();
  {
    CFileSizeLimit limit;
    EXPECT_FALSE(Inside(*program).SaveData());
    ASSERT_TRUE(QTest::qWaitFor([] { return !VisibleBalloonTexts().isEmpty(); })) << "no warning";
    const QString texts = VisibleBalloonTexts().join(u'\n');
    EXPECT_TRUE(texts.contains(QStringLiteral("Data not saved"))) << texts.toStdString();
    EXPECT_TRUE(texts.contains(QCoreApplication::applicationDirPath())) << texts.toStdString();
    HideBalloons();

    EXPECT_FALSE(Inside(*program).SaveData());  // still failing: no second warning
    QTest::qWait(300);
    EXPECT_TRUE(VisibleBalloonTexts().isEmpty());
  }
  EXPECT_EQ(ReadData().toStdString(), before.toStdString())
      << "a failed save must leave the previous file";

  EXPECT_TRUE(Inside(*program).SaveData());  // works again: the warning state ends
  QTest::qWait(300);
  EXPECT_TRUE(VisibleBalloonTexts().isEmpty());
  EXPECT_NE(ReadData(), before);

  CFileSizeLimit limit;
  EXPECT_FALSE(Inside(*program).SaveData());  // a new failure warns again
  EXPECT_TRUE(QTest::qWaitFor([] { return !VisibleBalloonTexts().isEmpty(); }));
}

// Seven rows of the window filled at start-up: the see-through shape must take every row in,
// not only the header that stands at the top before and after the rows get their pictures.
TEST_F(TrayWindow, EveryRowShowsWhenManyTasksAreShownAtStartUp) {
  program.reset();
  QByteArray data = R"(<?xml version="1.0" encoding="UTF-8"?>
<Horalog MaxIdleSeconds="60" HotKey="84" ShowAtStartup="true" SortBy="Priority">
  <TaskList>
)";
  for (int i = 0; i < 8; ++i)
    data +=
        QStringLiteral(
            R"(    <Task Name="Task %1" Description="" Category="Work" Priority="%2" WorkTime="60" Created="2025-01-02 09:00:00"/>
)")
            .arg(i)
            .arg(100 + i)
            .toUtf8();
  data += "  </TaskList>\n  <EfficiencyList/>\n</Horalog>\n";
  WriteData(data);
  program = StartProgram();
  ASSERT_EQ(Inside(*program).Model().TaskCount(), 8u);
  const TfrmMain* window = &Inside(*program).frmMain();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->isVisible(); })) << "not shown at start-up";
  QTest::qWait(300);

  const QRegion shape = window->mask();
  int rowsShown = 0;
  for (const SkinImage* row : window->imgMain) {
    if (row->isHidden()) continue;
    ++rowsShown;
    EXPECT_TRUE(shape.contains(row->geometry().center()))
        << "row with tag " << row->Tag << " is see-through";
  }
  EXPECT_EQ(rowsShown, 7);  // six task rows and the header
}

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGXFSZ, SIG_IGN);  // a write over the file-size limit fails instead
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
