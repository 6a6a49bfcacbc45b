// The program's entry point: one running copy per user; the program object does the rest.
#include <QApplication>
#include <QCommandLineParser>
#include <QLocale>
#include <QMessageBox>
#include <cstdio>

#include "SessionRules.h"
#include "SingleInstance.h"
#include "Translations.h"
#include "TrayProgram.h"

namespace {

// Says why the program ends before it runs (in plain text), and gives the exit status.
int RefuseToStart(const QString& text) {
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Horalog"), text, QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);
  box.exec();
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const EWindowSystem windowSystem =
      ChooseWindowSystem(qgetenv("QT_QPA_PLATFORM").toStdString(), qgetenv("WAYLAND_DISPLAY").toStdString(),
                         qgetenv("DISPLAY").toStdString(), qgetenv("XDG_SESSION_TYPE").toStdString());
  if (windowSystem == EWindowSystem::X11) qputenv("QT_QPA_PLATFORM", "xcb");
  // Qt's X11 windows draw through shared memory whose segment the X server hands over as a
  // file descriptor; with none left the process cannot take it, and libxcb waits for it
  // for good (the first window shown then hangs the program). Drawn through the socket
  // instead, a window never needs a descriptor; the windows are small.
  if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
  // Said on the console first: without a usable platform the application object ends the
  // process before any window could say it.
  // (no application object yet, so no translation either).
  const char* const noX11 = QT_TRANSLATE_NOOP(
      "Program",
      "Horalog cannot start: its windows need an X server (XWayland), and this Wayland session "
      "has none. Install XWayland (Debian: the xwayland package) or turn it on in the desktop's "
      "settings.");
  if (windowSystem == EWindowSystem::NoX11) std::fprintf(stderr, "%s\n", noX11);
  QApplication app(argc, argv);
  // The desktop's language, as LANGUAGE, LC_ALL, LC_MESSAGES and LANG set it.
  InstallTranslations(QLocale::system());
  if (windowSystem == EWindowSystem::NoX11)
    return RefuseToStart(QCoreApplication::translate("Program", noX11));
  QCommandLineParser options;
  options.setApplicationDescription(
      QCoreApplication::translate("Program", "Horalog, the time tracker in the tray."));
  options.addHelpOption();
  const QCommandLineOption toggle(
      QStringLiteral("toggle"),
      QCoreApplication::translate("Program",
                                  "Start or stop measuring the active task, as the hot key does."));
  const QCommandLineOption show(QStringLiteral("show"),
                                QCoreApplication::translate("Program", "Show the main window."));
  options.addOption(toggle);
  options.addOption(show);
  options.process(app);  // --help, and unknown options, end here with a word on the console
  const bool toggling = options.isSet(toggle);

  // A second start asks the running copy to show its window (or, with --toggle, to start or
  // stop) and ends at once: no window, no autostart entry, no data file. A copy that is
  // still starting is left alone. Without a running copy this one starts and then does it.
  CSingleInstance instance;
  const CInstanceCheck check =
      instance.TryBecomePrimary(toggling ? CSingleInstance::ERequest::Toggle : CSingleInstance::ERequest::Show);
  if (check.Outcome == CInstanceCheck::AnotherRuns) return 0;
  if (check.Outcome == CInstanceCheck::CannotCheck) {
    // Running on could make two copies that write the same data file; ending without a
    // word would look like a program that does not start.
    const QString text =
        QCoreApplication::translate("Program", "Horalog cannot start: %1.").arg(check.Problem);
    std::fprintf(stderr, "%s\n", qPrintable(text));
    return RefuseToStart(text);
  }

  CTrayProgram program(SystemServices());
  program.ToggleAtStart = toggling;
  program.ShowAtStart = options.isSet(show);
  return program.Run(instance);
}
