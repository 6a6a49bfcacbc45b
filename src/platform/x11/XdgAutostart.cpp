/*
 * Writes the XDG autostart desktop entry that starts the program at log-on. Exec escapes the
 * executable's path twice, first as a command-line argument and then as a desktop string value,
 * while TryExec gets only the string escaping. The file goes through QSaveFile, so an existing
 * entry is replaced only when the whole text commits.
 */
#include "platform/x11/XdgAutostart.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

#include "platform/Autostart.h"

QString DesktopExecValue(const QString& executable) {
  // Characters that make a desktop entry's command line split or expand the path.
  static const QString Reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
  // Quoting happens only when a reserved character appears: /opt/my app/run becomes "/opt/my
  // app/run", while /usr/bin/run stays as it is.
  const bool quote = std::any_of(executable.begin(), executable.end(),
                                 [](QChar c) { return Reserved.contains(c); });
  QString argument;
  if (quote) {
    argument += u'"';
    for (QChar c : executable) {
      // Inside double quotes these four characters keep a special meaning, so each takes a
      // backslash.
      if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') argument += u'\\';
      argument += c;
    }
    argument += u'"';
  } else {
    argument = executable;
  }
  argument.replace(u'%', QStringLiteral("%%"));  // a single % would start a field code

  // The value is read as an escaped string before the command line is split.
  return DesktopStringValue(argument);
}

QString DesktopStringValue(const QString& text) {
  QString value;
  for (QChar c : text) {
    // The value is empty only before the first character, since every branch appends, so only a
    // leading blank becomes \s.
    if (c == u' ' && value.isEmpty())
      value += QStringLiteral("\\s");  // a leading blank would be dropped
    else if (c == u'\\')
      value += QStringLiteral("\\\\");
    else if (c == u'\n')
      value += QStringLiteral("\\n");
    else if (c == u'\t')
      value += QStringLiteral("\\t");
    else if (c == u'\r')
      value += QStringLiteral("\\r");
    else
      value += c;
  }
  return value;
}

bool WriteAutostartEntry(const QString& autostartFolder, const QString& executable) {
  if (executable.isEmpty() || !QDir().mkpath(autostartFolder)) return false;
  QSaveFile file(autostartFolder + QStringLiteral("/horalog.desktop"));
  if (!file.open(QIODevice::WriteOnly)) return false;
  const QString entry = QStringLiteral(
                            "[Desktop Entry]\n"
                            "Type=Application\n"
                            "Name=Horalog\n"
                            "Comment=Personal time tracker\n"
                            "Exec=%1\n"
                            "TryExec=%2\n"
                            "Terminal=false\n")
                            .arg(DesktopExecValue(executable), DesktopStringValue(executable));
  file.write(entry.toUtf8());
  return file.commit();
}

bool RegisterAutostart() {
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (config.isEmpty()) return false;
  return WriteAutostartEntry(config + QStringLiteral("/autostart"),
                             QCoreApplication::applicationFilePath());
}
