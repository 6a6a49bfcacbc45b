// The interval history window opened from the main window, its requests made on the model
// in fake time: what it lists, what it changes, and what it refuses with a sentence.
#include <QDateTimeEdit>
#include <QLabel>
#include <QSignalSpy>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include "Pointer.h"
#include "TestWindow.h"
#include "forms/FormHistory.h"
#include "forms/FormNewTask.h"

namespace {

// "Report" measured 9:00-9:10 and 9:20-9:30 and running from 9:40; now it is 9:45 on
// 10 March 2026. "Mail" is never measured.
struct HistoryFixture {
  TestWindow t;
  CTask* report = nullptr;
  HistoryFixture() {
    report = t.Add("Report", "", 0, 200);
    t.Add("Mail", "", 0, 100);
    for (int i = 0; i < 2; ++i) {
      t.Model.StartMeasuring();
      t.Tick(600);
      t.Model.StopMeasuring();
      t.Tick(600);
    }
    t.Model.StartMeasuring();
    t.Tick(300);
    t.Window.show();
  }
  TfrmHistory& History() { return *t.Window.frmHistory; }
  QString Cell(int row, int column) { return History().grdIntervals->item(row, column)->text(); }
  QStringList Starts() {
    QStringList starts;
    for (int row = 0; row < History().grdIntervals->rowCount(); ++row) starts << Cell(row, 1);
    return starts;
  }
};

QDateTime On10March(int hour, int minute) {
  return QDateTime(QDate(2026, 3, 10), QTime(hour, minute), Qt::UTC);
}

}  // namespace

class HistoryWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void aRightPressOnARowListsItsIntervalsNewestFirst() {
    HistoryFixture f;
    Pointer::Press(f.t.Window.imgMain[1], {100, 20}, Qt::RightButton);  // the upper row: Report
    QVERIFY(f.t.Window.frmHistory && f.History().isVisible());
    QCOMPARE(f.History().Task, f.report);
    QCOMPARE(f.History().lblDescription->text(), QString("History: \u2068Report\u2069"));
    QCOMPARE(f.Starts(), (QStringList{"09:40:00", "09:20:00", "09:00:00"}));
    QCOMPARE(f.Cell(0, 2), QString("running"));
    QCOMPARE(f.Cell(1, 2), QString("09:30:00"));
    QCOMPARE(f.Cell(1, 3), QString("0:10:00"));
    QVERIFY(f.t.Model.IsMeasuring());  // a right press selects and stops nothing

    // The running interval can only be stopped: its line offers nothing to change.
    f.History().grdIntervals->selectRow(0);
    QCOMPARE(f.History().SelectedIndex(), -1);
    QVERIFY(!f.History().btnChange->isEnabled() && !f.History().btnDelete->isEnabled());
    f.History().grdIntervals->selectRow(2);
    QCOMPARE(f.History().SelectedIndex(), 0);
    QVERIFY(f.History().btnChange->isEnabled());
    QCOMPARE(f.History().edtFrom->dateTime(), On10March(9, 0));
  }

  // The caption takes the name's first characters, however long the name.
  void theCaptionShowsTheBeginningOfAHugeName() {
    HistoryFixture f;
    f.report->Name = "R" + std::string(1 << 20, 'x');
    Pointer::Press(f.t.Window.imgMain[1], {100, 20}, Qt::RightButton);  // Report's row
    QVERIFY(f.t.Window.frmHistory && f.History().Task == f.report);
    QCOMPARE(f.History().lblDescription->text(), QStringLiteral("History: \u2068R") +
                                                     QString(63, QLatin1Char('x')) +
                                                     QStringLiteral("\u2026\u2069"));
  }

  void changesAreMadeAndSavedOrRefusedWithAReason() {
    HistoryFixture f;
    f.t.Window.OpenHistory(f.report);
    QSignalSpy saved(&f.t.Window, &TfrmMain::Changed);
    const uint32_t work = f.report->TotalSeconds();

    // The first interval two minutes longer at its start: the two minutes are work.
    f.History().SelectIndex(0);
    f.History().edtFrom->setDateTime(On10March(8, 58));
    f.History().btnChange->click();
    QCOMPARE(saved.count(), 1);
    QCOMPARE(f.History().Message(), QString());
    QCOMPARE(f.report->TotalSeconds(), work + 120);
    QCOMPARE(f.Starts().last(), QString("08:58:00"));
    QCOMPARE(f.History().SelectedIndex(), 0);

    // Into the second interval: refused, nothing changes, nothing is saved.
    f.History().edtTo->setDateTime(On10March(9, 25));
    f.History().btnChange->click();
    QCOMPARE(f.History().Message(), QString("That overlaps another interval of the task."));
    QCOMPARE(saved.count(), 1);
    QCOMPARE(f.report->TotalSeconds(), work + 120);

    struct CStep {
      const char* What;
      std::function<void(TfrmHistory&)> Do;
      QString Message;
      QStringList Starts;
    };
    const CStep steps[] =
        {
            {"split the second at 9:25",
             [](TfrmHistory& h) {
      h.SelectIndex(1);
      h.edtSplitAt->setDateTime(On10March(9, 25));
      h.btnSplit->click();
             },
             "",
             {"09:40:00", "09:25:00", "09:20:00", "08:58:00"}},
            {"a split outside the interval",
             [](TfrmHistory& h) {
      h.SelectIndex(1);
      h.edtSplitAt->setDateTime(On10March(9, 35));
      h.btnSplit->click();
             },
             "Split at a moment inside the interval.",
             {"09:40:00", "09:25:00", "09:20:00", "08:58:00"}},
                {"delete the first",
                 [](TfrmHistory& h) {
      h.SelectIndex(0);
      h.btnDelete->click();
                 },
                 "",
                 {"09:40:00", "09:25:00", "09:20:00"}},
        {"add 7:00-8:00",
         [](TfrmHistory& h) {
      h.edtFrom->setDateTime(On10March(7, 0));
      h.edtTo->setDateTime(On10March(8, 0));
      h.btnAdd->click();
         },
         "",
         {"09:40:00", "09:25:00", "09:20:00", "07:00:00"}},
        {"add an hour that has not come",
         [](TfrmHistory& h) {
      h.edtFrom->setDateTime(On10March(10, 0));
      h.edtTo->setDateTime(On10March(11, 0));
      h.btnAdd->click();
         },
         "That lies in the future.",
         {"09:40:00", "09:25:00", "09:20:00", "07:00:00"}},
        };
    for (const CStep& step : steps) {
      const int before = saved.count();
      step.Do(f.History());
      QVERIFY2(f.History().Message() == step.Message, step.What);
      QVERIFY2(f.Starts() == step.Starts,
               qPrintable(QString(step.What) + ": " + f.Starts().join(' ')));
      QVERIFY2(saved.count() == before + (step.Message.isEmpty() ? 1 : 0), step.What);
    }
    // The task's time is its intervals' work and the running one's: 9:20-9:25, 9:25-9:30,
    // 7:00-8:00 and 9:40-9:45.
    QCOMPARE(f.report->TotalSeconds(), (5u + 5u + 60u + 5u) * 60u);
  }

  // Central European time, the night the clocks go back: 152 seconds from 02:58 CEST end at
  // 02:00:32 CET, and the next interval runs from 02:01 CET. The window shows the end the clock
  // showed, and the interval kept as it is, or split in the second pass, is no overlap and does
  // not lie in the future.
  void theHourTheClocksRepeatIsEditedInThePassItWasMeasured() {
    TestWindow t;
    CTask* night = t.Add("Night");
    BerlinRules(t.Source);
    t.Source.SetNowUtc(At(2026, 10, 25, 0, 58).ToSeconds() - 1);
    t.Tick();  // 02:58 CEST
    t.Model.StartMeasuring();
    t.Tick(152);
    t.Model.StopMeasuring();
    t.Tick(28);  // 02:01 CET
    t.Model.StartMeasuring();
    t.Tick(60);
    t.Model.StopMeasuring();
    t.Window.show();
    t.Window.OpenHistory(night);
    TfrmHistory& history = *t.Window.frmHistory;
    const auto cell = [&](int row, int column) {
      return history.grdIntervals->item(row, column)->text();
    };
    QCOMPARE(cell(1, 1), QString("02:58:00"));
    QCOMPARE(cell(1, 2), QString("02:00:32"));
    QCOMPARE(cell(0, 1), QString("02:01:00"));

    QSignalSpy saved(&t.Window, &TfrmMain::Changed);
    history.SelectIndex(0);
    QCOMPARE(history.edtTo->dateTime(), QDateTime(QDate(2026, 10, 25), QTime(2, 0, 32), Qt::UTC));
    history.btnChange->click();  // as it is
    QCOMPARE(history.Message(), QString());
    QCOMPARE(saved.count(), 1);
    history.edtTo->setDateTime(QDateTime(QDate(2026, 10, 25), QTime(2, 1, 30), Qt::UTC));
    history.btnChange->click();  // into the next one, in the same pass of the hour
    QCOMPARE(history.Message(), QString("That overlaps another interval of the task."));
    history.SelectIndex(0);
    history.edtSplitAt->setDateTime(QDateTime(QDate(2026, 10, 25), QTime(2, 0, 2), Qt::UTC));
    history.btnSplit->click();
    QCOMPARE(history.Message(), QString());
    QCOMPARE(night->Counts.size(), size_t{3});
    QCOMPARE(night->Counts[1].Start.UtcOffset, 3600);
    QCOMPARE(night->Counts[0].Time + night->Counts[1].Time, 152);
  }

  void theEditorOpensTheHistoryAndADeletedTaskTakesItAway() {
    HistoryFixture f;
    f.t.Window.OpenEditorForRow(0);  // the upper row: Report
    QVERIFY(f.t.Window.frmNewTask->btnHistory->isVisible());
    f.t.Window.frmNewTask->btnHistory->click();
    QVERIFY(f.History().isVisible());
    QVERIFY(!f.t.Window.frmNewTask->isVisible());
    QCOMPARE(f.History().Task, f.report);

    f.t.Window.DeleteRowTask(0);
    QVERIFY(!f.History().isVisible());
    QCOMPARE(f.History().Task, nullptr);
  }
};

QTEST_MAIN(HistoryWindowTest)
#include "HistoryWindowTest.moc"
