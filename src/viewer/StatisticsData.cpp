#include "StatisticsData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <exception>
#include <memory>

#include "ExportFormats.h"
#include "SystemClock.h"
#include "TaskList.h"
#include "XmlTaskStore.h"

namespace {

struct CFileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The export's JSON, through a temporary file (the export writes to a stream).
QByteArray ExportText(const CTaskList& list, const CLoadReport& report) {
  std::unique_ptr<std::FILE, CFileCloser> file(std::tmpfile());
  if (!file) return {};
  COutput out(file.get());
  ExportJson(out, list, report);
  if (!out.Finish()) return {};
  const long size = std::ftell(file.get());
  if (size <= 0) return {};
  QByteArray text(size, Qt::Uninitialized);
  std::rewind(file.get());
  if (std::fread(text.data(), 1, static_cast<size_t>(size), file.get()) != static_cast<size_t>(size)) return {};
  return text;
}

// One file read as the program reads its data file: its export, or why there is none.
QByteArray ReadAsExport(const QString& file, QString& problem, bool& missing) {
  CSystemClock source;
  CClock clock(source);
  clock.Refresh();
  CTaskList list(clock);
  CXmlTaskStore store = CXmlTaskStore::ReadOnly(QFile::encodeName(file).toStdString());
  list.SetStore(&store);
  try {
    if (!list.Load()) {
      problem = QString::fromStdString(store.LastLoad().Problem);
      missing = store.LastLoad().Source.empty();
      return {};
    }
  } catch (const std::exception& error) {  // CDataFileError above all
    problem = QString::fromUtf8(error.what());
    return {};
  }
  QByteArray text = ExportText(list, store.LastLoad());
  if (text.isEmpty()) problem = QStringLiteral("its figures could not be put together for the page");
  return text;
}

}  // namespace

CStatisticsData ReadStatisticsData(const QString& dataFile) {
  CStatisticsData read;
  read.Json = ReadAsExport(dataFile, read.Problem, read.Missing);
  if (read.Json.isEmpty()) return read;
  // The archive is the user's time too; one that cannot be read leaves the page with the
  // data file's figures, and says so on the console.
  const QString archive = QFileInfo(dataFile).dir().filePath(QStringLiteral("Archive/HoralogArchive.xml"));
  QString archiveProblem;
  bool noArchive = false;
  read.Archive = ReadAsExport(archive, archiveProblem, noArchive);
  if (read.Archive.isEmpty() && !noArchive)
    std::fprintf(stderr, "horalog-stats: the archive is left out: %s\n", archiveProblem.toUtf8().constData());
  return read;
}

CStatisticsChannel::CStatisticsChannel(const QString& dataFile, const CStatisticsData& read, QObject* parent)
    : QObject(parent),
      Label(QDir::toNativeSeparators(dataFile)),
      Data(QString::fromUtf8(read.Json)),
      Archive(QString::fromUtf8(read.Archive)),
      Problem(read.Problem),
      Missing(read.Missing) {}
