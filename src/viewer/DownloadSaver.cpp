/*
 * Sends each download the profile requests through a save dialog that starts in the user's
 * download folder, or the home folder when there is none, cancels the download when no name is
 * chosen, and shows a warning if an accepted download is interrupted.
 */
#include "viewer/DownloadSaver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>

#include "forms/PlainMessage.h"

namespace {

void ReportFailure(QWidget* window, QWebEngineDownloadRequest* download) {
  ShowPlainMessage(  // the file's name as it is
      QMessageBox::Warning, QCoreApplication::translate("TfrmCharts", "Statistics"),
      QCoreApplication::translate("TfrmCharts", "%1 could not be saved: %2")
          .arg(QDir::toNativeSeparators(
                   QDir(download->downloadDirectory()).filePath(download->downloadFileName())),
               download->interruptReasonString()),
      window);
}

}  // namespace

void SaveDownloadsOf(QWebEngineProfile* profile, QWidget* window) {
  QPointer<QWidget> owner(window);
  QObject::connect(profile, &QWebEngineProfile::downloadRequested, window,
                   [owner](QWebEngineDownloadRequest* download) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
    const QString path =
        QFileDialog::getSaveFileName(owner, QCoreApplication::translate("TfrmCharts", "Save as"),
                                     QDir(folder).filePath(download->suggestedFileName()));
    // A dialog closed without a name gives an empty path, and the download is then cancelled.
    if (path.isEmpty()) {
      download->cancel();
      return;
    }
    const QFileInfo target(path);
    // The request takes its target as a folder and a file name, so the chosen path is split in
    // two.
    download->setDownloadDirectory(target.absolutePath());
    download->setDownloadFileName(target.fileName());
    // This is connected before accept so that an interruption during the transfer reaches
    // ReportFailure; with the owner as context, the connection ends with the window.
    QObject::connect(download, &QWebEngineDownloadRequest::stateChanged, owner,
                     [owner, download](QWebEngineDownloadRequest::DownloadState state) {
      if (state == QWebEngineDownloadRequest::DownloadInterrupted) ReportFailure(owner, download);
    });
    download->accept();
  });
}
