/*
 * Builds the tray icon's menu from the task list and the clock. The constructor makes the "Started
 * earlier" submenu once. Build clears and refills the top menu each time it is about to show, and
 * RefreshTitle only changes the title's text while the menu is open. Each entry calls its CActions
 * callback and does nothing when that callback is empty.
 */
#include "app/TrayMenu.h"

#include <QAction>
#include <QMenu>
#include <string>

#include "app/rules/TrayRules.h"
#include "l10n/Translations.h"
#include "model/Clock.h"
#include "model/ShownText.h"
#include "model/TaskList.h"

namespace {

// A text for a menu entry: '&' would mark the next letter as its key.
QString MenuText(const std::string& text) {
  // Doubling the ampersand makes "R&D" become "R&&D", which shows as typed and gives the entry no
  // key.
  return QString::fromStdString(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace

int64_t MeasuredSeconds(const CTaskList& list, const CClock& clock) {
  // For example, a start at UTC second 1000 and a snapshot at 1300 give 300.
  return list.IsMeasuring() ? clock.Now().UtcSeconds() - list.Measurement.StartTime.UtcSeconds()
                            : 0;
}

CTrayMenu::CTrayMenu(QMenu& menu, const CTaskList& model, const CClock& clock, CActions actions)
    : Menu(menu), Model(model), Clock(clock), Actions(std::move(actions)) {
  Shown.pmStartedEarlier = new QMenu(tr("Started &earlier"), &Menu);
  // The submenu's entries keep the order of StartedAgoMinutes, and Build relies on that order to
  // match each entry to its minutes.
  for (const uint32_t minutes : StartedAgoMinutes)
    Shown.pmStartedEarlier->addAction(tr("%n minutes ago", nullptr, int(minutes)), this,
                                      [this, minutes] {
      if (Actions.StartedMinutesAgo) Actions.StartedMinutesAgo(minutes);
    });
  Build();
  // Rebuilding at aboutToShow makes each opening reflect the model as it is at that moment.
  connect(&Menu, &QMenu::aboutToShow, this, &CTrayMenu::Build);
}

QString CTrayMenu::TitleText() const {
  return MenuText(TrayMenuTitle(Model, Clock.Now(), TranslateRuleText));
}

void CTrayMenu::RefreshTitle() {
  if (!Menu.isVisible() || !Shown.miTitle) return;
  const QString title = TitleText();
  // The text is set only when it differs, so an unchanged title is left alone on each refresh.
  if (Shown.miTitle->text() != title) Shown.miTitle->setText(title);
}

void CTrayMenu::Build() {
  // The fixed entries have keys (S starts and stops); task names show '&' as typed.
  Menu.clear();  // pmStartedEarlier stays: its entry belongs to it, not to the menu
  // Menu.clear has deleted the actions the menu owned, so the old pointers must go before new ones
  // are added.
  Shown.miRecent.clear();
  const auto act = [](const std::function<void()>& action) {
    return [&action] {
      if (action) action();
    };
  };
  const bool measuring = Model.IsMeasuring();
  Shown.miTitle = Menu.addAction(TitleText());
  Shown.miTitle->setEnabled(false);
  Shown.miStartStop =
      Menu.addAction(measuring ? tr("&Stop") : tr("&Start"), this, act(Actions.StartStop));
  // Without an active task, the Start/Stop entry stays disabled.
  Shown.miStartStop->setEnabled(Model.GetActiveTask() != nullptr);
  const std::vector<CTask*> recent = RecentTasks(Model);
  if (!recent.empty()) Menu.addSeparator();
  for (const CTask* task : recent) {
    const uint32_t id = task->Id;
    Shown.miRecent.push_back(Menu.addAction(MenuText(ShownName(task->Name)), this, [this, id] {
      if (Actions.ChooseTask) Actions.ChooseTask(id);
    }));
  }
  Menu.addSeparator();
  Menu.addMenu(Shown.pmStartedEarlier);
  Shown.pmStartedEarlier->menuAction()->setEnabled(measuring);
  const int64_t measured = MeasuredSeconds(Model, Clock);
  const QList<QAction*> earlier = Shown.pmStartedEarlier->actions();
  // An entry is enabled only while measuring, and only when SecondsToBeginEarlier gives a value
  // for its minutes.
  for (int i = 0; i < earlier.size(); ++i)
    earlier[i]->setEnabled(measuring &&
                           SecondsToBeginEarlier(measured, StartedAgoMinutes[i]).has_value());
  Menu.addSeparator();
  Shown.miStatistics = Menu.addAction(tr("Statis&tics"), this, act(Actions.Statistics));
  Shown.miOptions = Menu.addAction(tr("&Options"), this, act(Actions.Options));
  Shown.miReminders = Menu.addAction(tr("&Reminders…"), this, act(Actions.Reminders));
  Shown.miShow = Menu.addAction(tr("S&how"), this, act(Actions.Show));
  Menu.addSeparator();
  Shown.miExit = Menu.addAction(tr("E&xit"), this, act(Actions.Exit));
}
