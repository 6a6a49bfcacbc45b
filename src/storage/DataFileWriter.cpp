/*
 * Builds the XML document of the data file from a task list, as the mirror of the loader.
 * BuildDataDocument writes the Horalog root with its settings, then a TaskList of Task elements,
 * each with its Count intervals, and an EfficiencyList of Efficiency records. Every element gets
 * its known attributes first, in the order in which the reader asks for them, and then what the
 * model kept from the last load (CKept), so that data the program does not read passes through a
 * save unchanged. The nodes kept around the root and after the lists are placed where the reader
 * found them.
 */
#include "storage/DataFileWriter.h"

#include "storage/DataValues.h"
#include "storage/DocumentFile.h"
#include "storage/TextEncoding.h"

// Text the model holds may carry characters XML cannot; only then is a copy made and cleaned, so
// the common case writes the string as it is.
void SetText(pugi::xml_node element, const char* name, const std::string& value) {
  if (IsCleanText(value)) {
    element.append_attribute(name).set_value(value.c_str());
    return;
  }
  std::string clean = value;
  CleanText(clean);
  element.append_attribute(name).set_value(clean.c_str());
}

void SetDate(pugi::xml_node element, const char* name, const CDateText& date) {
  element.append_attribute(name).set_value(date.Text);
}

void SetNumber(pugi::xml_node element, const char* name, uint32_t value) {
  element.append_attribute(name).set_value(value);
}

// Kept attributes come before kept child nodes, since pugixml attributes and children are separate
// lists; the children are the XML text the reader stored, parsed back in place.
void AppendKept(pugi::xml_node element, const CKept& kept) {
  for (const CKeptAttribute& attribute : kept.Attributes)
    element.append_attribute(attribute.Name.c_str()).set_value(attribute.Value.c_str());
  for (const std::string& child : kept.Children) AppendNodeText(element, child);
}

namespace {

// A null reference is what the reader stores for an element that kept nothing, so it writes
// nothing here.
void AppendKept(pugi::xml_node element, const CKeptRef& kept) {
  if (kept) AppendKept(element, *kept);
}

// The reader turns every LF of a description into CR LF, so each CR LF is written as a
// lone LF (which the writer escapes as &#10;): a description then reads back unchanged,
// however often it is saved and loaded.
std::string StoredDescription(const std::string& description) {
  // Only a CR directly followed by LF is dropped: "a\r\nb" is stored as "a\nb" and reads back as
  // "a\r\nb", while a lone CR is written as it is.
  std::string stored;
  stored.reserve(description.size());
  for (size_t i = 0; i < description.size(); ++i)
    if (!(description[i] == '\r' && i + 1 < description.size() && description[i + 1] == '\n'))
      stored += description[i];
  return stored;
}

// No offset is parsed here: StartOffset is the offset the start already carries, written as text.
void AppendCount(pugi::xml_node task, const CDateTime& start, uint32_t time, uint32_t workTime,
                 const CKeptRef& kept = nullptr) {
  pugi::xml_node count = task.append_child("Count");
  SetDate(count, "Start", DateTimeText(start));
  SetNumber(count, "Time", time);
  SetNumber(count, "WorkTime", workTime);
  // After the known ones, where a reader that does not know it passes over it: the Start's offset,
  // which tells the two passes of the hour the clocks repeat when they go back.
  SetDate(count, "StartOffset", UtcOffsetText(start.UtcOffset));
  AppendKept(count, kept);
}

void AppendDay(pugi::xml_node parent, const CDateTime& date, uint32_t time, uint32_t pauseTime,
               uint32_t workTime, const CKeptRef& kept) {
  pugi::xml_node day = parent.append_child("Efficiency");
  SetDate(day, "Date", DateText(date));
  SetNumber(day, "Time", time);
  SetNumber(day, "PauseTime", pauseTime);
  SetNumber(day, "WorkTime", workTime);
  AppendKept(day, kept);
}

}  // namespace

// The attributes follow TaskAttributes' order, so the reader compares each one with a single name;
// workTime is passed in rather than read from the task.
pugi::xml_node AppendTaskElement(pugi::xml_node parent, const CTask& task, uint32_t workTime,
                                 bool markActive, const CMeasurement* running) {
  pugi::xml_node element = parent.append_child("Task");
  SetText(element, "Name", task.Name);
  SetText(element, "Description", StoredDescription(task.Description));
  SetText(element, "Category", task.GetCategoryName());
  SetNumber(element, "Priority", task.Priority);
  SetNumber(element, "WorkTime", workTime);
  SetDate(element, "Created", DateTimeText(task.Created));
  // The reader's SaysActive takes any value that does not read as false, so "True" marks the task.
  if (markActive) element.append_attribute("Active").set_value("True");
  for (const CKeptAttribute& attribute : task.Kept.Attributes)
    element.append_attribute(attribute.Name.c_str()).set_value(attribute.Value.c_str());
  for (const CCount& count : task.Counts)
    AppendCount(element, count.Start, static_cast<uint32_t>(count.Time),
                static_cast<uint32_t>(count.WorkTime), count.Kept);
  // The running measurement is saved as one more interval after the stored ones; it has no kept
  // nodes of its own.
  if (running)
    AppendCount(element, running->StartTime, running->ElapsedSeconds, running->WorkSeconds());
  // Kept child nodes follow all intervals, wherever they stood among the Count elements in the
  // file.
  for (const std::string& child : task.Kept.Children) AppendNodeText(element, child);
  return element;
}

void AppendEfficiencyElement(pugi::xml_node parent, const CEfficiency& record) {
  AppendDay(parent, record.Date, static_cast<uint32_t>(record.Time),
            static_cast<uint32_t>(record.PauseTime), static_cast<uint32_t>(record.WorkTime),
            record.Kept);
}

void BuildDataDocument(const CTaskList& list, pugi::xml_document& document) {
  StartDocument(document);
  for (const std::string& node : list.Kept.BeforeRoot) AppendNodeText(document, node);
  pugi::xml_node root = document.append_child("Horalog");
  root.append_attribute("MaxIdleSeconds").set_value(list.MaxIdleSeconds);
  // Through int8_t a char holding a byte above 127 is written as a negative number, -128 to 127,
  // the range the reader's Byte accepts without passing it over.
  root.append_attribute("HotKey").set_value(static_cast<int>(static_cast<int8_t>(list.HotKey)));
  root.append_attribute("ShowAtStartup").set_value(list.ShowAtStartup ? "true" : "false");
  root.append_attribute("SortBy").set_value(SortByText(list.SortBy));
  // Settings that came later follow the first four; a reader that does not know them
  // passes over them, as it does over every attribute it does not know.
  root.append_attribute("ReturnFromIdleMinutes").set_value(list.ReturnFromIdleMinutes);
  root.append_attribute("ForgottenTimerReminder")
      .set_value(list.ForgottenTimerReminder ? "true" : "false");
  root.append_attribute("ReminderActiveMinutes").set_value(list.ReminderActiveMinutes);
  root.append_attribute("LongMeasurementHours").set_value(list.LongMeasurementHours);
  root.append_attribute("StartWithDesktop").set_value(list.StartWithDesktop ? "true" : "false");
  const CKeptFile& kept = list.Kept;
  // Attributes of the root that the reader does not take, written after the ones the program sets.
  for (const CKeptAttribute& attribute : kept.Root.Attributes)
    root.append_attribute(attribute.Name.c_str()).set_value(attribute.Value.c_str());

  pugi::xml_node tasks = root.append_child("TaskList");
  const CMeasurement& measurement = list.Measurement;
  // Only the active task gets the running interval, and only while the measurement runs; its total
  // seconds stand for the stored WorkTime.
  for (const auto& task : list.Tasks)
    AppendTaskElement(tasks, *task, task->TotalSeconds(), task->Active,
                      task->Active && measurement.Running ? &measurement : nullptr);
  AppendKept(tasks, kept.TaskList);

  pugi::xml_node days = root.append_child("EfficiencyList");
  for (const CEfficiency& record : list.Efficiencies) AppendEfficiencyElement(days, record);
  // Today's record is always written, last in the list, from the day's counter; the reader puts a
  // record of today's date back into DayEfficiency.
  const CEfficiencyCounter& today = list.DayEfficiency;
  AppendDay(days, today.StartTime, today.TotalTime(), today.TotalPauseTime(), today.TotalWorkTime(),
            today.Kept);
  AppendKept(days, kept.EfficiencyList);

  // Kept children of the root come after both lists.
  for (const std::string& child : kept.Root.Children) AppendNodeText(root, child);
  for (const std::string& node : kept.AfterRoot) AppendNodeText(document, node);
}
