#include "storage/DataFileReader.h"

#include <pugixml.hpp>

#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/IntervalEdit.h"
#include "storage/DataFileError.h"
#include "storage/DataValues.h"
#include "storage/TextEncoding.h"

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

// The same with a name known only when running (a list of known names).
bool Is(const char* name, std::string_view expected) {
  for (const char c : expected)
    if (*name++ != c) return false;
  return *name == '\0';
}

// The attributes that the reader of each element takes, in the order in which the writer puts
// them. Every other attribute of these elements, and every attribute of the two lists, is
// kept as it is and written back; a name added here is read and no longer kept.
constexpr auto RootAttributes = std::to_array<std::string_view>(
    {"MaxIdleSeconds", "HotKey", "ShowAtStartup", "SortBy", "ReturnFromIdleMinutes",
     "ForgottenTimerReminder", "ReminderActiveMinutes", "LongMeasurementHours"});
constexpr auto TaskAttributes = std::to_array<std::string_view>(
    {"Name", "Description", "Category", "Priority", "WorkTime", "Created", "Active"});
constexpr auto CountAttributes =
    std::to_array<std::string_view>({"Start", "Time", "WorkTime", "StartOffset"});
constexpr auto EfficiencyAttributes =
    std::to_array<std::string_view>({"Date", "Time", "PauseTime", "WorkTime"});

class CDataFileReader {
 public:
  CDataFileReader(CTaskList& list, const CTextSource& source, CLoadReport& report, bool archive)
      : Archive(archive), List(list), Clock(list.GetClock()), Source(source), Report(report) {}

  void Read(const pugi::xml_document& document) {
    const pugi::xml_node root = document.document_element();
    KeepAroundRoot(document, root);
    if (root) ReadSettings(root);
    if (root && Named(root, "Horalog")) {
      // Tasks are put in order once at the end, or when an error leaves the walk.
      CTaskList::CBulkAdd bulk(List);
      for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
        if (IsElement(child, "TaskList"))
          ReadTaskList(child);
        else if (IsElement(child, "EfficiencyList"))
          ReadEfficiencyList(child);
        else
          Keep(child, List.Kept.Root.Children);
      }
    } else if (root) {
      // Another program's root: its name and everything it holds are passed over.
      PassOver();
      for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling())
        PassOver();
    }
    SettleActiveTask();
    List.Sort();
    List.ScrollToTask(Remembered);
  }

 private:
  [[noreturn]] void Fail(const pugi::xml_node& at, CStorageReason reason) {
    throw Source.ErrorAt(at.offset_debug(), std::move(reason));
  }

  // Something the load cannot read, or cannot keep as it was: the file is then kept aside.
  void PassOver() { ++Report.PassedOver; }

  // The value of a text attribute, fit for the model: a character that XML cannot carry
  // (brought in by a character reference) is dropped, and passed over.
  std::string TextOf(const pugi::xml_attribute& attribute) {
    std::string text = attribute.value();
    if (!IsCleanText(text)) {
      CleanText(text);
      PassOver();
    }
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

  template <size_t N>
  static bool IsElement(const pugi::xml_node& node, const char (&name)[N]) {
    return node.type() == pugi::node_element && Named(node, name);
  }

  // The node as its XML text, for the save to write back. Its line ends become LF, as an XML
  // reader sees them: the parser leaves CR in a processing instruction and the writer puts a
  // CR of a text out as it is, and either would add a CR at every save.
  void Keep(const pugi::xml_node& node, std::vector<std::string>& kept) {
    std::string text = NodeText(node);
    if (text.find('\r') != std::string::npos) {
      std::string lines;
      for (size_t i = 0; i < text.size(); ++i)
        if (text[i] != '\r')
          lines += text[i];
        else if (i + 1 == text.size() || text[i + 1] != '\n')
          lines += '\n';
      text = std::move(lines);
    }
    // Characters that XML cannot carry (brought in by a character reference, or in a name)
    // cannot be written back, and without them a name could become one the loader reads.
    if (!IsCleanText(text)) {
      PassOver();
      return;
    }
    kept.push_back(std::move(text));
  }
  void KeepChildren(const pugi::xml_node& element, CKept& kept) {
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling())
      Keep(child, kept.Children);
  }
  // An attribute the element's reader does not take. A second one of a name that is kept
  // already (of another list of the kind, or twice on one element) cannot be written again.
  void KeepAttribute(const pugi::xml_attribute& attribute, CKept& kept) {
    if (!IsCleanText(attribute.name())) {
      PassOver();
      return;
    }
    std::string value = attribute.value();
    if (!IsCleanText(value)) {
      CleanText(value);
      PassOver();
    }
    for (const CKeptAttribute& known : kept.Attributes) {
      if (known.Name != attribute.name()) continue;
      if (known.Value != value) PassOver();
      return;
    }
    kept.Attributes.push_back({attribute.name(), std::move(value)});
  }
  void KeepAttributes(const pugi::xml_node& element, CKept& kept) {
    for (pugi::xml_attribute attribute = element.first_attribute(); attribute;
         attribute = attribute.next_attribute())
      KeepAttribute(attribute, kept);
  }
  static CKeptRef Shared(CKept&& kept) {
    return kept.Empty() ? nullptr : std::make_shared<const CKept>(std::move(kept));
  }

  // The element's attributes of the given names, in one pass (the first of each name counts;
  // a missing one is an empty attribute); every other attribute is kept. Asked in the order
  // in which the writer puts them, each attribute is compared with one name only.
  template <size_t N>
  std::array<pugi::xml_attribute, N> ReadAttributes(const pugi::xml_node& element,
                                                    const std::array<std::string_view, N>& names,
                                                    CKept& kept) {
    std::array<pugi::xml_attribute, N> found;
    size_t next = 0;
    for (pugi::xml_attribute attribute = element.first_attribute(); attribute;
         attribute = attribute.next_attribute()) {
      const char* name = attribute.name();
      size_t at = N;
      for (size_t i = 0, place = next; i < N; ++i, place = place + 1 == N ? 0 : place + 1) {
        if (Is(name, names[place])) {
          at = place;
          break;
        }
      }
      if (at == N) {
        KeepAttribute(attribute, kept);
      } else if (found[at]) {
        PassOver();  // a second one of a name that is read is not written again
      } else {
        found[at] = attribute;
        next = at + 1 == N ? 0 : at + 1;
      }
    }
    return found;
  }

  // The nodes before and after the root element (comments, a document type).
  void KeepAroundRoot(const pugi::xml_document& document, const pugi::xml_node& root) {
    bool after = false;
    for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling()) {
      if (node == root)
        after = true;
      else
        Keep(node, after ? List.Kept.AfterRoot : List.Kept.BeforeRoot);
    }
  }

  // The numbers of the file (the rule is in the storage README): an optional sign and
  // decimal digits within 32 bits, nothing else. A text that is no number gives the
  // fallback, a number beyond what the field holds is brought into it; both are passed over.
  int64_t Number(const pugi::xml_attribute& attribute, int64_t fallback) {
    const int64_t value = ReadInteger(attribute.value(), NoNumber);
    if (value != NoNumber) return value;
    PassOver();
    return fallback;
  }
  // Seconds, unsigned 32-bit: a negative number is no time at all (0), not its low 32 bits
  // (-3600 would read as 136 years). Intervals and days hold them in signed fields, as the
  // unsigned values they are.
  uint32_t Seconds(const pugi::xml_attribute& attribute) {
    const int64_t seconds = Number(attribute, 0);
    if (seconds >= 0) return static_cast<uint32_t>(seconds);
    PassOver();
    return 0;
  }
  int32_t SecondsField(const pugi::xml_attribute& attribute) {
    return static_cast<int32_t>(Seconds(attribute));
  }
  // An 8-bit value (Priority 0 to 255, HotKey -128 to 127 as the writer puts it): the low
  // 8 bits of a number beyond it.
  uint8_t Byte(const pugi::xml_attribute& attribute, int64_t fallback, int64_t fewest,
               int64_t most) {
    const int64_t value = Number(attribute, fallback);
    if (value < fewest || value > most) PassOver();
    return static_cast<uint8_t>(static_cast<uint32_t>(value));
  }
  // A date that holds no numbers where they belong stands for the present moment; one that
  // cannot exist raises CConversionError.
  template <class Read>
  CDateTime DateOf(const pugi::xml_attribute& attribute, Read read) {
    const std::optional<CDateTime> stored = read(attribute.value());
    if (stored) return *stored;
    PassOver();
    return Clock.Now();
  }

  // Only a value that reads as false (as ShowAtStartup is read: "false" in any letter case,
  // or 0) makes an Active attribute say no; any other value, an empty one too, marks the
  // task as before, when only the attribute's presence counted.
  static bool SaysActive(const pugi::xml_attribute& active) {
    try {
      return ReadBoolean(active.value());
    } catch (const CConversionError&) {
      return true;
    }
  }

  void ReadSettings(const pugi::xml_node& root) {
    const auto [idle, hotKey, show, sortBy, returnFromIdle, reminder, activeMinutes, longHours] =
        ReadAttributes(root, RootAttributes, List.Kept.Root);
    if (idle) {
      // Compared as unsigned, so that a negative number gives the upper bound.
      const int64_t seconds = Number(idle, 60);
      List.MaxIdleSeconds = CTaskList::ClampIdleSeconds(static_cast<uint32_t>(seconds));
      if (List.MaxIdleSeconds != seconds) PassOver();
    }
    if (show) {
      try {
        List.ShowAtStartup = ReadBoolean(show.value());
      } catch (const CConversionError& error) {
        Fail(root, error.ReasonFor("ShowAtStartup"));
      }
    }
    if (hotKey) List.HotKey = static_cast<char>(Byte(hotKey, 'T', -128, 127));
    if (sortBy) {
      List.SortBy = ReadSortBy(sortBy.value());
      if (std::string_view(SortByText(List.SortBy)) != sortBy.value()) PassOver();
    }
    // The return from idle and the forgotten-timer reminders. A file without them (written
    // before they existed) leaves their defaults; a value that cannot be read leaves its
    // default too and is no error, so that no file is damaged by one of them.
    const auto number = [this](const pugi::xml_attribute& value, int32_t& setting, int32_t most) {
      if (!value) return;
      const int64_t read = Number(value, setting);
      setting = CTaskList::ClampSetting(read, most);
      if (setting != read) PassOver();
    };
    number(returnFromIdle, List.ReturnFromIdleMinutes, CTaskList::MostReturnFromIdleMinutes);
    number(activeMinutes, List.ReminderActiveMinutes, CTaskList::MostReminderActiveMinutes);
    number(longHours, List.LongMeasurementHours, CTaskList::MostLongMeasurementHours);
    if (reminder) {
      try {
        List.ForgottenTimerReminder = ReadBoolean(reminder.value());
      } catch (const CConversionError&) {
        List.ForgottenTimerReminder = false;
        PassOver();
      }
    }
  }

  void ReadTaskList(const pugi::xml_node& taskList) {
    KeepAttributes(taskList, List.Kept.TaskList);
    for (pugi::xml_node element = taskList.first_child(); element;
         element = element.next_sibling()) {
      if (IsElement(element, "Task"))
        ReadTask(element);
      else
        Keep(element, List.Kept.TaskList.Children);
    }
  }

  void ReadTask(const pugi::xml_node& element) {
    CKept kept;
    const auto [name, description, category, priority, workTime, created, active] =
        ReadAttributes(element, TaskAttributes, kept);
    if (!name || !category || !priority || !created || !workTime) {
      PassOver();  // with its intervals and all it holds
      return;
    }
    CCategory* taskCategory = ResolveCategory(TextOf(category));
    std::unique_ptr<CTask> task = List.NewTask();
    if (description) task->Description = DescriptionOf(description);
    task->Name = TextOf(name);
    task->Priority = Byte(priority, 128, 0, 255);
    task->StoredWorkSeconds = Seconds(workTime);
    try {
      task->Created = DateOf(created, ReadStoredDateTime);
    } catch (const CConversionError& error) {
      Fail(element, error.ReasonFor("Created"));
    }
    task->SetCategory(taskCategory);
    task->Kept = std::move(kept);
    CTask* added = task.get();
    if (!List.AddTask(std::move(task))) {
      PassOver();
      return;
    }
    if (active && SaysActive(active)) Remembered = added;
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
      if (IsElement(child, "Count"))
        ReadCount(child, *added);
      else
        Keep(child, added->Kept.Children);
    }
  }

  void ReadCount(const pugi::xml_node& element, CTask& task) {
    CKept kept;
    const auto [start, time, workTime, offset] = ReadAttributes(element, CountAttributes, kept);
    if (!start || !time || !workTime) {
      PassOver();
      return;
    }
    KeepChildren(element, kept);
    try {
      task.Counts.push_back(CCount{StartOf(start, offset), SecondsField(time),
                                   SecondsField(workTime), false, Shared(std::move(kept))});
    } catch (const CConversionError&) {
      PassOver();  // an interval whose start cannot exist is dropped alone
    }
  }

  // An interval's start: the wall time with its stored offset, or without one (a file of an
  // earlier version) the offset of the zone's rules then, the earlier pass of a repeated hour.
  // A start with numbers missing is now, as it is; it and an offset that cannot be read are
  // passed over (the zone's rules then decide).
  CDateTime StartOf(const pugi::xml_attribute& start, const pugi::xml_attribute& offset) {
    const CDateTime wall = DateOf(start, ReadStoredDateTime);
    if (wall == Clock.Now()) return wall;
    if (offset) {
      if (const std::optional<int32_t> stored = ReadUtcOffset(offset.value()))
        return wall.WithOffset(*stored);
      PassOver();
    }
    return Zoned(Clock.Zone(), wall);
  }

  void ReadEfficiencyList(const pugi::xml_node& efficiencyList) {
    KeepAttributes(efficiencyList, List.Kept.EfficiencyList);
    for (pugi::xml_node element = efficiencyList.first_child(); element;
         element = element.next_sibling()) {
      if (IsElement(element, "Efficiency"))
        ReadEfficiency(element);
      else
        Keep(element, List.Kept.EfficiencyList.Children);
    }
  }

  void ReadEfficiency(const pugi::xml_node& element) {
    CKept kept;
    const auto [date, time, pause, work] = ReadAttributes(element, EfficiencyAttributes, kept);
    if (!date || !time || !pause || !work) {
      PassOver();
      return;
    }
    KeepChildren(element, kept);
    CEfficiency record;
    try {
      record.Date = DateOf(date, ReadStoredDate);
    } catch (const CConversionError&) {
      PassOver();  // a day that cannot exist is dropped alone
      return;
    }
    record.Time = SecondsField(time);
    record.PauseTime = SecondsField(pause);
    record.WorkTime = SecondsField(work);
    record.Kept = Shared(std::move(kept));
    PlaceRecord(record);
  }

  // Today's record continues in the day's counter; earlier days join the list, and those
  // two years old or more are marked for the archive. Two records of one day (the clock
  // went forward and back) become one with the seconds of both.
  void PlaceRecord(const CEfficiency& record) {
    if (Archive &&
        !ArchivedRecords
             .emplace(record.Date.Year * 10000 + record.Date.Month * 100 + record.Date.Day,
                      record.Time, record.PauseTime, record.WorkTime)
             .second)
      return;  // a second copy of an archived record
    if (record.Date.SameDate(Clock.Now())) {
      CEfficiency today = record;
      if (Report.Today) {
        today.Add(*Report.Today);
        today.Kept = Report.Today->Kept;
        if (!MergeKept(today.Kept, record.Kept)) PassOver();
      }
      CEfficiencyCounter& day = List.DayEfficiency;
      day.StartTime = today.Date;
      day.CarriedSeconds = static_cast<uint32_t>(today.Time);
      day.WorkSeconds = static_cast<uint32_t>(today.WorkTime);
      day.PauseSeconds = static_cast<uint32_t>(today.PauseTime);
      day.Kept = today.Kept;
      Report.Today = today;
      return;
    }
    const int32_t dayKey = record.Date.Year * 10000 + record.Date.Month * 100 + record.Date.Day;
    const auto [known, isNew] = PlacedDays.emplace(dayKey, List.Efficiencies.size());
    if (!isNew) {
      CEfficiency& first = List.Efficiencies[known->second];
      first.Add(record);
      if (!MergeKept(first.Kept, record.Kept)) PassOver();
      return;
    }
    if (DayIsArchived(record.Date, Clock.Now()))
      Report.OldRecords.push_back(List.Efficiencies.size());
    List.Efficiencies.push_back(record);
  }
  std::unordered_map<int32_t, size_t> PlacedDays;  // a day's place in Efficiencies
  const bool Archive;
  std::set<std::tuple<int32_t, int32_t, int32_t, int32_t>> ArchivedRecords;  // day and seconds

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

void ReadDataText(CTaskList& list, std::string& text, const CTextSource& source,
                  CLoadReport& report, bool archive) {
  pugi::xml_document document;
  ParseDocument(document, text, source);
  CDataFileReader(list, source, report, archive).Read(document);
}
