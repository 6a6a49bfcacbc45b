#include "ExportFormats.h"

#include <string_view>

namespace {

// A text field as RFC 4180 writes it: quoted when it holds a comma, a quote or a line
// break, with quotes doubled. A text that a spreadsheet would take for a formula (it starts
// with =, +, -, @, a tab or a carriage return) gets a leading apostrophe, which spreadsheets
// show as text.
std::string Field(std::string text) {
  if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos)
    text.insert(text.begin(), '\'');
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

}  // namespace

std::string ExportCsv(const CTaskList& list) {
  std::string csv = "Task,Category,Start,Time,WorkTime\r\n";
  for (const auto& task : list.Tasks) {
    const std::string prefix = Field(task->Name) + ',' + Field(task->GetCategoryName()) + ',';
    for (const CCount& count : task->Counts) {
      csv += prefix + count.Start.FormatDateTime() + ',' +
             std::to_string(static_cast<uint32_t>(count.Time)) + ',' +
             std::to_string(static_cast<uint32_t>(count.WorkTime)) + "\r\n";
    }
  }
  return csv;
}
