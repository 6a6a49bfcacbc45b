#include "viewer/ViewerProcess.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>

#include "app/rules/SessionRules.h"

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>
#endif

namespace {

// The viewer shuts its web engine down on SIGTERM; one that hangs is killed after this.
constexpr int GracefulEndMs = 5000;
constexpr int StartMs = 10000;

}  // namespace

ViewerProcess::ViewerProcess(QObject* parent) : QObject(parent) {}

ViewerProcess::~ViewerProcess() {
  Close();
  // Viewers still ending after Hide get their time to shut the web engine down.
  for (QProcess* leaving : findChildren<QProcess*>()) {
    leaving->disconnect(this);
    if (leaving->state() != QProcess::NotRunning && !leaving->waitForFinished(GracefulEndMs)) {
      leaving->kill();
      leaving->waitForFinished(GracefulEndMs);
    }
  }
}

QString ViewerProcess::Open(const QString& program, const ViewerArguments& arguments) {
  Close();
  if (!QFileInfo(program).isExecutable())
    return tr("The statistics viewer %1 is missing.").arg(program);
  if (!QFileInfo(arguments.Page).isFile())
    return tr("The statistics page %1 is missing.").arg(arguments.Page);

  Process = new QProcess(this);
  Process->setProgram(program);
  Process->setArguments(ViewerCommandLine(arguments));
  // The program's windows may run on another platform than the user asked for (XWayland for
  // QT_QPA_PLATFORM=wayland); the viewer, a web view, runs on the user's.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  if (environment.contains(QLatin1String(UserQtPlatformVariable))) {
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                       environment.value(QLatin1String(UserQtPlatformVariable)));
    environment.remove(QLatin1String(UserQtPlatformVariable));
    Process->setProcessEnvironment(environment);
  }
  // The viewer's output goes where the program's goes instead of piling up unread here.
  Process->setProcessChannelMode(QProcess::ForwardedChannels);
#ifdef Q_OS_LINUX
  // The kernel sends the viewer SIGTERM when the program's thread that started it ends,
  // also when the program crashes or is killed; a program that ended before the viewer
  // asked for that is caught by the parent check.
  const pid_t program_pid = getpid();
  Process->setChildProcessModifier([program_pid] {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != program_pid) _exit(1);
  });
#endif
  connect(Process, &QProcess::finished, this, [this](int, QProcess::ExitStatus status) {
    if (status == QProcess::CrashExit)
      emit Crashed(tr("The statistics viewer ended unexpectedly: %1").arg(Process->errorString()));
  });
  Process->start();
  if (!Process->waitForStarted(StartMs)) {
    const QString why = Process->errorString();
    delete Process;
    Process = nullptr;
    return tr("The statistics viewer %1 could not be started: %2").arg(program, why);
  }
  return {};
}

void ViewerProcess::Close() {
  if (!Process) return;
  // Ended here on purpose: that is no crash to report.
  Process->disconnect(this);
  if (Process->state() != QProcess::NotRunning) {
    Process->terminate();
    if (!Process->waitForFinished(GracefulEndMs)) {
      Process->kill();
      Process->waitForFinished(GracefulEndMs);
    }
  }
  delete Process;
  Process = nullptr;
}

void ViewerProcess::Hide() {
  if (!Process) return;
  QProcess* leaving = Process;
  Process = nullptr;
  leaving->disconnect(this);
  if (leaving->state() == QProcess::NotRunning) {
    delete leaving;
    return;
  }
  // Still a child of this object: a viewer that outlives the grace is ended with it.
  connect(leaving, &QProcess::finished, leaving, &QObject::deleteLater);
  leaving->terminate();
  QTimer::singleShot(GracefulEndMs, leaving, [leaving] { leaving->kill(); });
}

qint64 ViewerProcess::ProcessId() const {
  return Process && Process->state() != QProcess::NotRunning ? Process->processId() : 0;
}
