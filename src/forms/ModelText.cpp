#include "forms/ModelText.h"

#include <QCoreApplication>

#include "model/TaskList.h"

namespace {

// Every kind of line break as a single LF.
QString WithLineFeeds(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  // The paragraph and line separators a rich editor may hand out.
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  text.replace(QChar::LineSeparator, QLatin1Char('\n'));
  return text;
}

}  // namespace

QString FromModelText(const std::string& text) { return QString::fromStdString(text); }

std::string ToModelText(const QString& text) { return text.toStdString(); }

QString FromModelLines(const std::string& text) { return WithLineFeeds(FromModelText(text)); }

std::string ToModelLines(const QString& text) {
  return ToModelText(WithLineFeeds(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
}

QString ShownAsTyped(const QString& text) {
  constexpr QChar ZeroWidthSpace(0x200B);
  QString shown;
  shown.reserve(text.size() + 8);
  for (const QChar c : text) {
    shown += c;
    if (c == QLatin1Char('<') || c == QLatin1Char('&')) shown += ZeroWidthSpace;
  }
  return shown;
}

namespace {

// The model's name for no category is "(unassigned)"; this is its translation.
QString UnassignedShown() { return QCoreApplication::translate("ModelText", "(unassigned)"); }

}  // namespace

QString CategoryShown(const std::string& name) {
  return name == CTaskList::GetUnassignedName() ? UnassignedShown() : FromModelText(name);
}

std::string CategoryFromShown(const QString& shown) {
  if (shown.compare(UnassignedShown(), Qt::CaseInsensitive) == 0)
    return CTaskList::GetUnassignedName();
  return ToModelText(shown);
}
