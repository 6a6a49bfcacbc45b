#include "StatisticsData.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <exception>
#include <memory>

#include "DataFileError.h"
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

}  // namespace

CStatisticsData ReadStatisticsData(const QString& dataFile) {
  CStatisticsData read;
  CSystemClock source;
  CClock clock(source);
  clock.Refresh();
  CTaskList list(clock);
  CXmlTaskStore store = CXmlTaskStore::ReadOnly(QFile::encodeName(dataFile).toStdString());
  list.SetStore(&store);
  try {
    if (!list.Load()) {
      read.Problem = QString::fromStdString(store.LastLoad().Problem);
      read.Missing = store.LastLoad().Source.empty();
      return read;
    }
  } catch (const CDataFileError& error) {
    read.Problem = QString::fromUtf8(error.what());
    return read;
  } catch (const std::exception& error) {
    read.Problem = QString::fromUtf8(error.what());
    return read;
  }
  read.Json = ExportText(list, store.LastLoad());
  if (read.Json.isEmpty()) read.Problem = QStringLiteral("its figures could not be put together for the page");
  return read;
}

CStatisticsChannel::CStatisticsChannel(const QString& dataFile, const CStatisticsData& read, QObject* parent)
    : QObject(parent),
      Label(QDir::toNativeSeparators(dataFile)),
      Data(QString::fromUtf8(read.Json)),
      Problem(read.Problem),
      Missing(read.Missing) {}
