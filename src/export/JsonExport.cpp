/*
 * Writes the whole export as one JSON object through CJsonText into the COutput. The order is
 * settings, tasks, efficiencies, today and archived. Every object and array is opened and closed
 * with Raw, and each object's first member passes first=true to Key so no comma leads it. Array
 * items track a first flag the same way. The filter drops tasks by name and drops intervals and
 * daily records by day, but never a task's own fields.
 */
#include "export/ExportFormats.h"
#include "export/JsonText.h"

namespace {

// Durations are written as the data file writes them: unsigned 32-bit.
uint32_t Seconds(int32_t value) { return static_cast<uint32_t>(value); }

void Record(CJsonText& json, const CEfficiency& record) {
  json.Raw("{").Key("Date", true).Date(record.Date);
  json.Key("Time").Number(Seconds(record.Time));
  json.Key("PauseTime").Number(Seconds(record.PauseTime));
  json.Key("WorkTime").Number(Seconds(record.WorkTime)).Raw("}");
}

void Records(CJsonText& json, const std::vector<CEfficiency>& records,
             const CExportFilter& filter) {
  json.Raw("[");
  bool first = true;
  for (const CEfficiency& record : records) {
    // A skipped record leaves first unchanged, so commas fall only between written items, and an
    // all-filtered list writes [].
    if (!filter.KeepsDay(record.Date)) continue;
    if (!first) json.Raw(", ");
    first = false;
    Record(json, record);
  }
  json.Raw("]");
}

void Task(CJsonText& json, const CTask& task, const CExportFilter& filter) {
  json.Raw("{").Key("Name", true).String(task.Name);
  json.Key("Description").String(task.Description);
  json.Key("Category").String(task.GetCategoryName());
  json.Key("Priority").Number(task.Priority);
  // This is the task's total of all time, not the sum of the filtered intervals below.
  json.Key("WorkTime").Number(task.TotalSeconds());
  json.Key("Created").DateTime(task.Created);
  json.Key("Active").Boolean(task.Active);
  json.Key("Counts").Raw("[");
  bool first = true;
  for (const CCount& count : task.Counts) {
    if (!filter.KeepsDay(count.Start)) continue;
    if (!first) json.Raw(", ");
    first = false;
    json.Raw("{").Key("Start", true).DateTime(count.Start);
    json.Key("Time").Number(Seconds(count.Time));
    json.Key("WorkTime").Number(Seconds(count.WorkTime)).Raw("}");
  }
  json.Raw("]}");
}

}  // namespace

void ExportJson(COutput& out, const CTaskList& list, const CLoadReport& report,
                const CExportFilter& filter) {
  CJsonText json(out);
  json.Raw("{").Key("settings", true).Raw("{");
  json.Key("MaxIdleSeconds", true).Number(list.MaxIdleSeconds);
  json.Key("HotKey").Number(static_cast<int8_t>(list.HotKey));  // as the data file has it
  json.Key("ShowAtStartup").Boolean(list.ShowAtStartup);
  // Every value above 1 is written as 2; for example, 5 writes 2.
  json.Key("SortBy").Number(list.SortBy > 1 ? 2 : list.SortBy);  // 2 and above: by category
  json.Key("ReturnFromIdleMinutes").Number(list.ReturnFromIdleMinutes);
  json.Key("ForgottenTimerReminder").Boolean(list.ForgottenTimerReminder);
  json.Key("ReminderActiveMinutes").Number(list.ReminderActiveMinutes);
  json.Key("LongMeasurementHours").Number(list.LongMeasurementHours);
  // What the root holds that this version does not read (a later version's settings), as
  // the file has it.
  for (const CKeptAttribute& attribute : list.Kept.Root.Attributes)
    json.Raw(", ").String(attribute.Name).Raw(": ").String(attribute.Value);
  // Kept attributes always follow MaxIdleSeconds, so each one gets its own leading comma.
  json.Raw("}");
  json.Key("tasks").Raw("[");
  bool first = true;
  for (const auto& task : list.Tasks) {
    if (!filter.KeepsTask(*task)) continue;
    if (!first) json.Raw(", ");
    first = false;
    Task(json, *task, filter);
  }
  json.Raw("]");
  json.Key("efficiencies");
  Records(json, list.Efficiencies, filter);
  json.Key("today");
  // A today outside the filter's days is written as null, so the key is always present.
  if (report.Today && filter.KeepsDay(report.Today->Date))
    Record(json, *report.Today);
  else
    json.Raw("null");
  json.Key("archived");
  // Archived records pass the same day filter as the efficiencies.
  Records(json, report.Archived, filter);
  json.Raw("}\n");
}
