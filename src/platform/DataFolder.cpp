#include "DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

// Tries to create a file: permission bits do not tell (root, Windows ACLs, read-only mounts).
bool CanWriteIn(const QString& folder) {
  QTemporaryFile probe(folder + QStringLiteral("/.horalog-write-probe-XXXXXX"));
  return probe.open();  // the file is removed again when probe goes
}

}  // namespace

QString ChooseDataFolder(const QString& executableFolder) {
  if (!executableFolder.isEmpty() && CanWriteIn(executableFolder)) return executableFolder;
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (base.isEmpty()) return QString();
  const QString folder = base + QStringLiteral("/Horalog");
  return QDir().mkpath(folder) ? folder : QString();
}

QString DataFolder() { return ChooseDataFolder(QCoreApplication::applicationDirPath()); }
