#pragma once
// The tray icon's menu, made anew from the model each time it is about to show: the active
// task with its work today (a title), Start or Stop (as the hot key), the five most
// recently measured other tasks (RecentTasks), "Started earlier" with 5, 15 and 30 minutes
// ago (while measuring, each entry only while the measurement began later than that),
// Statistics, Options, Reminders…, Show and Exit. What an entry does is the program's.
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class CClock;
class CTaskList;
class QAction;
class QMenu;

// Seconds since the running measurement began, at the clock's snapshot; 0 when none runs.
int64_t MeasuredSeconds(const CTaskList& list, const CClock& clock);

class CTrayMenu final : public QObject {
  Q_OBJECT
 public:
  static constexpr uint32_t StartedAgoMinutes[] = {5, 15, 30};

  // What the entries do.
  struct CActions {
    std::function<void()> StartStop, Statistics, Options, Reminders, Show, Exit;
    std::function<void(uint32_t taskId)> ChooseTask;             // a recent task
    std::function<void(uint32_t minutesAgo)> StartedMinutesAgo;  // one of StartedAgoMinutes
  };
  // The entries as last built; they live until the next build.
  struct CEntries {
    QAction* miTitle = nullptr;
    QAction* miStartStop = nullptr;
    std::vector<QAction*> miRecent;     // in their order
    QMenu* pmStartedEarlier = nullptr;  // a child of the menu, an entry per StartedAgoMinutes
    QAction* miStatistics = nullptr;
    QAction* miOptions = nullptr;
    QAction* miReminders = nullptr;
    QAction* miShow = nullptr;
    QAction* miExit = nullptr;
  };

  // Fills `menu` from `model` at the time of `clock`'s snapshot now and whenever the menu is
  // about to show. The menu, the model and the clock outlive this object.
  CTrayMenu(QMenu& menu, const CTaskList& model, const CClock& clock, CActions actions);

  // Empties the menu and fills it with the present texts and entries.
  void Build();
  // While the menu is open, sets its title anew from the model at the clock's snapshot, so
  // that the time in it goes on with the rows'; nothing while the menu is closed.
  void RefreshTitle();
  const CEntries& Entries() const { return Shown; }

 private:
  QString TitleText() const;

  QMenu& Menu;
  const CTaskList& Model;
  const CClock& Clock;
  CActions Actions;
  CEntries Shown;
};
