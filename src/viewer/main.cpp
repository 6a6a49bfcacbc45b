// horalog-stats: the statistics window of Horalog as a process of its own. The program
// starts it after saving its data file (see ViewerArguments.h for the command line); the
// window shows the statistics page over the given rectangle until its close button is pressed.
#include <QApplication>
#include <QFileInfo>
#include <QLocale>
#include <QUrl>
#include <QWebEngineProfile>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "SkinArt.h"
#include "app/rules/SessionRules.h"
#include "forms/PlainMessage.h"
#include "l10n/Translations.h"
#include "platform/TaskbarHiding.h"
#include "platform/TerminationSignals.h"
#include "viewer/DownloadSaver.h"
#include "viewer/FormCharts.h"
#include "viewer/PageStateReport.h"
#include "viewer/StatisticsData.h"
#include "viewer/ViewerArguments.h"

namespace {

int ShowError(const QString& text) {
  std::fprintf(stderr, "horalog-stats: %s\n", text.toUtf8().constData());
  ShowPlainMessage(QMessageBox::Critical, QCoreApplication::translate("TfrmCharts", "Statistics"),
                   text);
  return 1;
}

// The web engine's sandbox refuses to run as root, and the engine then ends the process
// without a word when the first view is made. Turning the sandbox off is left to whoever
// runs the viewer (QTWEBENGINE_DISABLE_SANDBOX=1, as the tests do as root).
bool SandboxRefusesThisUser() {
  return ::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX") &&
         !qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS")
              .contains(QLatin1String("--no-sandbox"));
}

}  // namespace

int main(int argc, char** argv) {
  // Started on the user's own Wayland platform, the viewer still shows on the X server
  // (XWayland) where Qt's Wayland plugin is missing or the compositor cannot be reached.
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  const std::string withFallback =
      WithX11Fallback(platform.toStdString(), qgetenv("DISPLAY").toStdString());
  if (withFallback != platform.toStdString()) qputenv("QT_QPA_PLATFORM", withFallback.c_str());
  // The web engine shares its OpenGL context with the widgets; it must be asked for first.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  RegisterStatisticsScheme();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("horalog-stats"));
  // The program's icon, where the desktop shows one for the window (a window switcher).
  QApplication::setWindowIcon(SkinArt::ProgramIcon());
  // The window's own texts in the desktop's language, and the page's (from the same
  // translations).
  InstallTranslations(QLocale::system());
  // SIGTERM, SIGINT and SIGHUP end the viewer through its event loop, so that the web engine
  // shuts its helper processes down instead of being cut off.
  const auto termination = CatchTerminationSignals();
  termination->Received = [] { QCoreApplication::quit(); };

  QString error;
  const auto arguments = ParseViewerCommandLine(app.arguments().mid(1), &error);
  if (!arguments)
    return ShowError(
        QCoreApplication::translate("Viewer", "The statistics window cannot open. %1").arg(error));
  if (!QFileInfo(arguments->Page).isFile())
    return ShowError(QCoreApplication::translate("Viewer", "The statistics page %1 is missing.")
                         .arg(arguments->Page));

  if (SandboxRefusesThisUser())
    return ShowError(
        QCoreApplication::translate("Viewer",
                                    "The statistics window cannot run as the user root: "
                                    "the web engine's sandbox does not allow it."));

  // The program's own loader reads the data file while the web engine starts; the page gets
  // what it read over the web channel. Made before the window, so that it outlives the view.
  CStatisticsChannel statistics(arguments->DataFile);
  CStatisticsScheme scheme(statistics);
  QWebEngineProfile::defaultProfile()->installUrlSchemeHandler(QByteArrayLiteral("horalog-data"),
                                                               &scheme);
  TfrmCharts frmCharts;
  // A window closed by the window system ends the viewer as the close button does.
  frmCharts.setAttribute(Qt::WA_QuitOnClose, true);
  QObject::connect(&frmCharts, &TfrmCharts::Closed, &app, &QCoreApplication::quit);
  // A window of the program, which has no taskbar button: the window manager reads the state
  // when the window is mapped.
  QObject::connect(&frmCharts, &SkinnedFrame::Showing, &frmCharts,
                   [&frmCharts] { KeepOffTaskbar(static_cast<uintptr_t>(frmCharts.winId())); });
  SaveDownloadsOf(QWebEngineProfile::defaultProfile(), &frmCharts);

  frmCharts.RecreateBrowser();
  frmCharts.OfferToPage(&statistics);
  if (arguments->ReportState) ReportPageState(frmCharts.Browser);
  frmCharts.Navigate(QUrl::fromLocalFile(QFileInfo(arguments->Page).absoluteFilePath()));
  frmCharts.PlaceWindow(arguments->Geometry);
  frmCharts.ShowWindow();
  return app.exec();
}
