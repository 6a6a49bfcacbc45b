#include "platform/DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryFile>

#include "platform/DataLock.h"
#include "platform/ProgramParts.h"
#include "storage/DataFileNames.h"

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

const QString DataName = QString::fromUtf8(DataFileName);
const QString BackupName = DataName + QString::fromUtf8(BackupSuffix);
const QString JournalName = DataName + QString::fromUtf8(JournalSuffix);
const QString ArchiveName = QStringLiteral("Archive");
// In the user's folder: the program folders whose data file it has dealt with, a line each,
// "copied<TAB>folder" or "kept<TAB>folder" (a data file of its own was there already).
const QString RecordName = QStringLiteral("ProgramFolders.txt");
const QString CopiedMark = QStringLiteral("copied");
const QString KeptMark = QStringLiteral("kept");

QString Shown(const QString& path) { return QDir::toNativeSeparators(path); }

// Tries to create a file: permission bits do not tell (root, Windows ACLs, read-only mounts).
// `why` gets the system's reason when it cannot.
bool CanWriteIn(const QString& folder, QString& why) {
  QTemporaryFile probe(folder + QStringLiteral("/.horalog-write-probe-XXXXXX"));
  if (probe.open()) return true;  // the file is removed again when probe goes
  why = probe.errorString();
  return false;
}

// The file that holds the data in a folder, as the loader chooses it: the data file, else
// its backup; empty when there is neither.
QString DataFileIn(const QString& folder) {
  for (const QString& name : {DataName, BackupName})
    if (QFileInfo::exists(folder + QLatin1Char('/') + name)) return name;
  return QString();
}

struct CRecord {
  QStringList Copied;
  QStringList Kept;
};

CRecord ReadRecord(const QString& userFolder) {
  CRecord record;
  QFile file(userFolder + QLatin1Char('/') + RecordName);
  if (!file.open(QIODevice::ReadOnly)) return record;
  for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
    const qsizetype tab = line.indexOf(QLatin1Char('\t'));
    if (tab < 0) continue;
    const QString mark = line.left(tab);
    const QString folder = line.mid(tab + 1);
    if (mark == CopiedMark) record.Copied.append(folder);
    if (mark == KeptMark) record.Kept.append(folder);
  }
  return record;
}

// Replaces the record; false, with the file and the reason in `problem`, when it could not
// be written.
bool WriteRecord(const QString& userFolder, const CRecord& record, QString& problem) {
  QString text;
  for (const QString& folder : record.Copied)
    text += CopiedMark + QLatin1Char('\t') + folder + QLatin1Char('\n');
  for (const QString& folder : record.Kept)
    text += KeptMark + QLatin1Char('\t') + folder + QLatin1Char('\n');
  QSaveFile file(userFolder + QLatin1Char('/') + RecordName);
  if (file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0 && file.commit())
    return true;
  problem = QStringLiteral("%1: %2").arg(Shown(file.fileName()), file.errorString());
  return false;
}

bool FlushToDisk(QFile& file) {
  if (!file.flush()) return false;
#ifdef Q_OS_WIN
  return _commit(file.handle()) == 0;
#else
  return ::fsync(file.handle()) == 0;
#endif
}

// Makes the renames in a folder last (POSIX; Windows needs nothing of the kind).
void FlushFolder(const QString& folder) {
#ifndef Q_OS_WIN
  const int handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
  if (handle < 0) return;
  ::fsync(handle);
  ::close(handle);
#else
  Q_UNUSED(folder);
#endif
}

// Copies a file to a name that holds no file: into "<target>.copying", flushed to disk, then
// renamed, which fails rather than replace a file. On failure nothing is left behind and
// `problem` names the file and the system's reason.
bool CopyFlushed(const QString& source, const QString& target, QString& problem) {
  if (!QFileInfo(source).isFile()) {  // a FIFO or a device is never waited for
    problem =
        QCoreApplication::translate("DataFolder", "%1: not a regular file").arg(Shown(source));
    return false;
  }
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) {
    problem = QStringLiteral("%1: %2").arg(Shown(source), in.errorString());
    return false;
  }
  const QString temporary = target + QStringLiteral(".copying");
  QFile::remove(temporary);  // left by a copy that was cut short
  QFile out(temporary);
  const auto fail = [&](const QFile& failed, const QString& name) {
    problem = QStringLiteral("%1: %2").arg(Shown(name), failed.errorString());
    out.close();
    QFile::remove(temporary);
    return false;
  };
  // The user's own, as a new data file is: readable by no one else from the start.
  if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                QFileDevice::ReadOwner | QFileDevice::WriteOwner))
    return fail(out, target);
  while (!in.atEnd()) {
    const QByteArray piece = in.read(1 << 16);
    if (piece.isEmpty() && in.error() != QFileDevice::NoError) return fail(in, source);
    if (out.write(piece) != piece.size()) return fail(out, target);
  }
  if (in.error() != QFileDevice::NoError) return fail(in, source);
  if (!FlushToDisk(out)) return fail(out, target);
  out.close();
  if (!out.rename(target)) return fail(out, target);
  return true;
}

// Copies the data from the program folder to the user's folder, which holds no data file:
// the archive files that are not there yet, the journal and the data file, in that order,
// so that a start which finds the data file finds the rest; then notes the copy in the
// record. `copiedArchive` and `keptArchive` get the archive files copied and those that
// were there already. On failure the files copied so far are removed again.
bool CopyData(const QString& from, const QString& to, const QString& dataFile, CRecord& record,
              QStringList& copiedArchive, QStringList& keptArchive, QString& problem) {
  QStringList made;
  const auto undo = [&made] {
    for (const QString& file : made) QFile::remove(file);
    return false;
  };
  const auto copy = [&](const QString& source, const QString& target) {
    if (!CopyFlushed(source, target, problem)) return false;
    made.append(target);
    return true;
  };
  const QDir archive(from + QLatin1Char('/') + ArchiveName);
  const QStringList archived = archive.entryList(QDir::Files | QDir::Hidden, QDir::Name);
  const QString archiveCopy = to + QLatin1Char('/') + ArchiveName;
  if (!archived.isEmpty() && !QDir().mkpath(archiveCopy)) {
    problem = QCoreApplication::translate("DataFolder", "%1: the folder cannot be made")
                  .arg(Shown(archiveCopy));
    return false;
  }
  for (const QString& name : archived) {
    const QString target = archiveCopy + QLatin1Char('/') + name;
    if (QFileInfo::exists(target)) {
      keptArchive.append(name);
      continue;
    }
    if (!copy(archive.filePath(name), target)) return undo();
    copiedArchive.append(name);
  }
  const QString journal = to + QLatin1Char('/') + JournalName;
  if (QFileInfo::exists(from + QLatin1Char('/') + JournalName) && !QFileInfo::exists(journal) &&
      !copy(from + QLatin1Char('/') + JournalName, journal))
    return undo();
  if (!copy(from + QLatin1Char('/') + dataFile, to + QLatin1Char('/') + dataFile)) return undo();
  if (!archived.isEmpty()) FlushFolder(archiveCopy);
  FlushFolder(to);
  // Without the note a later start would take the copy for a data file of the user's own.
  if (!record.Copied.contains(from)) record.Copied.append(from);
  if (!WriteRecord(to, record, problem)) return undo();
  return true;
}

}  // namespace

CDataFolderChoice ChooseDataFolder(const QString& executableFolder) {
  CDataFolderChoice choice;
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  const QString user = base.isEmpty() ? QString() : base + QStringLiteral("/Horalog");
  const bool userHasData = !user.isEmpty() && !DataFileIn(user).isEmpty();
  CRecord record = user.isEmpty() ? CRecord{} : ReadRecord(user);

  // Data moved away once stays where it went: the file beside the program is the older one.
  if (userHasData && !executableFolder.isEmpty() && record.Copied.contains(executableFolder)) {
    choice.Folder = user;
    choice.MovedFrom = executableFolder;
    return choice;
  }
  QString why;
  if (!executableFolder.isEmpty() && CanWriteIn(executableFolder, why)) {
    choice.Folder = executableFolder;
    return choice;
  }
  const QString dataFile = executableFolder.isEmpty() ? QString() : DataFileIn(executableFolder);
  if (dataFile.isEmpty()) {
    if (!user.isEmpty() && QDir().mkpath(user)) choice.Folder = user;
    return choice;
  }

  // The message: why, then the folders each on a line of its own, then what was done.
  const QString cannotWrite =
      QCoreApplication::translate("DataFolder",
                                  "Horalog cannot write in its program folder (%1):\n%2\n\n")
          .arg(why, Shown(executableFolder));
  if (userHasData) {
    choice.Folder = user;
    if (!record.Kept.contains(executableFolder)) {
      choice.Notice = cannotWrite +
                      QCoreApplication::translate(
                          "DataFolder",
                          "It keeps its data in your data folder:\n%1\n\nThe data file %2 in the "
                          "program folder was not copied there, because that folder already holds "
                          "a data file of its own: Horalog uses that one and has not changed it. "
                          "To use the file from the program folder instead, end Horalog and copy "
                          "it over.")
                          .arg(Shown(user), dataFile);
      record.Kept.append(executableFolder);
      QString ignored;
      WriteRecord(user, record, ignored);  // when it fails, the next start tells again
    }
    return choice;
  }

  QString problem;
  QStringList copiedArchive, keptArchive;
  // The copy is made under the user's folder's data lock, so that two starts at once (from
  // sessions that do not meet through the single-instance socket) never copy over each
  // other, and never under a copy that runs there without a data file yet. A start that
  // finds the lock held copies nothing and takes the folder as it is: the start-up then
  // meets the folder's holder through the lock. A lock that cannot be had leaves the copy
  // unguarded.
  CDataLock copying;
  if (user.isEmpty()) {
    problem = QCoreApplication::translate("DataFolder", "there is no home folder");
  } else if (!QDir().mkpath(user)) {
    problem =
        QCoreApplication::translate("DataFolder", "%1: the folder cannot be made").arg(Shown(user));
  } else if (copying.TryTake(NativePath(user), {}).Outcome == CDataLockAttempt::HeldByAnother ||
             !DataFileIn(user).isEmpty()) {
    // Held, or copied by a start that was a moment quicker: the folder as it is now.
    choice.Folder = user;
    if (ReadRecord(user).Copied.contains(executableFolder)) choice.MovedFrom = executableFolder;
    return choice;
  } else if (CopyData(executableFolder, user, dataFile, record, copiedArchive, keptArchive,
                      problem)) {
    choice.Folder = user;
    choice.MovedFrom = executableFolder;
    choice.Notice =
        cannotWrite +
        QCoreApplication::translate(
            "DataFolder",
            "From now on it keeps its data in your data folder:\n%1\n\nIt copied its "
            "data file %2 there%3. The file in the program folder stays as it was and is "
            "no longer used.")
            .arg(Shown(user), dataFile,
                 copiedArchive.isEmpty()
                     ? QString()
                     : QCoreApplication::translate("DataFolder", ", with the archive"));
    if (!keptArchive.isEmpty())
      choice.Notice +=
          QCoreApplication::translate(
              "DataFolder",
              " The archive files already in your data folder were kept, not replaced: %1.")
              .arg(keptArchive.join(QStringLiteral(", ")));
    return choice;
  }
  choice.Folder = executableFolder;
  choice.CannotSave = true;
  choice.Notice =
      cannotWrite +
      QCoreApplication::translate(
          "DataFolder",
          "It could not copy its data file %1 to your data folder:\n%2\n(%3)\n\nHoralog "
          "shows the data from the program folder but cannot save it there: what is "
          "measured or changed from now on is lost when Horalog ends. Start Horalog again "
          "once your data folder has room and may be written, or Horalog may write in its "
          "program folder.")
          .arg(dataFile, user.isEmpty() ? QStringLiteral("(none)") : Shown(user), problem);
  return choice;
}

CDataFolderChoice DataFolder() {
  const QString folder = QCoreApplication::applicationDirPath();
  // An installed copy has no program folder of its own to keep data in (/usr/bin for root).
  return ChooseDataFolder(IsInstalledProgram(folder) ? QString() : folder);
}

std::filesystem::path NativePath(const QString& folder) {
#ifdef Q_OS_WIN
  return std::filesystem::path(folder.toStdWString());
#else
  return std::filesystem::path(QFile::encodeName(folder).toStdString());
#endif
}
