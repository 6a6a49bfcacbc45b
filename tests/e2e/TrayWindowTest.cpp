// The main window's way out and its saves, driven in-process where no outside event can
// reach them: a save that fails for real (the file-size limit makes the disk refuse the
// write), the end of the desktop session, and the close command. Runs on a real X server
// with a tray host, from a copy of this program in a folder of its own, which is where
// the window keeps its data file (tests/e2e/run-in-copy.sh).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QTest>
#include <QFile>
#include <QLabel>
#include <QSystemTrayIcon>
#include <csignal>
#include <memory>
#include <sys/resource.h>

#include "MainWindow.h"
#include "SkinArt.h"
#include "StateRules.h"
#include "SystemClock.h"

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

QString DataPath() { return QCoreApplication::applicationDirPath() + QStringLiteral("/Horalog.xml"); }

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

class TrayWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    QFile::remove(DataPath());
    QFile file(DataPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(DataFile);
    file.close();
    clock.Refresh();
    window = std::make_unique<TfrmMain>(clock);
    window->FormCreate();
    ASSERT_EQ(window->Model.TaskCount(), 2u);
    // Balloons need the icon to sit in the tray.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->tiMain->geometry().isValid(); })) << "no tray host";
  }
  void TearDown() override {
    window.reset();
    HideBalloons();
  }

  // One interval of at least two seconds, counted by the state timer.
  void MeasureTwoSeconds() {
    window->Model.StartMeasuring();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->Model.GetActiveTask()->CurrentWorkSeconds >= 2; }));
  }

  CSystemClock source;
  CClock clock{source};
  std::unique_ptr<TfrmMain> window;
};

TEST_F(TrayWindow, AFailedSaveWarnsOnceUntilASaveWorks) {
  const QByteArray before = ReadData();
  {
    CFileSizeLimit limit;
    EXPECT_FALSE(window->SaveData());
    ASSERT_TRUE(QTest::qWaitFor([] { return !VisibleBalloonTexts().isEmpty(); })) << "no warning";
    const QString texts = VisibleBalloonTexts().join(u'\n');
    EXPECT_TRUE(texts.contains(QStringLiteral("Data not saved"))) << texts.toStdString();
    EXPECT_TRUE(texts.contains(QCoreApplication::applicationDirPath())) << texts.toStdString();
    HideBalloons();

    EXPECT_FALSE(window->SaveData());  // still failing: no second warning
    QTest::qWait(300);
    EXPECT_TRUE(VisibleBalloonTexts().isEmpty());
  }
  EXPECT_EQ(ReadData().toStdString(), before.toStdString()) << "a failed save must leave the previous file";

  EXPECT_TRUE(window->SaveData());  // works again: the warning state ends
  QTest::qWait(300);
  EXPECT_TRUE(VisibleBalloonTexts().isEmpty());
  EXPECT_NE(ReadData(), before);

  CFileSizeLimit limit;
  EXPECT_FALSE(window->SaveData());  // a new failure warns again
  EXPECT_TRUE(QTest::qWaitFor([] { return !VisibleBalloonTexts().isEmpty(); }));
}

TEST_F(TrayWindow, TheSessionsEndStopsBooksAndSavesBeforeReturning) {
  MeasureTwoSeconds();
  window->ExitNow();
  EXPECT_TRUE(window->Exiting);
  EXPECT_EQ(window->Model.TaskCount(), 0u);  // shut down
  const QByteArray saved = ReadData();
  ASSERT_TRUE(saved.contains("<Count ")) << saved.toStdString();
  EXPECT_EQ(saved.count("<Count "), 1);

  // What may still come before the process ends must not write the emptied model.
  EXPECT_TRUE(window->SaveData());
  window->tmrUpdateStateTimer();
  window.reset();
  EXPECT_EQ(ReadData().toStdString(), saved.toStdString());
}

// The picture of the active task's row, null when no shown row holds it.
QImage ActiveRowPicture(const TfrmMain& window) {
  for (const SkinImage* row : window.imgMain)
    if (!row->isHidden() && row->Tag >= 0 && window.Model.IsRowActive(static_cast<uint32_t>(row->Tag))) return row->Picture();
  return {};
}

TEST_F(TrayWindow, AWindowShownAgainShowsTheTimesBookedWhileItWasHidden) {
  window->show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->isVisible(); }));
  window->Model.StartMeasuring();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->Model.GetActiveTask()->CurrentWorkSeconds >= 1; }));
  window->hide();
  const QImage whenHidden = ActiveRowPicture(*window);
  ASSERT_FALSE(whenHidden.isNull());
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->Model.GetActiveTask()->CurrentWorkSeconds >= 3; }));
  window->show();
  const QImage whenShown = ActiveRowPicture(*window);
  ASSERT_FALSE(whenShown.isNull());
  EXPECT_NE(whenShown, whenHidden) << "the row still shows the times of when the window was hidden";
}

// Seven rows of the window filled at start-up: the see-through shape must take every row in,
// not only the header that stands at the top before and after the rows get their pictures.
TEST_F(TrayWindow, EveryRowShowsWhenManyTasksAreShownAtStartUp) {
  window.reset();
  QByteArray data = R"(<?xml version="1.0" encoding="UTF-8"?>
<Horalog MaxIdleSeconds="60" HotKey="84" ShowAtStartup="true" SortBy="Priority">
  <TaskList>
)";
  for (int i = 0; i < 8; ++i)
    data += QStringLiteral(R"(    <Task Name="Task %1" Description="" Category="Work" Priority="%2" WorkTime="60" Created="2025-01-02 09:00:00"/>
)").arg(i).arg(100 + i).toUtf8();
  data += "  </TaskList>\n  <EfficiencyList/>\n</Horalog>\n";
  QFile file(DataPath());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(data);
  file.close();
  window = std::make_unique<TfrmMain>(clock);
  window->FormCreate();
  ASSERT_EQ(window->Model.TaskCount(), 8u);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->isVisible(); })) << "not shown at start-up";
  QTest::qWait(300);

  const QRegion shape = window->mask();
  int rowsShown = 0;
  for (const SkinImage* row : window->imgMain) {
    if (row->isHidden()) continue;
    ++rowsShown;
    EXPECT_TRUE(shape.contains(row->geometry().center())) << "row with tag " << row->Tag << " is see-through";
  }
  EXPECT_EQ(rowsShown, 7);  // six task rows and the header
}

QImage IconImage(const QIcon& icon) { return icon.pixmap(22, 22).toImage(); }

TEST_F(TrayWindow, TheTrayIconShowsAnIdlePauseWhileTheWindowIsHidden) {
  ASSERT_FALSE(window->isVisible());
  window->Model.MaxIdleSeconds = 1;  // nobody touches this X server's keyboard or pointer
  window->Model.StartMeasuring();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->Model.IsPaused(); }, 8000)) << "no idle pause";
  QTest::qWait(1200);  // the next tick
  ASSERT_TRUE(window->Model.IsPaused());
  EXPECT_EQ(IconImage(window->tiMain->icon()), IconImage(SkinArt::TrayIcon(TrayIconIndex(window->Model))));
  EXPECT_NE(IconImage(window->tiMain->icon()), IconImage(SkinArt::TrayIcon(0)));
}

TEST_F(TrayWindow, ClosingOnlyHidesAndTheMeasurementGoesOn) {
  window->show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->isVisible(); }));
  MeasureTwoSeconds();
  EXPECT_FALSE(window->close());  // refused: hidden instead
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(window->Model.IsMeasuring());
  const uint32_t before = window->Model.GetActiveTask()->CurrentWorkSeconds;
  EXPECT_TRUE(QTest::qWaitFor([&] { return window->Model.GetActiveTask()->CurrentWorkSeconds > before; }, 3000))
      << "the state timer stopped";
}

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGXFSZ, SIG_IGN);  // a write over the file-size limit fails instead
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
