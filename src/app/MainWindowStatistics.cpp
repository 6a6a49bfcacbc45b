// The statistics window: the data file is saved, the program's windows are hidden, and the
// viewer process horalog-stats (beside the executable) shows the statistics page over the
// free area of the screen. The web engine lives only in that process, so the tray program
// stays small.
#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>

#include "MainWindow.h"
#include "ViewerProcess.h"

namespace {

void ShowStatisticsError(const QString& text) {
  QMessageBox::warning(nullptr, QStringLiteral("Statistics"), text);
}

}  // namespace

void TfrmMain::OpenStatistics() {
  const QDir programFolder(QCoreApplication::applicationDirPath());
  ViewerArguments arguments;
  arguments.Page = programFolder.filePath(QStringLiteral("stats.html"));
  // The file the storage layer writes in the data folder; the page reads it as saved now.
  const QDir dataFolder(DataFolderPath.isEmpty() ? programFolder.path() : DataFolderPath);
  arguments.DataFile = dataFolder.filePath(QStringLiteral("Horalog.xml"));
  arguments.Geometry = PlaceChartsWindow();

  SaveData();  // a failed save does not stop the opening
  hide();
  HideSecondaryWindows();

  if (!StatisticsViewer) {
    // A child of this window: the viewer ends when the program does.
    StatisticsViewer = new ViewerProcess(this);
    connect(StatisticsViewer, &ViewerProcess::Crashed, this, &ShowStatisticsError);
  }
  // Opening again replaces the running viewer, which reloads the page.
  const QString error =
      StatisticsViewer->Open(programFolder.filePath(QStringLiteral("horalog-stats")), arguments);
  if (!error.isEmpty()) ShowStatisticsError(error);
}
