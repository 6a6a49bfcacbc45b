/*
 * Finds the program's viewer, statistics page and manual, first beside the executable and then in
 * the install folders that the build's macros give relative to it. It also tells an installed copy
 * from one run in place by where the page lies. PlaceOf gives each part's file name and installed
 * folder, Holds tests one candidate path, and FindProgramPart tries the two places in order.
 */
#include "platform/ProgramParts.h"

#include <QDir>
#include <QFileInfo>

// The installed folders relative to the installed executable's folder, from the build's
// install layout (HORALOG_INSTALL_FROM_BIN in the top CMakeLists.txt); the defaults are the
// GNU layout's.
#ifndef HORALOG_LIBEXEC_FROM_BIN
#define HORALOG_LIBEXEC_FROM_BIN "../libexec/horalog"
#endif
#ifndef HORALOG_DATA_FROM_BIN
#define HORALOG_DATA_FROM_BIN "../share/horalog"
#endif
#ifndef HORALOG_DOC_FROM_BIN
#define HORALOG_DOC_FROM_BIN "../share/doc/horalog"
#endif

namespace {

struct CPartPlace {
  QString Name;
  QString InstalledFolder;
};

CPartPlace PlaceOf(EProgramPart part) {
  switch (part) {
    case EProgramPart::Viewer:
#ifdef Q_OS_WIN
      return {QStringLiteral("horalog-stats.exe"), QStringLiteral(HORALOG_LIBEXEC_FROM_BIN)};
#else
      return {QStringLiteral("horalog-stats"), QStringLiteral(HORALOG_LIBEXEC_FROM_BIN)};
#endif
    case EProgramPart::Page:
      return {QStringLiteral("stats.html"), QStringLiteral(HORALOG_DATA_FROM_BIN)};
    case EProgramPart::Manual:
      break;
  }
  return {QStringLiteral("manual.html"), QStringLiteral(HORALOG_DOC_FROM_BIN)};
}

bool Holds(const QString& path, EProgramPart part) {
  const QFileInfo file(path);
  // Only the viewer must also be executable; the page and the manual only need to be regular
  // files.
  return file.isFile() && (part != EProgramPart::Viewer || file.isExecutable());
}

}  // namespace

QString FindProgramPart(const QString& executableFolder, EProgramPart part) {
  if (executableFolder.isEmpty()) return QString();
  const CPartPlace place = PlaceOf(part);
  const QDir folder(executableFolder);
  for (const QString& path :
       {folder.filePath(place.Name), folder.filePath(place.InstalledFolder + u'/' + place.Name)}) {
    // Cleaning folds the "..": "/usr/bin/../share/horalog/stats.html" becomes
    // "/usr/share/horalog/stats.html".
    if (Holds(path, part)) return QDir::cleanPath(path);
  }
  return QString();
}

bool IsInstalledProgram(const QString& executableFolder) {
  if (executableFolder.isEmpty()) return false;
  const QString beside = QDir(executableFolder).filePath(PlaceOf(EProgramPart::Page).Name);
  // Any entry named stats.html beside the executable, even one that Holds would reject, marks the
  // copy as not installed.
  return !QFileInfo::exists(beside) &&
         !FindProgramPart(executableFolder, EProgramPart::Page).isEmpty();
}
