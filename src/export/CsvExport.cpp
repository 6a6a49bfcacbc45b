#include "ExportFormats.h"

#include <string_view>

namespace {

// A text field as RFC 4180 writes it: quoted when it holds a comma, a quote or a line
// break, with quotes doubled. A text that a spreadsheet would take for a formula (it starts
// with =, +, -, @, a tab or a carriage return) gets a leading apostrophe, which spreadsheets
// show as text.
void AppendField(std::string& row, std::string text) {
  if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos)
    text.insert(text.begin(), '\'');
  if (text.find_first_of(",\"\r\n") == std::string::npos) {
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
