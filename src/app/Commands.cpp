/*
 * Carries out the command-line commands by talking to a running copy of the program over the
 * session bus. RunCommand first reports any usage problem with exit status 2, then routes the
 * command. toggle gives no status when no copy runs. start launches the program and waits for its
 * bus name. stop and list need a copy that is already running. status reads all properties once,
 * or keeps following them. Refusals go to stderr with a prefix and exit 1. Each output line is
 * flushed so a reader sees it at once. StatusFactsOf, FillStatusTemplate, WaybarJson and the
 * TaskList functions turn the data read into text.
 */
#include "app/Commands.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusServiceWatcher>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <QVariantMap>
#include <cstdio>
#include <string>
#include <vector>

#include "app/TrackerService.h"

namespace {

// Whether this name is registered is the test for "a copy runs": in ServiceRuns, and in Follow's
// watcher to end the loop.
const QString ServiceName = QStringLiteral("io.github.horalog.Horalog");
const QString ObjectPath = QStringLiteral("/io/github/horalog/Horalog");
const QString PropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

// Flushes after each message, so the text appears at once even when the stream is a pipe.
void Say(FILE* stream, const QString& text) {
  std::fprintf(stream, "%s\n", text.toUtf8().constData());
  std::fflush(stream);
}

void SayLine(const std::string& line) {
  std::fprintf(stdout, "%s\n", line.c_str());
  std::fflush(stdout);  // a status bar reads each line as it comes
}

// Every refusal returns 1, the status the help text gives for "refused or no running copy".
int Refuse(const QString& reason) {
  Say(stderr, QStringLiteral("horalog: %1").arg(reason));
  return 1;
}

// RunCommand calls this only when a problem is set. The None case leaves the text empty. The
// return is 2, after a hint pointing to --help.
int UsageError(const CCommandLine& line) {
  const QString word = QString::fromStdString(line.Offending);
  QString text;
  switch (line.Problem) {
    case EUsageProblem::MissingTask:
      text = QCoreApplication::translate("Commands", "start needs a task's name or number");
      break;
    case EUsageProblem::ExtraArgument:
      text = QCoreApplication::translate("Commands", "unexpected argument '%1'").arg(word);
      break;
    case EUsageProblem::UnknownOption:
      text = QCoreApplication::translate("Commands", "unknown option '%1'").arg(word);
      break;
    case EUsageProblem::MissingValue:
      text = QCoreApplication::translate("Commands", "%1 needs a value").arg(word);
      break;
    case EUsageProblem::BadInterval:
      text = QCoreApplication::translate(
                 "Commands", "the interval '%1' is not a number of seconds from 1 to 86400")
                 .arg(word);
      break;
    case EUsageProblem::UnknownField:
      text = QCoreApplication::translate(
                 "Commands",
                 "the format names the unknown field %1 (known: {task}, {category}, {elapsed}, "
                 "{today}, {state})")
                 .arg(word);
      break;
    case EUsageProblem::JsonWithFormat:
      text = QCoreApplication::translate("Commands", "--json and --format cannot go together");
      break;
    case EUsageProblem::None:
      break;
  }
  Say(stderr, QStringLiteral("horalog: %1").arg(text));
  Say(stderr, QCoreApplication::translate("Commands", "Try 'horalog --help'."));
  return 2;
}

QString NotRunningText() {
  return QCoreApplication::translate("Commands", "no running Horalog answers on the session bus");
}

bool ServiceRuns(const QDBusConnection& bus) {
  const QDBusConnectionInterface* names = bus.interface();
  // A connection without a bus interface counts as not running, the same as an unregistered name.
  return names && names->isServiceRegistered(ServiceName).value();
}

QDBusMessage Call(const QDBusConnection& bus, const QString& method,
                  const QVariantList& arguments = {}) {
  QDBusMessage call =
      QDBusMessage::createMethodCall(ServiceName, ObjectPath, CTrackerService::Interface, method);
  call.setArguments(arguments);
  // Blocks for up to 30 seconds. A timeout or an error comes back as a message of error type with
  // its text.
  return bus.call(call, QDBus::Block, 30000);
}

// The service's properties now; false with the reason when they cannot be read.
bool ReadState(const QDBusConnection& bus, CTrackerState& state, QString& problem) {
  QDBusMessage call =
      QDBusMessage::createMethodCall(ServiceName, ObjectPath, PropertiesInterface, "GetAll");
  call.setArguments({QString::fromLatin1(CTrackerService::Interface)});
  // GetAll answers with one map of all the interface's properties. A key missing from it reads as
  // false, 0 or empty through QVariant's defaults.
  const QDBusMessage reply = bus.call(call, QDBus::Block, 30000);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
    problem = reply.errorMessage();
    return false;
  }
  const QVariantMap values = qdbus_cast<QVariantMap>(reply.arguments().first());
  state.Measuring = values.value("Measuring").toBool();
  state.Paused = values.value("Paused").toBool();
  state.ActiveTaskId = values.value("ActiveTaskId").toUInt();
  state.ActiveTask = values.value("ActiveTask").toString().toStdString();
  state.ActiveCategory = values.value("ActiveCategory").toString().toStdString();
  state.MeasuringSince = values.value("MeasuringSince").toLongLong();
  state.TodayWorkSeconds = values.value("TodayWorkSeconds").toUInt();
  return true;
}

// Stopped breaks out to the return after the switch, which also covers any value outside the enum.
QString StateWord(EStatusState state) {
  switch (state) {
    case EStatusState::Measuring:
      return QCoreApplication::translate("Commands", "measuring");
    case EStatusState::Paused:
      return QCoreApplication::translate("Commands", "paused");
    case EStatusState::Stopped:
      break;
  }
  return QCoreApplication::translate("Commands", "stopped");
}

// The plain line for a state, as a template of the status fields.
QString PlainTemplate(const CStatusFacts& facts) {
  // Measuring fills in task, elapsed and today. Paused leaves out elapsed.
  if (facts.State == EStatusState::Measuring)
    return QCoreApplication::translate("Commands", "{task} {elapsed} · {today} today");
  if (facts.State == EStatusState::Paused)
    return QCoreApplication::translate("Commands", "{task} paused · {today} today");
  // When stopped, the line says "No task" when no task is active, otherwise "Stopped".
  if (facts.Task.empty()) return QCoreApplication::translate("Commands", "No task · {today} today");
  return QCoreApplication::translate("Commands", "Stopped · {today} today");
}

QString TooltipTemplate(const CStatusFacts& facts) {
  if (facts.Task.empty())
    return QCoreApplication::translate("Commands", "No active task; {today} of work today");
  if (facts.State == EStatusState::Stopped)
    return QCoreApplication::translate("Commands",
                                       "{task} ({category}), stopped; {today} of work today");
  return QCoreApplication::translate(
      "Commands", "{task} ({category}), {state}: {elapsed} this run; {today} of work today");
}

std::string StatusLine(const CCommandLine& line, const CTrackerState& state) {
  // The elapsed time is worked out from the current clock, so each printed line shows the moment
  // it was read and not the moment of the signal.
  const CStatusFacts facts = StatusFactsOf(state, QDateTime::currentSecsSinceEpoch());
  const std::string word = StateWord(facts.State).toStdString();
  const auto fill = [&](const QString& format) {
    return FillStatusTemplate(format.toStdString(), facts, word);
  };
  // An explicit --format takes the place of both other forms. Usage checking already rejects
  // --json with --format, so the two never meet here.
  if (line.HasFormat) return FillStatusTemplate(line.Format, facts, word);
  if (line.Json)
    return WaybarJson(fill(PlainTemplate(facts)), fill(TooltipTemplate(facts)), facts.State);
  return fill(PlainTemplate(facts));
}

// status --follow: a line now, at every change signal and, while measuring, every interval;
// 0 once the service's name leaves the bus.
int Follow(QDBusConnection bus, const CCommandLine& line) {
  QTimer ticks;
  // The ticks run only while measuring: print starts or stops them after every read, so a stopped
  // tracker prints only on change signals.
  ticks.setInterval(line.IntervalSeconds * 1000);
  // Prints the line of now; false when the service no longer answers (the program ended
  // between a signal and the reading: the watcher below ends the loop).
  const auto print = [&] {
    CTrackerState state;
    QString problem;
    if (!ReadState(bus, state, problem)) return false;
    SayLine(StatusLine(line, state));
    if (state.Measuring)
      ticks.start();
    else
      ticks.stop();
    return true;
  };
  // Every connection uses receiver as its context, so all of them end when this function's locals
  // are destroyed.
  QObject receiver;
  QObject::connect(&ticks, &QTimer::timeout, &receiver, print);
  QDBusServiceWatcher watcher(ServiceName, bus, QDBusServiceWatcher::WatchForUnregistration);
  // exit(0) makes the exec call below return 0, which becomes the command's exit status.
  QObject::connect(&watcher, &QDBusServiceWatcher::serviceUnregistered, &receiver,
                   [] { QCoreApplication::exit(0); });
  // The signal's arguments are not needed: every line reads the properties afresh.
  QTimer changed;  // a signal's line, printed from the event loop
  // A zero-interval single-shot timer merges bursts. Several PropertiesChanged signals before the
  // loop runs restart the same timer, and only one line is printed.
  changed.setSingleShot(true);
  changed.setInterval(0);
  QObject::connect(&changed, &QTimer::timeout, &receiver, print);
  // QDBusConnection::connect takes an old-style slot, so the timer's start() slot is named with
  // SLOT. A failed subscription refuses before anything is printed.
  if (!bus.connect(ServiceName, ObjectPath, PropertiesInterface,
                   QStringLiteral("PropertiesChanged"), &changed, SLOT(start())))
    return Refuse(bus.lastError().message());
  // The subscription comes before the first read, so a change between the two still prints a line.
  // If the first read fails, the command exits 1 without entering the loop.
  if (!ServiceRuns(bus) || !print()) return Refuse(NotRunningText());
  return QCoreApplication::exec();
}

int Status(const QDBusConnection& bus, const CCommandLine& line) {
  // Follow does its own running check, after it has subscribed.
  if (line.Follow) return Follow(bus, line);
  if (!ServiceRuns(bus)) return Refuse(NotRunningText());
  CTrackerState state;
  QString problem;
  if (!ReadState(bus, state, problem)) return Refuse(problem);
  SayLine(StatusLine(line, state));
  return 0;
}

int List(const QDBusConnection& bus, const CCommandLine& line) {
  if (!ServiceRuns(bus)) return Refuse(NotRunningText());
  const QDBusMessage reply = Call(bus, QStringLiteral("ListTasks"));
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
    return Refuse(reply.errorMessage());
  QList<CTrackerTaskEntry> entries;
  // The first reply argument is a D-Bus array, streamed into the entries one by one.
  reply.arguments().first().value<QDBusArgument>() >> entries;
  std::vector<CListedTask> tasks;
  for (const CTrackerTaskEntry& entry : entries)
    tasks.push_back({.Id = entry.Id,
                     .Name = entry.Name.toStdString(),
                     .Category = entry.Category.toStdString(),
                     .Priority = entry.Priority,
                     .RunSeconds = entry.RunSeconds,
                     .TotalSeconds = entry.TotalSeconds,
                     .Active = entry.Active,
                     .Measuring = entry.Measuring});
  // The JSON is one flushed line. The text form is written as it is, with its own line ends.
  if (line.Json)
    SayLine(TaskListJson(tasks));
  else
    std::fputs(TaskListText(tasks).c_str(), stdout);
  return 0;
}

// Starts the program when no copy answers, and waits for its service; false when it does
// not come.
bool StartProgram(const QDBusConnection& bus, const QString& programPath) {
  // A copy that is already running is used as it is, and nothing is launched.
  if (ServiceRuns(bus)) return true;
  // The program outlives the command: holding the command's output open would keep a
  // caller that reads it ($(horalog start Email), a pipe) waiting for good.
  QProcess program;
  program.setProgram(programPath);
  program.setStandardInputFile(QProcess::nullDevice());
  program.setStandardOutputFile(QProcess::nullDevice());
  program.setStandardErrorFile(QProcess::nullDevice());
  // startDetached lets the program run on after this command exits. The QProcess object here only
  // carries its settings.
  if (!program.startDetached()) return false;
  // Polls every 100 ms for up to 15 seconds until the service name appears. After that the start
  // counts as failed.
  const QDeadlineTimer deadline(15000);
  while (!deadline.hasExpired()) {
    if (ServiceRuns(bus)) return true;
    QThread::msleep(100);
  }
  return false;
}

int Act(const QDBusConnection& bus, const QString& method, const QVariantList& arguments) {
  const QDBusMessage reply = Call(bus, method, arguments);
  // Only an error reply refuses. The arguments of a successful reply are not used.
  if (reply.type() != QDBusMessage::ReplyMessage) return Refuse(reply.errorMessage());
  return 0;
}

}  // namespace

std::optional<int> RunCommand(const CCommandLine& line, const QString& programPath) {
  if (line.Problem != EUsageProblem::None) return UsageError(line);
  const QDBusConnection bus = QDBusConnection::sessionBus();
  const bool connected = bus.isConnected();
  // Toggle is handled before any bus check. With no bus or no running copy it returns no status,
  // so this function does not handle it at all.
  if (line.Command == ECommand::Toggle) {
    if (!connected || !ServiceRuns(bus)) return std::nullopt;
    return Act(bus, QStringLiteral("Toggle"), {});
  }
  if (!connected)
    return Refuse(QCoreApplication::translate("Commands", "no session bus: %1")
                      .arg(bus.lastError().message()));
  switch (line.Command) {
    case ECommand::Start:
      if (!StartProgram(bus, programPath))
        return Refuse(QCoreApplication::translate(
            "Commands", "Horalog did not start: its service did not appear on the session bus"));
      // The task is sent as one string argument exactly as typed.
      return Act(bus, QStringLiteral("Start"), {QString::fromStdString(line.Task)});
    case ECommand::Stop:
      if (!ServiceRuns(bus)) return Refuse(NotRunningText());
      return Act(bus, QStringLiteral("Stop"), {});
    case ECommand::Status:
      return Status(bus, line);
    case ECommand::List:
      return List(bus, line);
    case ECommand::Toggle:
    case ECommand::None:
      break;
  }
  // Only None gets here, since Toggle returned above. It exits 2, the usage status.
  return 2;
}

// The exit statuses listed match Refuse (1) and UsageError (2).
QString CommandsHelpText() {
  return QCoreApplication::translate(
      "Commands",
      "Commands, for scripts and status bars (through the running copy on the session bus):\n"
      "  start TASK          measure the task (its name in any case, or its number);\n"
      "                      starts Horalog when it does not run\n"
      "  stop                stop measuring\n"
      "  toggle              start or stop the active task (as --toggle)\n"
      "  status [--json] [--format FORMAT] [--follow [--interval SECONDS]]\n"
      "                      one status line; --json: Waybar's JSON; FORMAT names {task},\n"
      "                      {category}, {elapsed}, {today}, {state}; --follow: a line at\n"
      "                      every change and every minute while measuring, until Horalog "
      "ends\n"
      "  list [--json]       the tasks: number, name, category, work in all, * active\n"
      "Exit status: 0 done, 1 refused or no running copy (the reason on stderr), 2 usage.\n");
}
