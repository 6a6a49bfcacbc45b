// The program's entry point: one running copy per user and per data file; the program
// object does the rest.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <cstdio>
#include <latch>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Commands.h"
#include "app/TrayProgram.h"
#include "app/rules/CommandRules.h"
#include "app/rules/SessionRules.h"
#include "forms/PlainMessage.h"
#include "l10n/Translations.h"
#include "platform/DataFolder.h"
#include "platform/DataLock.h"
#include "platform/SingleInstance.h"
#include "storage/XmlTaskStore.h"

namespace {

#ifndef Q_OS_WIN  // Windows has no DISPLAY: its desktop is always there
// Why the program cannot show its windows, said on the console before Qt's application
// object would end the process for want of a platform (status 134).
const char* const NoDisplayText = QT_TRANSLATE_NOOP(
    "Program",
    "Horalog cannot start: it needs a graphical session (X11, or Wayland with XWayland), and "
    "neither DISPLAY nor WAYLAND_DISPLAY is set.");
const char* const NoX11Text = QT_TRANSLATE_NOOP(
    "Program",
    "Horalog cannot start: its windows need an X server (XWayland), and this Wayland session "
    "has none. Install XWayland (Debian: the xwayland package) or turn it on in the desktop's "
    "settings.");

// Says one of the texts above on the console, in the desktop's language; the exit status.
int RefuseWithoutWindows(char* program, const char* text) {
  int argc = 1;
  char* argv[] = {program, nullptr};
  QCoreApplication console(argc, argv);
  InstallTranslations(QLocale::system());
  std::fprintf(stderr, "%s\n", qPrintable(QCoreApplication::translate("Program", text)));
  return 1;
}
#endif

// Sets the platform the program's own windows use. The user's QT_QPA_PLATFORM, when there
// is one and it is replaced, is kept for the statistics viewer (UserQtPlatformVariable).
void UsePlatform(const QByteArray& platform) {
  const QByteArray user = qgetenv("QT_QPA_PLATFORM");
  if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && user != platform)
    qputenv(UserQtPlatformVariable, user);
  qputenv("QT_QPA_PLATFORM", platform);
}

// Qt draws large pictures on threads of its pool, which end after half a minute idle and
// are made anew when needed. A thread needs file descriptors for its event loop; made when
// none is left (a flood of clients, a leak elsewhere), its event loop ends the process. So
// the pool's threads are all made now, while descriptors are there, and kept for good.
void KeepDrawingThreads() {
  QThreadPool* pool = QThreadPool::globalInstance();
  const int threads = std::clamp(QThread::idealThreadCount(), 1, 4);
  pool->setExpiryTimeout(-1);
  pool->setMaxThreadCount(threads);
  // Each task waits for the others, so that each has a thread of its own.
  const auto allRunning = std::make_shared<std::latch>(threads);
  for (int i = 0; i < threads; ++i) pool->start([allRunning] { allRunning->arrive_and_wait(); });
}

// Says why the program ends before it runs (in plain text), and gives the exit status.
int RefuseToStart(const QString& text) {
  ShowPlainMessage(QMessageBox::Critical, QStringLiteral("Horalog"), text);
  return 1;
}

// Why this start cannot use the data folder: who holds it, as far as its lock file tells.
QString HeldDataText(const QString& folder, const CDataLockHolder& holder) {
  const QString dataFile = QDir::toNativeSeparators(
      QString::fromStdU16String(CXmlTaskStore::DataFileIn(NativePath(folder)).u16string()));
  if (holder.ProcessId == 0)
    return QCoreApplication::translate("Program",
                                       "the data file %1 is used by another copy of Horalog")
        .arg(dataFile);
  return QCoreApplication::translate("Program",
                                     "the data file %1 is used by Horalog, process %2 on host %3")
      .arg(dataFile, QString::number(holder.ProcessId),
           holder.Host.empty() ? QCoreApplication::translate("Program", "(unknown)")
                               : QString::fromStdString(holder.Host));
}

}  // namespace

int main(int argc, char** argv) {
  // The commands for scripts and status bars (start, stop, toggle, status, list) are
  // clients of the running copy: no display, no window, no data file. toggle with no copy
  // on the session bus goes on as --toggle below.
  bool commandToggles = false;
  if (const CCommandLine command =
          ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
      command.Command != ECommand::None) {
    std::optional<int> status;
    {
      int consoleArgc = 1;
      char* consoleArgv[] = {argv[0], nullptr};
      QCoreApplication console(consoleArgc, consoleArgv);
      InstallTranslations(QLocale::system());
      status = RunCommand(command, QCoreApplication::applicationFilePath());
    }
    if (status) return *status;
    commandToggles = true;
  }
  const QByteArray forcedPlatform = qgetenv("HORALOG_QPA");
  const QByteArray qtPlatform = qgetenv("QT_QPA_PLATFORM");
  const QByteArray waylandDisplay = qgetenv("WAYLAND_DISPLAY");
  const QByteArray display = qgetenv("DISPLAY");
  const QByteArray sessionType = qgetenv("XDG_SESSION_TYPE");
  const auto view = [](const QByteArray& value) {
    return std::string_view(value.constData(), static_cast<std::size_t>(value.size()));
  };
  const EWindowSystem windowSystem = ChooseWindowSystem({.ForcedPlatform = view(forcedPlatform),
                                                         .QtPlatform = view(qtPlatform),
                                                         .WaylandDisplay = view(waylandDisplay),
                                                         .Display = view(display),
                                                         .SessionType = view(sessionType)});
#ifndef Q_OS_WIN
  if (windowSystem == EWindowSystem::NoDisplay) return RefuseWithoutWindows(argv[0], NoDisplayText);
  if (windowSystem == EWindowSystem::NoX11) return RefuseWithoutWindows(argv[0], NoX11Text);
#endif
  qunsetenv(UserQtPlatformVariable);  // the user's own, or none: never one inherited
  if (windowSystem == EWindowSystem::X11) UsePlatform("xcb");
  if (windowSystem == EWindowSystem::Forced) UsePlatform(forcedPlatform);
  // Qt's X11 windows draw through shared memory whose segment the X server hands over as a
  // file descriptor; with none left the process cannot take it, and libxcb waits for it
  // for good (the first window shown then hangs the program). Drawn through the socket
  // instead, a window never needs a descriptor; the windows are small.
  if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
  // Qt's own options (-platform, -display, -style, ...) are not the program's: the
  // application object sees the program's name only, and the parser below refuses them like
  // any unknown option. (-platform offscreen would start a copy without a tray icon or a
  // window that holds the data.) HORALOG_QPA and QT_QPA_PLATFORM still choose the platform.
  QStringList arguments;
  for (int i = 0; i < (commandToggles ? 1 : argc); ++i)
    arguments.append(QString::fromLocal8Bit(argv[i]));
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  QApplication app(qtArgc, qtArgv);
  KeepDrawingThreads();
  // The desktop's language, as LANGUAGE, LC_ALL, LC_MESSAGES and LANG set it.
  InstallTranslations(QLocale::system());
  QCommandLineParser options;
  options.setApplicationDescription(
      QCoreApplication::translate("Program", "Horalog, the time tracker in the tray."));
  // "-platform" is the unknown option "platform", not the letters p, l, a, ...
  options.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  // Not addHelpOption(): its --help-all would list Qt's options, which are refused.
  const QCommandLineOption help(
      {QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")},
      QCoreApplication::translate("Program", "Print these options and end."));
  options.addOption(help);
  const QCommandLineOption toggle(
      QStringLiteral("toggle"),
      QCoreApplication::translate("Program",
                                  "Start or stop measuring the active task, as the hot key does."));
  const QCommandLineOption show(QStringLiteral("show"),
                                QCoreApplication::translate("Program", "Show the main window."));
  options.addOption(toggle);
  options.addOption(show);
  options.process(arguments);  // unknown options end here with a word on the console
  if (options.isSet(help)) {
    std::fputs(qPrintable(options.helpText()), stdout);
    std::fputs(qPrintable(QStringLiteral("\n") + CommandsHelpText()), stdout);
    return 0;
  }
  const bool toggling = commandToggles || options.isSet(toggle);
  const CSingleInstance::ERequest request =
      toggling ? CSingleInstance::ERequest::Toggle : CSingleInstance::ERequest::Show;

  // A second start asks the running copy to show its window (or, with --toggle, to start or
  // stop) and ends at once: no window, no autostart entry, no data file. A copy that is
  // still starting is left alone. Without a running copy this one starts and then does it.
  CSingleInstance instance;
  const CInstanceCheck check = instance.TryBecomePrimary(request);
  if (check.Outcome == CInstanceCheck::AnotherRuns) return 0;
  if (check.Outcome == CInstanceCheck::CannotCheck) {
    // Running on could make two copies that write the same data file; ending without a
    // word would look like a program that does not start.
    const QString text =
        QCoreApplication::translate("Program", "Horalog cannot start: %1.").arg(check.Problem);
    std::fprintf(stderr, "%s\n", qPrintable(text));
    return RefuseToStart(text);
  }

  // One copy per data file too, also for copies that the private folder does not bring
  // together (another XDG_RUNTIME_DIR, none, another computer on the same home folder):
  // two copies on one file would each save over what the other measured. The one that holds
  // it is asked for what was asked of this start when it can be reached, as above; else
  // this start says who holds the data and ends. The lock is held until the program's last
  // save is done.
  CDataFolderChoice dataFolder = DataFolder();
  CDataLock dataLock;
  if (!dataFolder.Folder.isEmpty()) {
    const CDataLockAttempt lock =
        dataLock.TryTake(NativePath(dataFolder.Folder), instance.ListeningName().toStdString());
    if (lock.Outcome == CDataLockAttempt::HeldByAnother) {
      if (lock.Holder.Host == ThisHostName() &&
          CSingleInstance::AskRunningCopy(QString::fromStdString(lock.Holder.Contact), request))
        return 0;
      const QString text = QCoreApplication::translate("Program", "Horalog cannot start: %1.")
                               .arg(HeldDataText(dataFolder.Folder, lock.Holder));
      std::fprintf(stderr, "%s\n", qPrintable(text));
      return RefuseToStart(text);
    }
    // A folder that cannot be written cannot be saved over either; a file system without
    // locks leaves the single-instance socket as the only guard.
    if (lock.Outcome == CDataLockAttempt::CannotLock)
      qWarning(
          "Horalog: the data folder %s cannot be locked (%s): another copy of Horalog could use "
          "the same data file",
          qPrintable(dataFolder.Folder), lock.Problem.c_str());
  }

  CTrayProgram program(SystemServices(std::move(dataFolder)));
  return program.Run(instance, {.Toggle = toggling, .Show = options.isSet(show)});
}
