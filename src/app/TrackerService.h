#pragma once
// The running program's service on the user's session bus, for scripts, key bindings and
// status bars: the name io.github.horalog.Horalog (the application id), the object
// /io/github/horalog/Horalog, the interface io.github.horalog.Tracker1 (described in
// README.md, "Scripts and status bars", and in the manual page; the bus introspects it).
//
// Methods: Toggle(), Start(s task), Stop(), ListTasks() -> a(ussyuubb), AddTask(s name,
// s category, y priority) -> u, ShowWindow(), OpenStatistics(). Read-only properties:
// Measuring b, Paused b, ActiveTaskId u, ActiveTask s, ActiveCategory s, MeasuringSince x,
// TodayWorkSeconds u; org.freedesktop.DBus.Properties.PropertiesChanged tells their changes
// (TrackerChanges: not the seconds that a running measurement adds).
//
// Every call that changes data goes through the program's own actions, which save as the
// window's do. A call is refused with a D-Bus error (ErrorUnknownTask, ErrorEmptyName,
// ErrorNameTooLong, ErrorBusy; org.freedesktop.DBus.Error.AccessDenied for a caller of
// another user) whose message says why; a refused call changes nothing. No call runs a
// command, opens a path or reads a file for the caller.
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>
#include <optional>
#include <utility>

#include "app/rules/TrackerRules.h"

class CTrayProgram;
class QDBusArgument;

// One task as ListTasks gives it: (u id, s name, s category, y priority, u work seconds of
// this run, u work seconds in all, b active, b measuring).
struct CTrackerTaskEntry {
  uint Id = 0;
  QString Name;
  QString Category;
  uchar Priority = 0;
  uint RunSeconds = 0;
  uint TotalSeconds = 0;
  bool Active = false;
  bool Measuring = false;
};
QDBusArgument& operator<<(QDBusArgument& argument, const CTrackerTaskEntry& entry);
const QDBusArgument& operator>>(const QDBusArgument& argument, CTrackerTaskEntry& entry);
Q_DECLARE_METATYPE(CTrackerTaskEntry)

class CTrackerService final : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "io.github.horalog.Tracker1")
  Q_PROPERTY(bool Measuring READ Measuring)
  Q_PROPERTY(bool Paused READ Paused)
  Q_PROPERTY(uint ActiveTaskId READ ActiveTaskId)
  Q_PROPERTY(QString ActiveTask READ ActiveTask)
  Q_PROPERTY(QString ActiveCategory READ ActiveCategory)
  Q_PROPERTY(qlonglong MeasuringSince READ MeasuringSince)
  Q_PROPERTY(uint TodayWorkSeconds READ TodayWorkSeconds)

 public:
  static constexpr const char* Interface = "io.github.horalog.Tracker1";
  static constexpr const char* ErrorUnknownTask = "io.github.horalog.Tracker1.Error.UnknownTask";
  static constexpr const char* ErrorEmptyName = "io.github.horalog.Tracker1.Error.EmptyName";
  static constexpr const char* ErrorNameTooLong = "io.github.horalog.Tracker1.Error.NameTooLong";
  static constexpr const char* ErrorBusy = "io.github.horalog.Tracker1.Error.Busy";

  // Takes the name and exports the object on the session bus (never another bus). Without a
  // session bus, or with the name held by another copy (on another data file), the program
  // runs without the service: Registered() is false and nothing is sent.
  explicit CTrackerService(CTrayProgram& program);
  // Gives the name and the object back; calls still waiting in line are refused (Busy).
  ~CTrackerService() override;
  CTrackerService(const CTrackerService&) = delete;
  CTrackerService& operator=(const CTrackerService&) = delete;

  bool Registered() const { return IsRegistered; }

  // Called wherever the program may have changed the measurement or the active task (every
  // tick, every repaint): sends PropertiesChanged with what TrackerChanges names since the
  // last signal, else nothing.
  void StateMayHaveChanged();

  // The properties, as the model holds them now.
  bool Measuring() const;
  bool Paused() const;
  uint ActiveTaskId() const;
  QString ActiveTask() const;
  QString ActiveCategory() const;
  qlonglong MeasuringSince() const;
  uint TodayWorkSeconds() const;

 public Q_SLOTS:
  // All but ListTasks wait in line (Queue) and are refused at their turn when the program
  // cannot take them then (Refusal).
  // Starts or stops the measurement of the active task, as the hot key does (with its
  // balloon, without its one-second guard); saved. UnknownTask when there is no active task.
  Q_SCRIPTABLE void Toggle();
  // Makes the named task (TaskNamedBy: an Id or a name in any case) the active one and
  // measures it, as the tray menu's choice does; a measurement of another task stops and is
  // booked first; saved. Measuring it already changes nothing. UnknownTask when none is so.
  Q_SCRIPTABLE void Start(const QString& task);
  // Stops a running measurement and books it (saved); nothing when none runs.
  Q_SCRIPTABLE void Stop();
  // Every task in the list's order.
  Q_SCRIPTABLE QList<CTrackerTaskEntry> ListTasks();
  // Adds a task as the task editor does: the category found without regard to case, or
  // made, unassigned when empty; the first task of a list becomes the active one; saved.
  // Returns its Id. EmptyName for a name of only white space, NameTooLong for a name or
  // category longer than the editor lets the user type.
  Q_SCRIPTABLE uint AddTask(const QString& name, const QString& category, uchar priority);
  // Shows the main window (once the call has been answered).
  Q_SCRIPTABLE void ShowWindow();
  // Opens the statistics window, as the tray menu does (once the call has been answered, so
  // that a message about a missing viewer does not hold the caller).
  Q_SCRIPTABLE void OpenStatistics();

 private:
  // A call that acts on the program waits in line and is answered once it has run (and its
  // change is saved): one per pass of the event loop, so that a flood of calls leaves the
  // windows, the tray and the state timer their turns.
  // A call beyond MostWaiting waiting ones is refused at once (Busy): callers that never
  // wait for their answers cannot make the line grow without end.
  using CWork = std::function<QDBusMessage(const QDBusMessage& call)>;
  static constexpr size_t MostWaiting = 256;
  void Queue(CWork work);
  void RunNext();
  // The error for a call that may not run now: the program is ending, or a modal dialog
  // waits for the user. None when it may run.
  std::optional<QDBusMessage> Refusal(const QDBusMessage& call) const;
  CTrackerState State() const;

  CTrayProgram& P;
  QDBusConnection Bus;
  CTrackerState Told;  // what the last PropertiesChanged (or the start) told
  std::deque<std::pair<QDBusMessage, CWork>> Waiting;  // the calls not yet run, oldest first
  QTimer Runner;                                       // runs the next waiting call
  bool IsRegistered = false;
};
