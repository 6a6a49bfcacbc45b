#include "DataFileReader.h"

#include <pugixml.hpp>

#include <array>
#include <utility>
#include <unordered_map>

#include "DataFileError.h"
#include "DataValues.h"
#include "IntervalEdit.h"
#include "TextEncoding.h"

namespace {

// Element and attribute names are matched exactly, letter case included. The comparison
// stops at the first difference, so it never reads past the end of a shorter name; with the
// expected name known when compiling, it costs a few instructions per character.
template <size_t N>
bool Is(const char* name, const char (&expected)[N]) {
#pragma GCC unroll 16
  for (size_t i = 0; i < N; ++i)
    if (name[i] != expected[i]) return false;
  return true;
}

template <size_t N>
bool Named(const pugi::xml_node& node, const char (&name)[N]) {
  return Is(node.name(), name);
}

// Puts the attribute in the slot when the slot is free and the name is the expected one.
template <size_t N>
bool Take(pugi::xml_attribute& slot, bool& taken, const pugi::xml_attribute& attribute,
          const char* name, const char (&expected)[N]) {
  if (taken || !Is(name, expected)) return false;
  slot = attribute;
  taken = true;
  return true;
}

// Looks up several attributes in one pass over the element's attributes (the first of each
// name counts); a name that is missing leaves an empty attribute. Asked in the order in
// which the writer puts them, each attribute is compared with one name only.
template <size_t... I, size_t... N>
std::array<pugi::xml_attribute, sizeof...(N)> FindAttributesAt(const pugi::xml_node& element,
                                                               std::index_sequence<I...>,
                                                               const char (&... names)[N]) {
  std::array<pugi::xml_attribute, sizeof...(N)> found;
  std::array<bool, sizeof...(N)> taken{};
  for (pugi::xml_attribute attribute = element.first_attribute(); attribute;
       attribute = attribute.next_attribute()) {
    const char* name = attribute.name();
    // The first free slot whose name matches takes the attribute and ends the search.
    static_cast<void>((Take(found[I], taken[I], attribute, name, names) || ...));
  }
  return found;
}

template <size_t... N>
std::array<pugi::xml_attribute, sizeof...(N)> FindAttributes(const pugi::xml_node& element,
                                                             const char (&... names)[N]) {
  return FindAttributesAt(element, std::make_index_sequence<sizeof...(N)>(), names...);
}

// The value of a text attribute, fit for the model.
std::string TextOf(const pugi::xml_attribute& attribute) {
  std::string text = attribute.value();
  CleanText(text);
  return text;
}

// Descriptions are held with CR LF line breaks: every LF read becomes CR LF.
std::string DescriptionOf(const pugi::xml_attribute& attribute) {
  const std::string text = TextOf(attribute);
  std::string result;
  result.reserve(text.size());
  for (const char c : text) {
    if (c == '\n') result += '\r';
    result += c;
  }
  return result;
}

// A setting or other 32-bit field: the number's low 32 bits, or the fallback.
uint32_t Unsigned32(const pugi::xml_attribute& attribute, int64_t fallback) {
  return static_cast<uint32_t>(ReadInteger(attribute.value(), fallback));
}
// Seconds: negative ones are none (ReadDuration). Intervals and days hold them in signed
// fields, as the unsigned values they are.
uint32_t Seconds(const pugi::xml_attribute& attribute) { return ReadDuration(attribute.value()); }
int32_t SecondsField(const pugi::xml_attribute& attribute) {
  return static_cast<int32_t>(Seconds(attribute));
}

class CDataFileReader {
 public:
  CDataFileReader(CTaskList& list, const CTextSource& source, CLoadReport& report)
      : List(list), Clock(list.GetClock()), Source(source), Report(report) {}

  void Read(const pugi::xml_document& document) {
    const pugi::xml_node root = document.document_element();
    if (root) ReadSettings(root);
    if (root && Named(root, "Horalog")) {
      // Tasks are put in order once at the end, or when an error leaves the walk.
      CTaskList::CBulkAdd bulk(List);
      for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
        if (Named(child, "TaskList"))
          ReadTaskList(child);
        else if (Named(child, "EfficiencyList"))
          ReadEfficiencyList(child);
      }
    }
    SettleActiveTask();
    List.Sort();
    List.ScrollToTask(Remembered);
  }

 private:
  [[noreturn]] void Fail(const pugi::xml_node& at, CStorageReason reason) {
    throw Source.ErrorAt(at.offset_debug(), std::move(reason));
  }

  void ReadSettings(const pugi::xml_node& root) {
    if (const pugi::xml_attribute idle = root.attribute("MaxIdleSeconds")) {
      // Compared as unsigned, so that a negative number gives the upper bound.
      const uint32_t seconds = Unsigned32(idle, 60);
      List.MaxIdleSeconds = CTaskList::ClampIdleSeconds(seconds);
    }
    if (const pugi::xml_attribute show = root.attribute("ShowAtStartup")) {
      try {
        List.ShowAtStartup = ReadBoolean(show.value());
      } catch (const CConversionError& error) {
        Fail(root, error.ReasonFor("ShowAtStartup"));
      }
    }
    if (const pugi::xml_attribute hotKey = root.attribute("HotKey"))
      List.HotKey = static_cast<char>(static_cast<uint8_t>(Unsigned32(hotKey, 'T')));
    if (const pugi::xml_attribute sortBy = root.attribute("SortBy"))
      List.SortBy = ReadSortBy(sortBy.value());
    ReadReminderSettings(root);
  }

  // The return from idle and the forgotten-timer reminders. A file without them (written
  // before they existed) leaves their defaults; a value that cannot be read leaves its
  // default too and is no error, so that no file is damaged by one of them.
  void ReadReminderSettings(const pugi::xml_node& root) {
    const auto number = [&root](const char* name, int32_t& setting, int32_t most) {
      if (const pugi::xml_attribute value = root.attribute(name))
        setting = CTaskList::ClampSetting(ReadInteger(value.value(), setting), most);
    };
    number("ReturnFromIdleMinutes", List.ReturnFromIdleMinutes,
           CTaskList::MostReturnFromIdleMinutes);
    number("ReminderActiveMinutes", List.ReminderActiveMinutes,
           CTaskList::MostReminderActiveMinutes);
    number("LongMeasurementHours", List.LongMeasurementHours, CTaskList::MostLongMeasurementHours);
    if (const pugi::xml_attribute reminder = root.attribute("ForgottenTimerReminder")) {
      try {
        List.ForgottenTimerReminder = ReadBoolean(reminder.value());
      } catch (const CConversionError&) {
        List.ForgottenTimerReminder = false;
      }
    }
  }

  void ReadTaskList(const pugi::xml_node& taskList) {
    for (pugi::xml_node element = taskList.first_child(); element; element = element.next_sibling())
      if (Named(element, "Task")) ReadTask(element);
  }

  void ReadTask(const pugi::xml_node& element) {
    const auto [name, description, category, priority, workTime, created, active] = FindAttributes(
        element, "Name", "Description", "Category", "Priority", "WorkTime", "Created", "Active");
    if (!name || !category || !priority || !created || !workTime) return;
    CCategory* taskCategory = ResolveCategory(TextOf(category));
    std::unique_ptr<CTask> task = List.NewTask();
    if (description) task->Description = DescriptionOf(description);
    task->Name = TextOf(name);
    task->Priority = static_cast<uint8_t>(Unsigned32(priority, 128));
    task->StoredWorkSeconds = Seconds(workTime);
    try {
      task->Created = ReadDateTimeValue(created.value(), Clock);
    } catch (const CConversionError& error) {
      Fail(element, error.ReasonFor("Created"));
    }
    task->SetCategory(taskCategory);
    CTask* added = task.get();
    if (!List.AddTask(std::move(task))) return;
    if (active) Remembered = added;
    ReadCounts(element, *added);
  }

  void ReadCounts(const pugi::xml_node& element, CTask& task) {
    for (pugi::xml_node count = element.first_child(); count; count = count.next_sibling()) {
      if (!Named(count, "Count")) continue;
      const auto [start, time, workTime, offset] =
          FindAttributes(count, "Start", "Time", "WorkTime", "StartOffset");
      if (!start || !time || !workTime) continue;
      try {
        task.Counts.push_back(
            CCount{StartOf(start, offset), SecondsField(time), SecondsField(workTime)});
      } catch (const CConversionError&) {
        // An interval whose start cannot exist is dropped alone.
      }
    }
  }

  // An interval's start: the wall time with its stored offset, or without one (a file of an
  // earlier version, an offset that cannot be read) the offset of the zone's rules then, the
  // earlier pass of a repeated hour.
  CDateTime StartOf(const pugi::xml_attribute& start, const pugi::xml_attribute& offset) const {
    const CDateTime wall = ReadDateTimeValue(start.value(), Clock);
    if (wall == Clock.Now()) return wall;  // a start with numbers missing is now, as it is
    if (const std::optional<int32_t> stored = offset ? ReadUtcOffset(offset.value()) : std::nullopt)
      return wall.WithOffset(*stored);
    return Zoned(Clock.Zone(), wall);
  }

  void ReadEfficiencyList(const pugi::xml_node& efficiencyList) {
    for (pugi::xml_node element = efficiencyList.first_child(); element;
         element = element.next_sibling()) {
      if (!Named(element, "Efficiency")) continue;
      const auto [date, time, pause, work] =
          FindAttributes(element, "Date", "Time", "PauseTime", "WorkTime");
      if (!date || !time || !pause || !work) continue;
      CEfficiency record;
      try {
        record.Date = ReadDateValue(date.value(), Clock);
      } catch (const CConversionError&) {
        continue;  // a day that cannot exist is dropped alone
      }
      record.Time = SecondsField(time);
      record.PauseTime = SecondsField(pause);
      record.WorkTime = SecondsField(work);
      PlaceRecord(record);
    }
  }

  // Today's record continues in the day's counter; earlier days join the list, and those
  // two years old or more are marked for the archive. Two records of one day (the clock
  // went forward and back) become one with the seconds of both.
  void PlaceRecord(const CEfficiency& record) {
    if (record.Date.SameDate(Clock.Now())) {
      CEfficiency today = record;
      if (Report.Today) today.Add(*Report.Today);
      CEfficiencyCounter& day = List.DayEfficiency;
      day.StartTime = today.Date;
      day.CarriedSeconds = static_cast<uint32_t>(today.Time);
      day.WorkSeconds = static_cast<uint32_t>(today.WorkTime);
      day.PauseSeconds = static_cast<uint32_t>(today.PauseTime);
      Report.Today = today;
      return;
    }
    const int32_t dayKey = record.Date.Year * 10000 + record.Date.Month * 100 + record.Date.Day;
    const auto [known, isNew] = PlacedDays.emplace(dayKey, List.Efficiencies.size());
    if (!isNew) {
      List.Efficiencies[known->second].Add(record);
      return;
    }
    if (DayIsArchived(record.Date, Clock.Now()))
      Report.OldRecords.push_back(List.Efficiencies.size());
    List.Efficiencies.push_back(record);
  }
  std::unordered_map<int32_t, size_t> PlacedDays;  // a day's place in Efficiencies

  // The same category text always resolves to the same category during a load, so each
  // text is folded and looked up only once.
  CCategory* ResolveCategory(const std::string& text) {
    const auto known = Resolved.find(text);
    if (known != Resolved.end()) return known->second;
    CCategory* category = List.ResolveCategory(text);
    Resolved.emplace(text, category);
    return category;
  }

  // Only the task that carried Active stays active; without one, none is.
  void SettleActiveTask() {
    for (const auto& task : List.Tasks) {
      const bool active = task.get() == Remembered;
      if (task->Active == active) continue;
      task->Active = active;
      task->Dirty = true;
    }
  }

  CTaskList& List;
  const CClock& Clock;
  const CTextSource& Source;
  CLoadReport& Report;
  CTask* Remembered = nullptr;
  std::unordered_map<std::string, CCategory*> Resolved;
};

}  // namespace

void ReadDataText(CTaskList& list, std::string& text, const CTextSource& source, CLoadReport& report) {
  pugi::xml_document document;
  ParseDocument(document, text, source);
  CDataFileReader(list, source, report).Read(document);
}
