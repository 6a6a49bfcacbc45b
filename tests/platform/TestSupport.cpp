/*
 * Helpers the platform tests use to start processes and follow their output. CProbe wraps a
 * QProcess: each wait pulls stdout into Pending, moves complete lines into Output and checks a
 * condition until a deadline passes or the process ends, while stderr goes straight to the test's
 * own. CPrivateBus starts dbus-daemon through a CProbe and counts as started once the daemon
 * prints its address.
 */
#include "TestSupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

bool RunTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  // A crash, a run past 30 s or a nonzero exit code all give false.
  return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
         process.exitCode() == 0;
}

// The path comes from the PLATFORM_PROBE build definition.
QString ProbePath() { return QStringLiteral(PLATFORM_PROBE); }

QString CopyProbeTo(const QString& folder) {
  QDir().mkpath(folder);
  const QString copy = folder + QStringLiteral("/platform_probe");
  // The old copy is removed first because QFile::copy does not overwrite an existing file.
  QFile::remove(copy);
  QFile::copy(ProbePath(), copy);
  return copy;
}

CProbe::CProbe(const QStringList& arguments, const QString& program,
               const QProcessEnvironment& environment) {
  Process.setProcessEnvironment(environment);
  // Only stdout is captured, so Output never holds stderr lines.
  Process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  Process.start(program, arguments);
  Process.waitForStarted(5000);
}

CProbe::~CProbe() { Kill(); }

void CProbe::Kill() {
  // Nothing is done for a process already ended; otherwise it is killed and reaped for up to 5 s.
  if (Process.state() == QProcess::NotRunning) return;
  Process.kill();
  Process.waitForFinished(5000);
}

// A partial line stays in Pending until its newline comes. Example: Pending "a\nb" puts "a" into
// Output and keeps "b"; a last line without a newline never reaches Output.
void CProbe::ReadLines() {
  Pending += Process.readAllStandardOutput();
  qsizetype end;
  while ((end = Pending.indexOf('\n')) >= 0) {
    Output << QString::fromUtf8(Pending.left(end));
    Pending.remove(0, end + 1);
  }
}

// The condition is checked before the deadline, so lines already read count even with a zero
// timeout; once the process has ended, one more read catches output written just before it exited.
bool CProbe::WaitUntil(const std::function<bool()>& seen, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  for (;;) {
    ReadLines();
    if (seen()) return true;
    if (deadline.hasExpired()) return false;
    if (Process.state() == QProcess::NotRunning) {
      ReadLines();
      return seen();
    }
    Process.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
  }
}

bool CProbe::WaitForLine(const QString& line, int timeoutMs) {
  return WaitUntil([&] { return Output.contains(line); }, timeoutMs);
}

bool CProbe::WaitForLines(const QString& line, int count, int timeoutMs) {
  return WaitUntil([&] { return Output.count(line) >= count; }, timeoutMs);
}

bool CProbe::WaitForLineCount(int count, int timeoutMs) {
  return WaitUntil([&] { return Output.size() >= count; }, timeoutMs);
}

void CProbe::Send(const QString& line) {
  Process.write((line + QLatin1Char('\n')).toUtf8());
  Process.waitForBytesWritten(5000);
}

bool CProbe::WaitForAnyLine(int timeoutMs) {
  return WaitUntil([&] { return !Output.isEmpty(); }, timeoutMs);
}

bool CProbe::WaitForExit(int timeoutMs) {
  // An ended process is not waited on again; a crash gives false whatever the exit code.
  const bool ended = Process.state() == QProcess::NotRunning || Process.waitForFinished(timeoutMs);
  ReadLines();
  return ended && Process.exitStatus() == QProcess::NormalExit;
}

// Runs the whole time unless the process ends; output does not end it early.
void CProbe::Collect(int ms) {
  QDeadlineTimer deadline(ms);
  while (!deadline.hasExpired() && Process.state() != QProcess::NotRunning)
    Process.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
  ReadLines();
}

CPrivateBus::CPrivateBus(const std::map<QString, QString>& activatable) {
  // Without activatable names the daemon uses the standard session configuration; the fixed
  // address is the one Address() returns.
  QStringList arguments{"--session", "--nofork", "--nopidfile", "--print-address",
                        "--address=" + Address()};
  if (!activatable.empty()) {
    const QString services = Folder.path() + QStringLiteral("/services");
    QDir().mkpath(services);
    for (const auto& [name, command] : activatable) {
      QFile file(services + '/' + name + QStringLiteral(".service"));
      // A file that cannot be written ends construction with no daemon started and Started false.
      if (!file.open(QIODevice::WriteOnly)) return;
      file.write(QStringLiteral("[D-BUS Service]\nName=%1\nExec=%2\n").arg(name, command).toUtf8());
    }
    // The session bus's rules with this one service folder.
    QFile config(Folder.path() + QStringLiteral("/bus.conf"));
    if (!config.open(QIODevice::WriteOnly)) return;
    config.write(QStringLiteral("<busconfig>\n"
                                "  <type>session</type>\n"
                                "  <listen>unix:tmpdir=/tmp</listen>\n"
                                "  <servicedir>%1</servicedir>\n"
                                "  <policy context=\"default\">\n"
                                "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                                "    <allow eavesdrop=\"true\"/>\n"
                                "    <allow own=\"*\"/>\n"
                                "  </policy>\n"
                                "</busconfig>\n")
                     .arg(services)
                     .toUtf8());
    config.close();
    // The first argument, "--session", is replaced, so the generated configuration takes the place
    // of the standard one.
    arguments[0] = QStringLiteral("--config-file=") + config.fileName();
  }
  Daemon = std::make_unique<CProbe>(arguments, QStringLiteral("dbus-daemon"));
  Started = Daemon->WaitForAnyLine();  // it prints its address once it listens
}
