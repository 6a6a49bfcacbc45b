#pragma once
// What the statistics page draws, read by the program's own loader (the encodings, the skip
// rules, the Created rule, the backup copy when the file is missing or cut short), read-only:
// the data file and the archive beside it (Archive/HoralogArchive.xml: deleted tasks and old
// daily records), each as horalog-export writes it (JSON). The viewer hands them to the page
// over a web channel, so that no path or name is ever part of a script.
#include <QByteArray>
#include <QObject>
#include <QString>

struct CStatisticsData {
  QByteArray Json;       // empty when the file could not be read
  QByteArray Archive;    // empty when there is no archive or it could not be read
  QString Problem;       // the loader's reason, with the file and line where it has them
  bool Missing = false;  // neither the file nor its backup copy is there
};

// Reads the data file as of now; writes nothing anywhere.
CStatisticsData ReadStatisticsData(const QString& dataFile);

// The object the page finds as `horalog` on the viewer's web channel: the data file's name
// as the page shows it, its data (JSON text) or why there is none.
class CStatisticsChannel final : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString label MEMBER Label CONSTANT)
  Q_PROPERTY(QString data MEMBER Data CONSTANT)
  Q_PROPERTY(QString archive MEMBER Archive CONSTANT)
  Q_PROPERTY(QString problem MEMBER Problem CONSTANT)
  Q_PROPERTY(bool missing MEMBER Missing CONSTANT)

 public:
  CStatisticsChannel(const QString& dataFile, const CStatisticsData& read, QObject* parent = nullptr);

 private:
  QString Label;
  QString Data;
  QString Archive;
  QString Problem;
  bool Missing;
};
