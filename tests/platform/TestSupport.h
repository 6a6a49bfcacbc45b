#pragma once
// What the platform tests share: running tools and the probe program, waiting for lines.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <memory>

// Runs a command-line tool (xdotool, xset, ...) to its end; true when it exited with 0.
bool RunTool(const QString& program, const QStringList& arguments);

// The probe program built beside the tests.
QString ProbePath();

// Copies the probe into a folder (created when missing) and returns the copy's path.
QString CopyProbeTo(const QString& folder);

// A running probe program and the lines it has printed.
class CProbe {
 public:
  explicit CProbe(
      const QStringList& arguments, const QString& program = ProbePath(),
      const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
  ~CProbe();

  // Waits until the probe has printed this line; false after the time is up.
  bool WaitForLine(const QString& line, int timeoutMs = 5000);
  // Waits until the probe has printed this line the given number of times.
  bool WaitForLines(const QString& line, int count, int timeoutMs = 5000);
  // Waits until the probe has printed this many lines in all.
  bool WaitForLineCount(int count, int timeoutMs = 5000);
  // Writes a line to the probe's stdin.
  void Send(const QString& line);
  // Waits until the probe has printed anything.
  bool WaitForAnyLine(int timeoutMs = 5000);
  // Waits until the probe has ended on its own; false after the time is up.
  bool WaitForExit(int timeoutMs = 10000);
  // Gathers what the probe prints during the given time.
  void Collect(int ms);
  QStringList Lines() const { return Output; }
  int ExitCode() const { return Process.exitCode(); }
  void Kill();

 private:
  void ReadLines();
  bool WaitUntil(const std::function<bool()>& seen, int timeoutMs);

  QProcess Process;
  QByteArray Pending;
  QStringList Output;
};

// A message bus of the test's own (dbus-daemon with the session bus's rules), listening in a
// temporary folder until destroyed.
class CPrivateBus {
 public:
  // Each name of `activatable` gets a service file with its command line (Exec=), so that
  // the bus starts the command when a message for the name comes with auto-start allowed;
  // then the bus knows no other service files (not the system's).
  explicit CPrivateBus(const std::map<QString, QString>& activatable = {});
  // For DBUS_SESSION_BUS_ADDRESS or DBUS_SYSTEM_BUS_ADDRESS.
  QString Address() const {
    return QStringLiteral("unix:path=") + Folder.path() + QStringLiteral("/bus");
  }
  bool Started = false;

 private:
  QTemporaryDir Folder;
  std::unique_ptr<CProbe> Daemon;
};
