#include "StatisticsData.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <memory>
#include <string>

#include "PageData.h"
#include "SystemClock.h"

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
    read.Problem = QStringLiteral("no temporary file for its figures");
    return read;
  }
  COutput out(file.get());
  std::string archiveProblem;
  const std::string problem =
      WriteStatistics(out, clock, QFile::encodeName(dataFile).toStdString(), &read.Missing, &archiveProblem);
  if (!archiveProblem.empty())
    std::fprintf(stderr, "horalog-stats: the archive is left out: %s\n", archiveProblem.c_str());
  if (!problem.empty()) {
    read.Problem = QString::fromStdString(problem);
    return read;
  }
  const long size = out.Finish() ? std::ftell(file.get()) : -1;
  QByteArray text(size > 0 ? size : 0, Qt::Uninitialized);
  std::rewind(file.get());
  if (size <= 0 || std::fread(text.data(), 1, static_cast<size_t>(size), file.get()) != static_cast<size_t>(size)) {
    read.Problem = QStringLiteral("its figures could not be put together for the page");
    return read;
  }
  read.Json = text;
  return read;
}

CStatisticsChannel::CStatisticsChannel(const QString& dataFile, QObject* parent)
    : QObject(parent), DataFile(dataFile), Reading(std::async(std::launch::async, ReadStatisticsData, dataFile)) {}

CStatisticsChannel::~CStatisticsChannel() {
  if (Reading.valid()) Reading.wait();
}

QVariantMap CStatisticsChannel::read() {
  if (!Read) Read = Reading.get();
  return {{QStringLiteral("label"), QDir::toNativeSeparators(DataFile)},
          {QStringLiteral("data"), QString::fromUtf8(Read->Json)},
          {QStringLiteral("problem"), Read->Problem},
          {QStringLiteral("missing"), Read->Missing}};
}
