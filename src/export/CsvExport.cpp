#include "export/ExportFormats.h"

#include <string_view>

namespace {

// Whether a spreadsheet would take a cell that begins with this for a formula: after any
// white space, =, +, - or @.
bool StartsFormula(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos &&
         std::string_view("=+-@").find(text[first]) != std::string_view::npos;
}

// A text field as RFC 4180 writes it, kept from being run as a formula. It gets a leading
// apostrophe, which spreadsheets show as text, when it begins with a tab or a carriage return,
// or when the text, or what follows any comma, semicolon (the separator of many locales),
// tab or line break in it, begins with a formula (StartsFormula): a reader that splits
// there would begin a cell with it. It is quoted, with quotes doubled, when it holds a comma,
// a semicolon, a quote or a line break, or begins with a space, so that every reader that
// honours quotes keeps it whole in one cell.
void AppendField(std::string& row, std::string text) {
  const std::string_view splits = ",;\t\r\n";
  bool formula =
      (!text.empty() && (text.front() == '\t' || text.front() == '\r')) || StartsFormula(text);
  for (size_t at = text.find_first_of(splits); !formula && at != std::string::npos;
       at = text.find_first_of(splits, at + 1))
    formula = StartsFormula(std::string_view(text).substr(at + 1));
  const bool quoted =
      text.find_first_of(",;\"\r\n") != std::string::npos || (!text.empty() && text.front() == ' ');
  if (formula) text.insert(text.begin(), '\'');
  if (!quoted) {
    row += text;
    return;
  }
  row += '"';
  for (const char c : text) {
    if (c == '"') row += '"';
    row += c;
  }
  row += '"';
}

}  // namespace

void ExportCsv(COutput& out, const CTaskList& list, const CExportFilter& filter) {
  out.Text("Task,Category,Start,Time,WorkTime\r\n");
  std::string prefix;  // the row's start, the same for all of a task's intervals
  for (const auto& task : list.Tasks) {
    if (!filter.KeepsTask(*task)) continue;
    prefix.clear();
    AppendField(prefix, task->Name);
    prefix += ',';
    AppendField(prefix, task->GetCategoryName());
    prefix += ',';
    for (const CCount& count : task->Counts) {
      if (!filter.KeepsDay(count.Start)) continue;
      out.Text(prefix);
      out.DateTime(count.Start);
      out.Char(',');
      out.Number(static_cast<uint32_t>(count.Time));
      out.Char(',');
      out.Number(static_cast<uint32_t>(count.WorkTime));
      out.Text("\r\n");
    }
  }
}
