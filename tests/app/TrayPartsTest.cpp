// The running program's parts that decide on their own, each without the program: when the
// state timer saves, the save on the way out and its question, the balloons' wait, clicks
// and notifications, and the tray menu's entries. The menu runs on the offscreen platform.
#include <QAction>
#include <QMenu>
#include <QtTest>
#include <string>
#include <vector>

#include "FakeClock.h"
#include "FakePlatform.h"
#include "TaskBuilder.h"
#include "app/Balloons.h"
#include "app/ExitSave.h"
#include "app/SavePolicy.h"
#include "app/TrayMenu.h"
#include "model/TaskList.h"

Q_DECLARE_METATYPE(std::vector<bool>)
Q_DECLARE_METATYPE(std::vector<CExitSave::EAnswer>)

namespace {

using EDo = CBalloons::CAction::EDo;

CClock& Refreshed(CClock& clock) {
  clock.Refresh();
  return clock;
}

// A list on the fake clock with one task, Report, chosen as the active one.
struct ReportChosen {
  FakeClockSource Source{At(2026, 3, 10, 9, 0, 0)};
  CClock Clock{Source};
  CTaskList List{Refreshed(Clock)};

  ReportChosen() {
    List.RowCount = 6;
    CTaskFields report;
    report.Name = "Report";
    AddTask(List, report);
    List.SelectRow(0);
  }
};

}  // namespace

class TrayPartsTest : public QObject {
  Q_OBJECT
 private slots:
  // The periodic save comes at every 601st tick, counted from the start, never before.
  void thePeriodicSaveComesAtEvery601stTick() {
    CSavePolicy policy(At(2026, 3, 10));
    std::vector<int> due;
    for (int tick = 1; tick <= 1900; ++tick)
      if (policy.PeriodicSaveDue()) due.push_back(tick);
    QCOMPARE(due, (std::vector<int>{601, 1202, 1803}));
  }

  // The day counter's dates after each tick, from a start on 10 March at 23:59: a save once
  // for each change of date, not for a later time on the same day.
  void aNewDaySavesOnceForEachChangeOfDate() {
    const struct {
      const char* What;
      CDateTime Day;
      bool Saves;
    } ticks[] = {
        {"later the same day", At(2026, 3, 10, 23, 59, 59), false},
        {"midnight", At(2026, 3, 11, 0, 0, 0), true},
        {"the next second", At(2026, 3, 11, 0, 0, 1), false},
        {"the clock set back a day", At(2026, 3, 10, 12, 0, 0), true},
        {"the same date in another year", At(2027, 3, 10, 12, 0, 0), true},
        {"the same date in another month", At(2027, 4, 10, 12, 0, 0), true},
        {"again that day", At(2027, 4, 10, 18, 0, 0), false},
    };
    CSavePolicy policy(At(2026, 3, 10, 23, 59, 0));
    for (const auto& tick : ticks) QVERIFY2(policy.NewDayBegun(tick.Day) == tick.Saves, tick.What);
  }

  // The save on the way out: the saves' outcomes in turn, the user's answers in turn, and
  // after how many questions a termination signal came (-1: none came); whether the program
  // ends, and how often it saved and asked.
  void theWayOutSavesUntilItWorksOrTheUserLetsItEnd_data() {
    using A = CExitSave::EAnswer;
    QTest::addColumn<std::vector<bool>>("saves");
    QTest::addColumn<std::vector<A>>("answers");
    QTest::addColumn<int>("signalAfter");
    QTest::addColumn<bool>("ends");
    QTest::addColumn<int>("saved");
    QTest::addColumn<int>("asked");
    QTest::newRow("the first save works")
        << std::vector<bool>{true} << std::vector<A>{} << -1 << true << 1 << 0;
    QTest::newRow("retried until it works")
        << std::vector<bool>{false, false, true} << std::vector<A>{A::Retry, A::Retry} << -1 << true
        << 3 << 2;
    QTest::newRow("back to the program")
        << std::vector<bool>{false} << std::vector<A>{A::KeepRunning} << -1 << false << 1 << 1;
    QTest::newRow("ended without saving")
        << std::vector<bool>{false} << std::vector<A>{A::ExitAnyway} << -1 << true << 1 << 1;
    QTest::newRow("after a signal nobody is asked")
        << std::vector<bool>{false} << std::vector<A>{} << 0 << true << 1 << 0;
    QTest::newRow("a signal while the question is up ends it, whatever the answer")
        << std::vector<bool>{false} << std::vector<A>{A::KeepRunning} << 1 << true << 1 << 1;
    QTest::newRow("a signal during a retry's question")
        << std::vector<bool>{false, false} << std::vector<A>{A::Retry, A::Retry} << 2 << true << 2
        << 2;
  }
  void theWayOutSavesUntilItWorksOrTheUserLetsItEnd() {
    QFETCH(std::vector<bool>, saves);
    QFETCH(std::vector<CExitSave::EAnswer>, answers);
    QFETCH(int, signalAfter);
    QFETCH(bool, ends);
    QFETCH(int, saved);
    QFETCH(int, asked);
    CExitSave exitSave;
    int savesMade = 0;
    int questions = 0;
    QStringList reasons;
    exitSave.Ask = [&](const QString& reason) {
      reasons << reason;
      return answers.at(size_t(questions++));
    };
    const bool ended = exitSave.Run([&] { return saves.at(size_t(savesMade++)); },
                                    [&] { return signalAfter >= 0 && questions >= signalAfter; },
                                    [&] { return QStringLiteral("failure %1").arg(savesMade); });
    QCOMPARE(ended, ends);
    QCOMPARE(savesMade, saved);
    QCOMPARE(questions, asked);
    for (int i = 0; i < reasons.size(); ++i)  // each question tells the failure before it
      QCOMPARE(reasons[i], QStringLiteral("failure %1").arg(i + 1));
  }

  // Without anyone to ask (no question set) a failed save ends the program.
  void withoutAQuestionAFailedSaveEnds() {
    CExitSave exitSave;
    int saves = 0;
    QVERIFY(exitSave.Run([&] { return ++saves, false; }, [] { return false; },
                         [] { return QString(); }));
    QCOMPARE(saves, 1);
  }

  // Balloons asked for before the icon is placed wait, and only the latest shows; after it
  // each shows at once. A click belongs to the balloon shown last and is used up by it.
  void balloonsWaitForTheIconAndAClickBelongsToTheLastOne() {
    QStringList shown;
    CBalloons balloons([&shown](const QString& title, const QString&,
                                QSystemTrayIcon::MessageIcon) { shown << title; });
    const CDateTime pause = At(2026, 3, 10, 9, 0, 0);
    balloons.Show(QStringLiteral("first"), {}, QSystemTrayIcon::Information);
    balloons.Show(QStringLiteral("away"), {}, QSystemTrayIcon::Information,
                  CBalloons::EKind::ReturnFromIdle, {.PauseBegan = pause});
    QVERIFY(shown.isEmpty());
    QCOMPARE(balloons.Up(), CBalloons::EKind::Nothing);
    balloons.IconPlaced();
    QCOMPARE(shown, QStringList{QStringLiteral("away")});
    QCOMPARE(balloons.Up(), CBalloons::EKind::ReturnFromIdle);
    const CBalloons::CAction offered = balloons.Clicked();
    QVERIFY(offered.Do == EDo::CountAsWork && offered.PauseBegan == pause);
    QVERIFY(balloons.Clicked().Do == EDo::Nothing);  // used up

    balloons.Show(QStringLiteral("away again"), {}, QSystemTrayIcon::Information,
                  CBalloons::EKind::ReturnFromIdle, {.PauseBegan = pause});
    balloons.Show(QStringLiteral("started"), {}, QSystemTrayIcon::Information);
    QCOMPARE(shown.size(), 3);
    QCOMPARE(balloons.Title(), QStringLiteral("started"));
    QVERIFY(balloons.Clicked().Do == EDo::Nothing);  // the offer was replaced
    QCOMPARE(balloons.Count(), 3);
  }

  // A balloon goes to the service whenever it runs, else to the tray icon only where the
  // icon has a place on a screen: Qt points its balloon at the icon's place, at the screen's
  // top-left corner when there is none.
  void aBalloonShowsAtTheIconOnlyWhereItsPlaceIsKnown() {
    const std::vector<QRect> screens{{0, 0, 1280, 800}, {1280, 0, 1920, 1080}};
    const struct {
      const char* What;
      bool ServiceRuns;
      QRect Icon;
      EBalloonWay Way;
    } cases[] = {
        {"the service runs, no place", true, QRect(), EBalloonWay::Service},
        {"the service runs, a place", true, {1200, 0, 24, 24}, EBalloonWay::Service},
        {"in a panel", false, {1200, 0, 24, 24}, EBalloonWay::AtIcon},
        {"on the second screen", false, {3000, 1056, 24, 24}, EBalloonWay::AtIcon},
        {"no place yet", false, QRect(), EBalloonWay::Nowhere},
        {"no size at the corner", false, {0, 0, 0, 0}, EBalloonWay::Nowhere},
        {"a line without width", false, {10, 10, 0, 24}, EBalloonWay::Nowhere},
        {"off every screen", false, {-100, -100, 24, 24}, EBalloonWay::Nowhere},
        {"below the screens", false, {100, 1100, 24, 24}, EBalloonWay::Nowhere},
    };
    for (const auto& c : cases)
      QVERIFY2(BalloonWay(c.ServiceRuns, IconPlaceKnown(c.Icon, screens)) == c.Way, c.What);
  }

  // Without a known place for the icon a balloon shows nowhere, also one the service
  // refuses; once the place is known it shows.
  void aBalloonWithoutTheIconsPlaceShowsNowhere() {
    QStringList atIcon;
    bool known = false;
    FakeNotifications service;
    service.Runs = false;
    CBalloons balloons([&atIcon](const QString& title, const QString&,
                                 QSystemTrayIcon::MessageIcon) { atIcon << title; },
                       &service, [&known] { return known; });
    balloons.IconPlaced();
    balloons.Show(QStringLiteral("away"), {}, QSystemTrayIcon::Information,
                  CBalloons::EKind::ReturnFromIdle, {.PauseBegan = At(2026, 3, 10, 9, 0, 0)});
    service.Runs = true;
    service.Refusing = true;
    balloons.Show(QStringLiteral("refused"), {}, QSystemTrayIcon::Information);
    QVERIFY(atIcon.isEmpty());
    known = true;
    balloons.Show(QStringLiteral("placed"), {}, QSystemTrayIcon::Information);
    QCOMPARE(atIcon, QStringList{QStringLiteral("placed")});
  }

  // Each balloon's notification: its texts, the warning icon, the buttons for what it
  // offers ("default" where a click on the balloon acts), and the id it replaces.
  void eachBalloonsNotificationOffersWhatItsBalloonOffers_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("icon");
    QTest::addColumn<uint>("taskId");
    QTest::addColumn<bool>("warning");
    QTest::addColumn<QStringList>("actions");  // key, label, key, label, ...
    const auto row = [](const char* name, CBalloons::EKind kind, QSystemTrayIcon::MessageIcon icon,
                        uint taskId, bool warning, const QStringList& actions) {
      QTest::newRow(name) << int(kind) << int(icon) << taskId << warning << actions;
    };
    using K = CBalloons::EKind;
    const auto info = QSystemTrayIcon::Information;
    row("away", K::ReturnFromIdle, info, 0, false,
        {"default", "Count as work", "count", "Count as work"});
    row("nothing measured", K::NothingMeasured, info, 7, false,
        {"start", "Start \u2068Report\u2069"});
    row("nothing measured, no task", K::NothingMeasured, info, 0, false, {});
    row("long measurement", K::LongMeasurement, info, 7, false, {"stop", "Stop measuring"});
    row("save failed", K::SaveFailed, QSystemTrayIcon::Warning, 0, true, {"save", "Retry"});
    row("started", K::Toggled, info, 7, false, {});
    row("a warning", K::Other, QSystemTrayIcon::Warning, 0, true, {});
    row("no tray", K::NoTray, info, 0, false, {});
  }
  void eachBalloonsNotificationOffersWhatItsBalloonOffers() {
    QFETCH(int, kind);
    QFETCH(int, icon);
    QFETCH(uint, taskId);
    QFETCH(bool, warning);
    QFETCH(QStringList, actions);
    const CNotification notification = BalloonNotification(
        QStringLiteral("Away 3 min"), QStringLiteral("a <b> & c"),
        QSystemTrayIcon::MessageIcon(icon), CBalloons::EKind(kind),
        {.TaskId = taskId, .TaskName = QStringLiteral("\u2068Report\u2069")}, 42);
    QCOMPARE(notification.Summary, std::string("Away 3 min"));
    QCOMPARE(notification.Body, std::string("a <b> & c"));  // the platform keeps it plain
    QCOMPARE(notification.Warning, warning);
    QCOMPARE(notification.Replaces, 42u);
    QStringList sent;
    for (const CNotificationAction& action : notification.Actions)
      sent << QString::fromStdString(action.Key) << QString::fromStdString(action.Label);
    QCOMPARE(sent, actions);
  }

  // Where the service runs, each kind has one notification: a new balloon of the kind
  // replaces it, other kinds do not, and a closed one is forgotten. Nothing goes to the tray
  // icon meanwhile; without the service, or when it refuses, the balloon shows there.
  void balloonsBecomeOneNotificationPerKind() {
    QStringList atIcon;
    FakeNotifications service;
    CBalloons balloons([&atIcon](const QString& title, const QString&,
                                 QSystemTrayIcon::MessageIcon) { atIcon << title; },
                       &service);
    balloons.IconPlaced();
    using K = CBalloons::EKind;
    const auto show = [&](const char* title, K kind) {
      balloons.Show(QString::fromLatin1(title), {}, QSystemTrayIcon::Information, kind);
      return service.Sent.empty() ? ~0u : service.Sent.back().Replaces;
    };
    QCOMPARE(show("away", K::ReturnFromIdle), 0u);
    const uint32_t away = balloons.NotificationId(K::ReturnFromIdle);
    QVERIFY(away != 0);
    QCOMPARE(show("started", K::Toggled), 0u);
    QCOMPARE(show("stopped", K::Toggled), balloons.NotificationId(K::Toggled));
    QCOMPARE(show("away again", K::ReturnFromIdle), away);
    QCOMPARE(balloons.NotificationId(K::ReturnFromIdle), away);
    balloons.Closed(away);
    QCOMPARE(balloons.NotificationId(K::ReturnFromIdle), 0u);
    QCOMPARE(show("away once more", K::ReturnFromIdle), 0u);
    QCOMPARE(service.Sent.size(), size_t(5));
    QVERIFY(atIcon.isEmpty());

    service.Refusing = true;
    show("refused", K::Other);
    service.Refusing = false;
    service.Runs = false;
    show("no service", K::Other);
    QCOMPARE(atIcon, (QStringList{"refused", "no service"}));
    QCOMPARE(service.Sent.size(), size_t(6));

    // Taken down when it is no longer true; nothing to take down the second time.
    service.Runs = true;
    show("not saved", K::SaveFailed);
    const uint32_t failed = balloons.NotificationId(K::SaveFailed);
    balloons.Withdraw(K::SaveFailed);
    balloons.Withdraw(K::SaveFailed);
    QCOMPARE(service.ClosedByProgram, std::vector<uint32_t>{failed});
    // At the end, those that offer something go; those that only tell stay.
    show("not saved again", K::SaveFailed);
    const std::vector<uint32_t> offering{balloons.NotificationId(K::ReturnFromIdle),
                                         balloons.NotificationId(K::SaveFailed)};
    balloons.WithdrawOffers();
    QCOMPARE(service.ClosedByProgram, (std::vector<uint32_t>{failed, offering[0], offering[1]}));
    QVERIFY(balloons.NotificationId(K::Toggled) != 0);

    // A service started anew gives its ids from the first again: an id is one kind's only.
    show("away", K::ReturnFromIdle);
    const uint32_t reused = balloons.NotificationId(K::ReturnFromIdle);
    service.LastId = reused - 1;
    show("restarted", K::Other);
    QCOMPARE(balloons.NotificationId(K::Other), reused);
    QCOMPARE(balloons.NotificationId(K::ReturnFromIdle), 0u);
    QVERIFY(balloons.Invoked(reused, "count").Do == EDo::Nothing);
  }

  // An action chosen on a notification gives what it offers, once; a click on the
  // notification itself means what a click on the balloon means. Not for an action it does
  // not offer, nor for a notification that is not up.
  void aNotificationsActionGivesWhatItOffersOnce_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("does");
    using K = CBalloons::EKind;
    QTest::newRow("count as work") << int(K::ReturnFromIdle) << "count" << int(EDo::CountAsWork);
    QTest::newRow("a click on the offer")
        << int(K::ReturnFromIdle) << "default" << int(EDo::CountAsWork);
    QTest::newRow("start the task") << int(K::NothingMeasured) << "start" << int(EDo::StartTask);
    QTest::newRow("a click on the reminder")
        << int(K::NothingMeasured) << "default" << int(EDo::Nothing);
    QTest::newRow("stop") << int(K::LongMeasurement) << "stop" << int(EDo::StopMeasuring);
    QTest::newRow("save again") << int(K::SaveFailed) << "save" << int(EDo::SaveAgain);
    QTest::newRow("not offered") << int(K::Toggled) << "count" << int(EDo::Nothing);
    QTest::newRow("another balloon's key") << int(K::ReturnFromIdle) << "stop" << int(EDo::Nothing);
  }
  void aNotificationsActionGivesWhatItOffersOnce() {
    QFETCH(int, kind);
    QFETCH(QString, key);
    QFETCH(int, does);
    FakeNotifications service;
    CBalloons balloons({}, &service);
    balloons.IconPlaced();
    const CDateTime pause = At(2026, 3, 10, 9, 0, 0);
    balloons.Show(QStringLiteral("offer"), {}, QSystemTrayIcon::Information, CBalloons::EKind(kind),
                  {.PauseBegan = pause, .TaskId = 7, .TaskName = QStringLiteral("Report")});
    const uint32_t id = balloons.NotificationId(CBalloons::EKind(kind));
    QVERIFY(id != 0);
    QVERIFY(balloons.Invoked(id + 1, key.toStdString()).Do == EDo::Nothing);  // not ours
    const CBalloons::CAction action = balloons.Invoked(id, key.toStdString());
    QCOMPARE(int(action.Do), does);
    if (action.Do == EDo::CountAsWork) QVERIFY(action.PauseBegan == pause);
    if (action.Do == EDo::StartTask) QCOMPARE(action.TaskId, 7u);
    QVERIFY(balloons.Invoked(id, key.toStdString()).Do == EDo::Nothing);  // used up
    // A closed notification offers nothing, though the service may give its id again.
    balloons.Show(QStringLiteral("again"), {}, QSystemTrayIcon::Information, CBalloons::EKind(kind),
                  {.PauseBegan = pause, .TaskId = 7});
    balloons.Closed(id);
    QVERIFY(balloons.Invoked(id, key.toStdString()).Do == EDo::Nothing);
  }

  // Minutes measured so far, and which "Started earlier" entries (5, 15, 30 minutes ago)
  // the menu offers: only those that lie before the measurement's start; none while
  // nothing is measured.
  void theMenuOffersOnlyEarlierStartsBeforeTheRunningOne_data() {
    QTest::addColumn<int>("measuredSeconds");  // -1: not measuring
    QTest::addColumn<QVector<bool>>("enabled");
    QTest::newRow("not measuring") << -1 << QVector<bool>{false, false, false};
    QTest::newRow("just started") << 2 << QVector<bool>{true, true, true};
    QTest::newRow("four minutes") << 240 << QVector<bool>{true, true, true};
    QTest::newRow("five minutes") << 300 << QVector<bool>{false, true, true};
    QTest::newRow("twenty minutes") << 1200 << QVector<bool>{false, false, true};
    QTest::newRow("an hour") << 3600 << QVector<bool>{false, false, false};
  }
  void theMenuOffersOnlyEarlierStartsBeforeTheRunningOne() {
    QFETCH(int, measuredSeconds);
    QFETCH(QVector<bool>, enabled);
    ReportChosen fixture;
    FakeClockSource& source = fixture.Source;
    CClock& clock = fixture.Clock;
    CTaskList& list = fixture.List;
    QMenu menu;
    std::vector<uint32_t> chosen;
    CTrayMenu::CActions actions;
    actions.StartedMinutesAgo = [&chosen](uint32_t minutes) { chosen.push_back(minutes); };
    CTrayMenu tray(menu, list, clock, actions);
    if (measuredSeconds >= 0) {
      list.StartMeasuring();
      source.Advance(uint32_t(measuredSeconds) * 1000);
      clock.Refresh();
    }
    emit menu.aboutToShow();
    QMenu* earlier = tray.Entries().pmStartedEarlier;
    QCOMPARE(earlier->menuAction()->isEnabled(), measuredSeconds >= 0);
    QVERIFY(tray.Entries().miStartStop->isEnabled());
    QCOMPARE(tray.Entries().miStartStop->text(),
             measuredSeconds >= 0 ? QStringLiteral("&Stop") : QStringLiteral("&Start"));
    const QList<QAction*> entries = earlier->actions();
    QCOMPARE(entries.size(), 3);
    for (int i = 0; i < entries.size(); ++i) {
      QCOMPARE(entries[i]->isEnabled(), enabled[i]);
      entries[i]->trigger();  // a disabled entry does nothing
    }
    std::vector<uint32_t> offered;
    for (int i = 0; i < entries.size(); ++i)
      if (enabled[i]) offered.push_back(CTrayMenu::StartedAgoMinutes[i]);
    QCOMPARE(chosen, offered);
  }

  // An open menu's title goes on with the measurement at each refresh; a closed one is left
  // until it opens again, when it is built afresh.
  void anOpenMenusTitleGoesOnWithTheMeasurement() {
    ReportChosen fixture;
    FakeClockSource& source = fixture.Source;
    CClock& clock = fixture.Clock;
    CTaskList& list = fixture.List;
    QMenu menu;
    CTrayMenu tray(menu, list, clock, {});
    list.StartMeasuring();
    // The name is set apart for bidirectional text.
    const auto title = [](const char* time) {
      return QString::fromUtf8("\u2068Report\u2069 — %1 today").arg(QLatin1String(time));
    };
    const auto secondsLater = [&](uint32_t seconds) {
      source.Advance(seconds * 1000);
      clock.Refresh();
      list.UpdateNow();
      tray.RefreshTitle();
    };
    secondsLater(2);
    menu.popup(QPoint(10, 10));
    QVERIFY(QTest::qWaitFor([&] { return menu.isVisible(); }));
    QCOMPARE(tray.Entries().miTitle->text(), title("0:00:02"));
    secondsLater(3);
    QCOMPARE(tray.Entries().miTitle->text(), title("0:00:05"));
    menu.hide();
    secondsLater(4);
    QCOMPARE(tray.Entries().miTitle->text(), title("0:00:05"));
    menu.popup(QPoint(10, 10));
    QVERIFY(QTest::qWaitFor([&] { return menu.isVisible(); }));
    QCOMPARE(tray.Entries().miTitle->text(), title("0:00:09"));
  }

  // With no active task there is nothing to start: Start is off, and the menu still ends
  // with Exit, whose entry calls the program's Exit.
  void withoutAnActiveTaskStartIsOffAndExitIsLast() {
    FakeClockSource source(At(2026, 3, 10, 9, 0, 0));
    CClock clock(source);
    CTaskList list(Refreshed(clock));
    QMenu menu;
    int exits = 0;
    CTrayMenu::CActions actions;
    actions.Exit = [&exits] { ++exits; };
    CTrayMenu tray(menu, list, clock, actions);
    QVERIFY(!tray.Entries().miStartStop->isEnabled());
    QVERIFY(tray.Entries().miRecent.empty());
    QCOMPARE(menu.actions().last(), tray.Entries().miExit);
    tray.Entries().miExit->trigger();
    tray.Entries().miShow->trigger();  // no action given: nothing
    QCOMPARE(exits, 1);
  }
};

QTEST_MAIN(TrayPartsTest)
#include "TrayPartsTest.moc"
