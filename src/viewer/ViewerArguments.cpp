/*
 * The viewer's argument list is built and parsed here as a matching pair. ViewerCommandLine writes
 * the options, then "--", then the six values. ParseViewerCommandLine reads options until "--" and
 * collects every other argument as a positional value, in order. Arguments with non-empty paths
 * and a positive size come back unchanged after building and parsing.
 */
#include "viewer/ViewerArguments.h"

namespace {

const QString ReportStateFlag = QStringLiteral("--report-state");
const QString EndOfOptions = QStringLiteral("--");

// Only base 10 is read, so "0x10" or "1.5" fails, and a number beyond int range also makes ok
// false.
std::optional<int> Whole(const QString& text) {
  bool ok = false;
  const int value = text.toInt(&ok, 10);
  return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

QStringList ViewerCommandLine(const ViewerArguments& arguments) {
  QStringList line;
  if (arguments.ReportState) line << ReportStateFlag;
  // After "--" nothing is read as an option, so a value may start with a dash.
  const QRect& g = arguments.Geometry;
  line << EndOfOptions << arguments.Page << arguments.DataFile << QString::number(g.x())
       << QString::number(g.y()) << QString::number(g.width()) << QString::number(g.height());
  return line;
}

std::optional<ViewerArguments> ParseViewerCommandLine(const QStringList& arguments,
                                                      QString* error) {
  auto fail = [error](const QString& why) {
    if (error) *error = why;
    return std::optional<ViewerArguments>();
  };
  ViewerArguments result;
  QStringList values;
  bool optionsEnded = false;
  for (const QString& argument : arguments) {
    if (!optionsEnded && argument == EndOfOptions)
      optionsEnded = true;
    else if (!optionsEnded && argument == ReportStateFlag)
      result.ReportState = true;
    else if (!optionsEnded && argument.startsWith(QLatin1String("--")))
      return fail(QStringLiteral("Unknown option %1.").arg(argument));
    else
      values << argument;
  }
  if (values.size() != 6)
    return fail(QStringLiteral("Expected the page, the data file and the window's x, y, width and "
                               "height; got %1 values.")
                    .arg(values.size()));
  if (values[0].isEmpty()) return fail(QStringLiteral("The page path is empty."));
  if (values[1].isEmpty()) return fail(QStringLiteral("The data file path is empty."));
  // x and y may be negative, and only the width and height must be positive, so "-- p d -100 0 800
  // 600" passes.
  const auto x = Whole(values[2]), y = Whole(values[3]), w = Whole(values[4]), h = Whole(values[5]);
  if (!x || !y || !w || !h)
    return fail(QStringLiteral("The window's rectangle %1 %2 %3 %4 is not four whole numbers.")
                    .arg(values[2], values[3], values[4], values[5]));
  if (*w <= 0 || *h <= 0)
    return fail(QStringLiteral("The window's size %1 x %2 is empty.").arg(*w).arg(*h));
  result.Page = values[0];
  result.DataFile = values[1];
  result.Geometry = QRect(*x, *y, *w, *h);
  return result;
}
