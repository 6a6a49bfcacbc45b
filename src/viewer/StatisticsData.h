#pragma once
// What the statistics page draws, read by the program's own loader (the encodings, the skip
// rules, the Created rule, the backup copy when the file is missing or cut short), read-only:
// the data file and the archive beside it (Archive/HoralogArchive.xml: deleted tasks and old
// daily records), together as the page's compact data (PageData.h). The viewer hands it to
// the page over a web channel, so that no path or name is ever part of a script.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QWebEngineUrlSchemeHandler>
#include <future>
#include <optional>

struct CStatisticsData {
  QByteArray Json;       // the page's data; empty when the file could not be read
  QString Problem;       // the loader's reason, with the file and line where it has them
  bool Missing = false;  // neither the file nor its backup copy is there
};

// Reads the data file as of now; writes nothing anywhere.
CStatisticsData ReadStatisticsData(const QString& dataFile);

// The object the page finds as `horalog` on the viewer's web channel. The data file is read
// on a thread of its own from construction on, while the web engine starts; the page's call
// of read() answers with { label, url, problem, missing }: the data file's name as the page
// shows it, the address of its data (CStatisticsScheme serves it: one parse in the page, no
// second encoding on the channel) or why there is none. A call or request that comes before
// the reading is done waits for it. Its property `languages` is there at once, with the
// channel: the languages the program's windows are shown in, which the page is shown in too.
class CStatisticsChannel final : public QObject {
  Q_OBJECT
  Q_PROPERTY(QStringList languages READ Languages CONSTANT)

 public:
  explicit CStatisticsChannel(const QString& dataFile, QObject* parent = nullptr);
  ~CStatisticsChannel() override;

  // The system locale's languages in order of preference, as Qt looks translations up for
  // them ("de-DE", "de"): those of InstallTranslations(QLocale::system()).
  QStringList Languages() const;

  Q_INVOKABLE QVariantMap read();
  // The data's bytes, waiting for the reading when it is not done yet.
  QByteArray Bytes();

 private:
  QString DataFile;
  std::future<CStatisticsData> Reading;
  std::optional<CStatisticsData> Read;
};

// Serves the channel's data (JSON text) as horalog-data:statistics, and nothing else.
class CStatisticsScheme final : public QWebEngineUrlSchemeHandler {
  Q_OBJECT

 public:
  explicit CStatisticsScheme(CStatisticsChannel& channel, QObject* parent = nullptr);
  void requestStarted(QWebEngineUrlRequestJob* job) override;

 private:
  CStatisticsChannel& Channel;
};

// Makes the scheme known to the web engine: a local scheme, which the page (a local file) may
// read. Call before the application object is made.
void RegisterStatisticsScheme();
