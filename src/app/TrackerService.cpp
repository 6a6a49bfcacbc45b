/*
 * Exports the tracker object and name on the session bus, and turns each method call except
 * ListTasks into a work item that is answered later. Queue vets the caller and the length of the
 * line, marks the reply delayed and arms a zero-delay timer. RunNext then takes the oldest item,
 * checks Refusal at that moment, runs the work, announces any state change and sends the reply.
 * Properties are read fresh from the model on each read, while Told keeps the last announced state
 * so that StateMayHaveChanged sends only differences.
 */
#include "app/TrackerService.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QStringList>
#include <QVariantMap>
#include <unistd.h>
#include <utility>

#include "app/MainWindow.h"
#include "app/TrayProgram.h"
#include "forms/FormNewTask.h"
#include "forms/ModelText.h"

namespace {

const QString ServiceName = QStringLiteral(HORALOG_APP_ID);

// The object lies under the application id's path: io.github.horalog.Horalog gives
// /io/github/horalog/Horalog.
QString ObjectPath() {
  return QLatin1Char('/') + QString(ServiceName).replace(QLatin1Char('.'), QLatin1Char('/'));
}

}  // namespace

// The field order here must match operator>> and the (ussyuubb) signature, or readers will
// misparse the structure.
QDBusArgument& operator<<(QDBusArgument& argument, const CTrackerTaskEntry& entry) {
  argument.beginStructure();
  argument << entry.Id << entry.Name << entry.Category << entry.Priority << entry.RunSeconds
           << entry.TotalSeconds << entry.Active << entry.Measuring;
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, CTrackerTaskEntry& entry) {
  argument.beginStructure();
  argument >> entry.Id >> entry.Name >> entry.Category >> entry.Priority >> entry.RunSeconds >>
      entry.TotalSeconds >> entry.Active >> entry.Measuring;
  argument.endStructure();
  return argument;
}

CTrackerService::CTrackerService(CTrayProgram& program)
    : P(program), Bus(QDBusConnection::sessionBus()), Told(State()) {
  // A zero-interval single-shot timer runs one waiting call on a later pass of the event loop
  // instead of inside the bus dispatch.
  Runner.setSingleShot(true);
  Runner.setInterval(0);
  connect(&Runner, &QTimer::timeout, this, &CTrackerService::RunNext);
  qDBusRegisterMetaType<CTrackerTaskEntry>();
  qDBusRegisterMetaType<QList<CTrackerTaskEntry>>();
  if (!Bus.isConnected()) return;
  if (!Bus.registerObject(
          ObjectPath(), this,
          QDBusConnection::ExportScriptableSlots | QDBusConnection::ExportAllProperties))
    return;
  IsRegistered = Bus.registerService(ServiceName);
  // When another process holds the name, the object is taken back, so nothing stays exported under
  // a name this process does not own.
  if (!IsRegistered) Bus.unregisterObject(ObjectPath());
}

CTrackerService::~CTrackerService() {
  // Each queued caller is owed a delayed reply, so each gets a Busy error instead of waiting until
  // its own timeout.
  for (const auto& waiting : Waiting)
    Bus.send(
        waiting.first.createErrorReply(QString::fromLatin1(ErrorBusy), tr("Horalog is ending.")));
  if (!IsRegistered) return;
  Bus.unregisterService(ServiceName);
  Bus.unregisterObject(ObjectPath());
}

CTrackerState CTrackerService::State() const { return TrackerStateOf(P.Model); }

void CTrackerService::StateMayHaveChanged() {
  const CTrackerState now = State();
  const std::vector<std::string_view> changed = TrackerChanges(Told, now);
  if (changed.empty()) return;
  Told = now;
  if (!IsRegistered) return;
  QVariantMap values;
  // Each changed name is read back through the Qt property system, so the names TrackerChanges
  // gives must be this class's Q_PROPERTY names.
  for (const std::string_view name : changed) {
    const QByteArray property(name.data(), static_cast<qsizetype>(name.size()));
    values.insert(QString::fromLatin1(property), this->property(property.constData()));
  }
  QDBusMessage signal =
      QDBusMessage::createSignal(ObjectPath(), QStringLiteral("org.freedesktop.DBus.Properties"),
                                 QStringLiteral("PropertiesChanged"));
  // The arguments follow the PropertiesChanged signature: the interface name, the changed values,
  // and an empty list of invalidated names.
  signal << QString::fromLatin1(Interface) << values << QStringList();
  Bus.send(signal);
}

bool CTrackerService::Measuring() const { return P.Model.IsMeasuring(); }
bool CTrackerService::Paused() const { return P.Model.IsPaused(); }
uint CTrackerService::ActiveTaskId() const { return State().ActiveTaskId; }
QString CTrackerService::ActiveTask() const { return QString::fromStdString(State().ActiveTask); }
QString CTrackerService::ActiveCategory() const {
  return QString::fromStdString(State().ActiveCategory);
}
qlonglong CTrackerService::MeasuringSince() const { return State().MeasuringSince; }
uint CTrackerService::TodayWorkSeconds() const { return State().TodayWorkSeconds; }

std::optional<QDBusMessage> CTrackerService::Refusal(const QDBusMessage& call) const {
  // This is checked at each call's turn in RunNext, not on arrival, since the program may begin
  // ending or open a dialog while the call waits.
  if (P.ShutDown || P.Exiting || P.LastResortTaken)
    return call.createErrorReply(QString::fromLatin1(ErrorBusy), tr("Horalog is ending."));
  if (QApplication::activeModalWidget())
    return call.createErrorReply(QString::fromLatin1(ErrorBusy),
                                 tr("Horalog waits for an answer in one of its windows."));
  return std::nullopt;
}

void CTrackerService::Queue(CWork work) {
  // Outside a bus dispatch there is no message to delay or answer, so a direct C++ call does
  // nothing.
  if (!calledFromDBus()) return;
  // The session bus lets only its user in; should a bus let others in, they get no work
  // done. A caller that has left already (one that waits for no answer) was let in by the bus.
  const QDBusReply<uint> caller = Bus.interface()->serviceUid(message().service());
  if (caller.isValid() && caller.value() != static_cast<uint>(getuid())) {
    sendErrorReply(QDBusError::AccessDenied, tr("Horalog answers only its own user."));
    return;
  }
  if (Waiting.size() >= MostWaiting) {
    sendErrorReply(QString::fromLatin1(ErrorBusy), tr("Horalog has too many calls to answer."));
    return;
  }
  // From here on, the slot's own return value is ignored; the reply is sent by RunNext.
  setDelayedReply(true);
  Waiting.emplace_back(message(), std::move(work));
  // An already armed Runner drains this item too, because RunNext rearms itself while the line is
  // not empty.
  if (!Runner.isActive()) Runner.start();
}

void CTrackerService::RunNext() {
  if (Waiting.empty()) return;
  auto [call, work] = std::move(Waiting.front());
  Waiting.pop_front();
  std::optional<QDBusMessage> reply = Refusal(call);
  if (!reply) reply = work(call);
  StateMayHaveChanged();  // the signal comes before the answer
  Bus.send(*reply);
  if (!Waiting.empty()) Runner.start();
}

void CTrackerService::Toggle() {
  Queue([this](const QDBusMessage& call) {
    if (!P.Model.GetActiveTask())
      return call.createErrorReply(QString::fromLatin1(ErrorUnknownTask), tr("No task is active."));
    P.ToggleNow();
    return call.createReply();
  });
}

void CTrackerService::Start(const QString& task) {
  Queue([this, task](const QDBusMessage& call) {
    const CTask* chosen = TaskNamedBy(P.Model, ToModelText(task));
    if (!chosen)
      return call.createErrorReply(
          QString::fromLatin1(ErrorUnknownTask),
          tr("No task is called “%1”, and none has that number.").arg(task));
    // Only an active task that is already being measured is left alone; an active but stopped
    // task, or any other task, goes through ChooseTask.
    if (!(chosen->Active && P.Model.IsMeasuring())) P.ChooseTask(chosen->Id);
    return call.createReply();
  });
}

void CTrackerService::Stop() {
  Queue([this](const QDBusMessage& call) {
    // Stopping toggles the running measurement, so this check keeps Stop from starting one.
    if (P.Model.IsMeasuring()) P.ToggleNow();
    return call.createReply();
  });
}

QList<CTrackerTaskEntry> CTrackerService::ListTasks() {
  QList<CTrackerTaskEntry> entries;
  for (const auto& task : P.Model.Tasks) {
    CTrackerTaskEntry entry;
    entry.Id = task->Id;
    entry.Name = QString::fromStdString(task->Name);
    entry.Category = QString::fromStdString(task->GetCategoryName());
    entry.Priority = task->Priority;
    entry.RunSeconds = task->RunSeconds();
    entry.TotalSeconds = task->TotalSeconds();
    entry.Active = task->Active;
    entry.Measuring = task->Active && P.Model.IsMeasuring();
    entries.append(entry);
  }
  return entries;
}

uint CTrackerService::AddTask(const QString& name, const QString& category, uchar priority) {
  Queue([this, name, category, priority](const QDBusMessage& call) {
    if (name.trimmed().isEmpty())
      return call.createErrorReply(QString::fromLatin1(ErrorEmptyName), tr("A task needs a name."));
    // The limits the task editor sets to typing, counted as it counts them.
    if (name.size() > TfrmNewTask::NameLimit)
      return call.createErrorReply(
          QString::fromLatin1(ErrorNameTooLong),
          tr("A task's name has at most %1 characters.").arg(TfrmNewTask::NameLimit));
    if (category.size() > TfrmNewTask::CategoryLimit)
      return call.createErrorReply(
          QString::fromLatin1(ErrorNameTooLong),
          tr("A category's name has at most %1 characters.").arg(TfrmNewTask::CategoryLimit));
    CTaskList& model = P.Model;
    // A category of only white space leaves the task unassigned instead of resolving a category
    // with a blank name.
    CCategory* found =
        category.trimmed().isEmpty() ? nullptr : model.ResolveCategory(ToModelText(category));
    std::unique_ptr<CTask> task = model.NewTask();
    task->Name = ToModelText(name);
    task->Priority = priority;
    task->SetCategory(found);
    CTask* added = task.get();
    // The Id and the raw pointer are taken before the move into the model, since the unique_ptr is
    // empty afterwards.
    const uint id = added->Id;
    if (!model.AddTask(std::move(task)))
      return call.createErrorReply(QDBusError::Failed, tr("The task could not be added."));
    model.ScrollToTask(added);
    // The rows are redrawn and the data saved before the reply is built, so the answer follows the
    // saved change.
    P.frmMain->RefreshRows();
    P.SaveData();
    return call.createReply(QVariant::fromValue(id));
  });
  // This 0 is never sent on a bus call, since Queue marked the reply delayed; a direct call simply
  // gets 0.
  return 0;  // the answer comes from the queue
}

void CTrackerService::ShowWindow() {
  Queue([this](const QDBusMessage& call) {
    // This is queued so that the window opens on a later pass, after RunNext has sent this reply.
    QMetaObject::invokeMethod(
        this, [this] { P.ShowMainWindow(); }, Qt::QueuedConnection);
    return call.createReply();
  });
}

void CTrackerService::OpenStatistics() {
  Queue([this](const QDBusMessage& call) {
    QMetaObject::invokeMethod(
        this, [this] { P.OpenStatistics(); }, Qt::QueuedConnection);
    return call.createReply();
  });
}
