#include "app/TrackerService.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QStringList>
#include <QVariantMap>
#include <unistd.h>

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
  qDBusRegisterMetaType<CTrackerTaskEntry>();
  qDBusRegisterMetaType<QList<CTrackerTaskEntry>>();
  if (!Bus.isConnected()) return;
  if (!Bus.registerObject(
          ObjectPath(), this,
          QDBusConnection::ExportScriptableSlots | QDBusConnection::ExportAllProperties))
    return;
  IsRegistered = Bus.registerService(ServiceName);
  if (!IsRegistered) Bus.unregisterObject(ObjectPath());
}

CTrackerService::~CTrackerService() {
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
  for (const std::string_view name : changed) {
    const QByteArray property(name.data(), static_cast<qsizetype>(name.size()));
    values.insert(QString::fromLatin1(property), this->property(property.constData()));
  }
  QDBusMessage signal =
      QDBusMessage::createSignal(ObjectPath(), QStringLiteral("org.freedesktop.DBus.Properties"),
                                 QStringLiteral("PropertiesChanged"));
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

bool CTrackerService::RefusedNow() {
  if (!calledFromDBus()) return false;
  // The session bus lets only its user in; a bus that lets others in still gets no answer.
  const QDBusReply<uint> caller = connection().interface()->serviceUid(message().service());
  if (!caller.isValid() || caller.value() != static_cast<uint>(getuid())) {
    sendErrorReply(QDBusError::AccessDenied, tr("Horalog answers only its own user."));
    return true;
  }
  if (P.ShutDown || P.Exiting || P.LastResortTaken) {
    sendErrorReply(QString::fromLatin1(ErrorBusy), tr("Horalog is ending."));
    return true;
  }
  if (QApplication::activeModalWidget()) {
    sendErrorReply(QString::fromLatin1(ErrorBusy),
                   tr("Horalog waits for an answer in one of its windows."));
    return true;
  }
  return false;
}

void CTrackerService::Toggle() {
  if (RefusedNow()) return;
  if (!P.Model.GetActiveTask()) {
    sendErrorReply(QString::fromLatin1(ErrorUnknownTask), tr("No task is active."));
    return;
  }
  P.ToggleNow();
  StateMayHaveChanged();
}

void CTrackerService::Start(const QString& task) {
  if (RefusedNow()) return;
  const CTask* chosen = TaskNamedBy(P.Model, ToModelText(task));
  if (!chosen) {
    sendErrorReply(QString::fromLatin1(ErrorUnknownTask),
                   tr("No task is called “%1”, and none has that number.").arg(task));
    return;
  }
  if (!(chosen->Active && P.Model.IsMeasuring())) P.ChooseTask(chosen->Id);
  StateMayHaveChanged();
}

void CTrackerService::Stop() {
  if (RefusedNow()) return;
  if (P.Model.IsMeasuring()) P.ToggleNow();
  StateMayHaveChanged();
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
  if (RefusedNow()) return 0;
  if (name.trimmed().isEmpty()) {
    sendErrorReply(QString::fromLatin1(ErrorEmptyName), tr("A task needs a name."));
    return 0;
  }
  // The limits the task editor sets to typing, counted as it counts them.
  if (name.size() > TfrmNewTask::NameLimit) {
    sendErrorReply(QString::fromLatin1(ErrorNameTooLong),
                   tr("A task's name has at most %1 characters.").arg(TfrmNewTask::NameLimit));
    return 0;
  }
  if (category.size() > TfrmNewTask::CategoryLimit) {
    sendErrorReply(
        QString::fromLatin1(ErrorNameTooLong),
        tr("A category's name has at most %1 characters.").arg(TfrmNewTask::CategoryLimit));
    return 0;
  }
  CTaskList& model = P.Model;
  CCategory* found =
      category.trimmed().isEmpty() ? nullptr : model.ResolveCategory(ToModelText(category));
  std::unique_ptr<CTask> task = model.NewTask();
  task->Name = ToModelText(name);
  task->Priority = priority;
  task->SetCategory(found);
  CTask* added = task.get();
  if (!model.AddTask(std::move(task))) return 0;
  model.ScrollToTask(added);
  P.frmMain->RefreshRows();
  P.SaveData();
  StateMayHaveChanged();  // the first task of a list becomes the active one
  return added->Id;
}

void CTrackerService::ShowWindow() {
  if (RefusedNow()) return;
  QMetaObject::invokeMethod(
      this, [this] { P.ShowMainWindow(); }, Qt::QueuedConnection);
}

void CTrackerService::OpenStatistics() {
  if (RefusedNow()) return;
  QMetaObject::invokeMethod(
      this, [this] { P.OpenStatistics(); }, Qt::QueuedConnection);
}
