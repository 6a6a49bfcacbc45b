#include <cstdio>

#include "ExportFormats.h"

namespace {

class CJsonText {
 public:
  CJsonText& Raw(const char* text) {
    Out += text;
    return *this;
  }
  CJsonText& Number(int64_t value) {
    Out += std::to_string(value);
    return *this;
  }
  CJsonText& Boolean(bool value) { return Raw(value ? "true" : "false"); }
  CJsonText& String(const std::string& text) {
    Out += '"';
    for (const char c : text) {
      switch (c) {
        case '"':
          Out += "\\\"";
          break;
        case '\\':
          Out += "\\\\";
          break;
        case '\n':
          Out += "\\n";
          break;
        case '\r':
          Out += "\\r";
          break;
        case '\t':
          Out += "\\t";
          break;
        default:
          if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            Out += escaped;
          } else {
            Out += c;
          }
      }
    }
    Out += '"';
    return *this;
  }
  // "key": as the start of a member; the first member of an object has no comma before it.
  CJsonText& Key(const char* name, bool first = false) {
    if (!first) Out += ", ";
    Out += '"';
    Out += name;
    Out += "\": ";
    return *this;
  }
  std::string Out;
};

// Durations are written as the data file writes them: unsigned 32-bit.
int64_t Seconds(int32_t value) { return static_cast<uint32_t>(value); }

void Record(CJsonText& json, const CEfficiency& record) {
  json.Raw("{").Key("Date", true).String(record.Date.FormatDate());
  json.Key("Time").Number(Seconds(record.Time));
  json.Key("PauseTime").Number(Seconds(record.PauseTime));
  json.Key("WorkTime").Number(Seconds(record.WorkTime)).Raw("}");
}

void Records(CJsonText& json, const std::vector<CEfficiency>& records) {
  json.Raw("[");
  for (size_t i = 0; i < records.size(); ++i) {
    if (i > 0) json.Raw(", ");
    Record(json, records[i]);
  }
  json.Raw("]");
}

void Task(CJsonText& json, const CTask& task) {
  json.Raw("{").Key("Name", true).String(task.Name);
  json.Key("Description").String(task.Description);
  json.Key("Category").String(task.GetCategoryName());
  json.Key("Priority").Number(task.Priority);
  json.Key("WorkTime").Number(task.TotalSeconds());
  json.Key("Created").String(task.Created.FormatDateTime());
  json.Key("Active").Boolean(task.Active);
  json.Key("Counts").Raw("[");
  for (size_t i = 0; i < task.Counts.size(); ++i) {
    const CCount& count = task.Counts[i];
    if (i > 0) json.Raw(", ");
    json.Raw("{").Key("Start", true).String(count.Start.FormatDateTime());
    json.Key("Time").Number(Seconds(count.Time));
    json.Key("WorkTime").Number(Seconds(count.WorkTime)).Raw("}");
  }
  json.Raw("]}");
}

}  // namespace

std::string ExportJson(const CTaskList& list, const CLoadReport& report) {
  CJsonText json;
  json.Raw("{").Key("settings", true).Raw("{");
  json.Key("MaxIdleSeconds", true).Number(list.MaxIdleSeconds);
  json.Key("HotKey").Number(static_cast<int8_t>(list.HotKey));  // as the data file has it
  json.Key("ShowAtStartup").Boolean(list.ShowAtStartup);
  json.Key("SortBy").Number(list.SortBy > 1 ? 2 : list.SortBy).Raw("}");  // 2 and above: by category
  json.Key("tasks").Raw("[");
  for (size_t i = 0; i < list.Tasks.size(); ++i) {
    if (i > 0) json.Raw(", ");
    Task(json, *list.Tasks[i]);
  }
  json.Raw("]");
  json.Key("efficiencies");
  Records(json, list.Efficiencies);
  json.Key("today");
  if (report.Today)
    Record(json, *report.Today);
  else
    json.Raw("null");
  json.Key("archived");
  Records(json, report.Archived);
  json.Raw("}\n");
  return std::move(json.Out);
}
