/*
 * The program's statistics writer runs into a temporary file, and the file's whole content becomes
 * the page's JSON. The channel starts that read as a std::async task when it is constructed.
 * Bytes() and read() both take the result from the future on their first call and keep it in the
 * optional, because a future's get() may be called only once. The scheme handler serves those same
 * bytes at one fixed URL and holds a reference to the channel, so the channel must outlive it.
 * RegisterStatisticsScheme has to run before the application object exists.
 */
#include "viewer/StatisticsData.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QUrl>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <cstdio>
#include <memory>
#include <string>

#include "export/PageData.h"
#include "l10n/StorageText.h"
#include "platform/clock/SystemClock.h"

namespace {

struct CFileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

CStatisticsData ReadStatisticsData(const QString& dataFile) {
  CStatisticsData read;
  CSystemClock source;
  CClock clock(source);
  clock.Refresh();
  // Written to a temporary file (the writer writes to a stream), then taken whole.
  std::unique_ptr<std::FILE, CFileCloser> file(std::tmpfile());
  if (!file) {
    read.Problem = QCoreApplication::translate("Viewer", "no temporary file for its figures");
    return read;
  }
  COutput out(file.get());
  std::string archiveProblem;
  const std::string problem = WriteStatistics(
      out, clock, QFile::encodeName(dataFile).toStdString(), &read.Missing, &archiveProblem,
      [](const CLoadOutcome& damaged) { return DamageText(damaged).toStdString(); });
  // A problem with the archive is only reported on standard error, and the data file's figures are
  // still used.
  if (!archiveProblem.empty())
    std::fprintf(stderr, "horalog-stats: the archive is left out: %s\n", archiveProblem.c_str());
  if (!problem.empty()) {
    read.Problem = QString::fromStdString(problem);
    return read;
  }
  // ftell after Finish gives the written length. A failed Finish gives -1, and the check below
  // reports it just as it reports an empty result.
  const long size = out.Finish() ? std::ftell(file.get()) : -1;
  // Clamped so that a size of -1 is never passed to QByteArray.
  QByteArray text(size > 0 ? size : 0, Qt::Uninitialized);
  std::rewind(file.get());
  if (size <= 0 || std::fread(text.data(), 1, static_cast<size_t>(size), file.get()) !=
                       static_cast<size_t>(size)) {
    read.Problem =
        QCoreApplication::translate("Viewer", "its figures could not be put together for the page");
    return read;
  }
  read.Json = text;
  return read;
}

CStatisticsChannel::CStatisticsChannel(const QString& dataFile, QObject* parent)
    : QObject(parent),
      DataFile(dataFile),
      Reading(std::async(std::launch::async, ReadStatisticsData, dataFile)) {}

CStatisticsChannel::~CStatisticsChannel() {
  // Waits for the background read, so it ends before the object goes.
  if (Reading.valid()) Reading.wait();
}

QByteArray CStatisticsChannel::Bytes() {
  if (!Read) Read = Reading.get();
  return Read->Json;
}

QStringList CStatisticsChannel::Languages() const { return QLocale::system().uiLanguages(); }

QVariantMap CStatisticsChannel::read() {
  if (!Read) Read = Reading.get();
  return {{QStringLiteral("label"), QDir::toNativeSeparators(DataFile)},
          {QStringLiteral("url"), QStringLiteral("horalog-data:statistics")},
          {QStringLiteral("problem"), Read->Problem},
          {QStringLiteral("missing"), Read->Missing}};
}

CStatisticsScheme::CStatisticsScheme(CStatisticsChannel& channel, QObject* parent)
    : QWebEngineUrlSchemeHandler(parent), Channel(channel) {}

void CStatisticsScheme::requestStarted(QWebEngineUrlRequestJob* job) {
  // The whole URL is compared, so any other path, or the same path with a query, gets UrlNotFound.
  if (job->requestUrl() != QUrl(QStringLiteral("horalog-data:statistics"))) {
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    return;
  }
  // The buffer is a child of the job, so it is freed together with the job.
  auto* buffer = new QBuffer(job);
  buffer->setData(Channel.Bytes());
  buffer->open(QIODevice::ReadOnly);
  job->reply(QByteArrayLiteral("application/json"), buffer);
}

void RegisterStatisticsScheme() {
  QWebEngineUrlScheme scheme(QByteArrayLiteral("horalog-data"));
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
  scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed |
                  QWebEngineUrlScheme::CorsEnabled);
  QWebEngineUrlScheme::registerScheme(scheme);
}
