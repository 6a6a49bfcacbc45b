#include "export/PageData.h"

#include <cstdint>
#include <exception>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "export/JsonText.h"
#include "model/IntervalEdit.h"
#include "storage/XmlTaskStore.h"

namespace {

constexpr int64_t SecondsPerDay = 86400;

// The day of a moment, counted from 1970-01-01, and the second of that day.
struct CDayAndSecond {
  int64_t Day, Second;
};
CDayAndSecond DayAndSecond(const CDateTime& moment) {
  const int64_t seconds = moment.ToSeconds();
  int64_t day = seconds / SecondsPerDay;
  if (seconds % SecondsPerDay < 0) --day;  // before 1970: days round down too
  return {day, seconds - day * SecondsPerDay};
}

uint32_t Seconds(int32_t value) { return static_cast<uint32_t>(value); }

// Where the local clock changes during an interval: seconds after its start and by how much
// (-3600 when it goes back an hour). None when the zone's offset at its end is the one at its
// start; the first change is found, as an interval of a day or less holds at most one.
struct CClockChange {
  int64_t After = 0;
  int64_t By = 0;
};
std::optional<CClockChange> ClockChangeIn(const CCount& count, const ITimeZone& zone) {
  const int64_t start = count.Start.UtcSeconds();
  const int64_t end = start + Seconds(count.Time);
  const int32_t before = zone.UtcOffsetAt(start);
  const int32_t after = zone.UtcOffsetAt(end);
  if (before == after) return std::nullopt;
  int64_t low = start, high = end;  // the offset is `before` at low and not at high
  while (high - low > 1) {
    const int64_t middle = low + (high - low) / 2;
    (zone.UtcOffsetAt(middle) == before ? low : high) = middle;
  }
  return CClockChange{high - start, int64_t{after} - before};
}

using CTaskIdentity = std::pair<std::string, std::string>;  // name and creation
CTaskIdentity IdentityOf(const CTask& task) { return {task.Name, task.Created.FormatDateTime()}; }

// Calls visit with every daily record of a loaded list.
template <typename Visit>
void EachRecord(const CLoadedList& data, Visit visit) {
  for (const CEfficiency& record : data.List.Efficiencies) visit(record);
  if (data.Report.Today) visit(*data.Report.Today);
  for (const CEfficiency& record : data.Report.Archived) visit(record);
}

}  // namespace

void ExportPageData(COutput& out, const CLoadedList& data, const CLoadedList* archive) {
  CJsonText json(out);
  std::set<CTaskIdentity> liveTasks;
  for (const auto& task : data.List.Tasks) liveTasks.insert(IdentityOf(*task));
  // A task archived twice (by a program that ended between archiving it and the save that
  // drops it from the data file) counts once: its last copy, which holds the most.
  std::vector<const CTask*> archivedTasks;
  if (archive) {
    std::map<CTaskIdentity, size_t> placeOf;
    for (const auto& task : archive->List.Tasks) {
      const CTaskIdentity identity = IdentityOf(*task);
      if (liveTasks.count(identity)) continue;
      const auto [known, added] = placeOf.try_emplace(identity, archivedTasks.size());
      if (added)
        archivedTasks.push_back(task.get());
      else
        archivedTasks[known->second] = task.get();
    }
  }

  json.Raw("{").Key("format", true).String("horalog-statistics-2");
  json.Key("tasks").Raw("[");
  bool first = true;
  const auto writeTask = [&](const CTask& task, bool archived) {
    if (!first) json.Raw(", ");
    first = false;
    json.Raw("{").Key("name", true).String(task.Name);
    json.Key("description").String(task.Description);
    json.Key("category").String(task.GetCategoryName());
    json.Key("priority").Number(task.Priority);
    json.Key("workTime").Number(task.TotalSeconds());
    json.Key("archived").Boolean(archived).Raw("}");
  };
  for (const auto& task : data.List.Tasks) writeTask(*task, false);
  for (const CTask* task : archivedTasks) writeTask(*task, true);

  json.Raw("]").Key("intervals").Raw("[");
  first = true;
  size_t index = 0;
  const ITimeZone& zone = data.List.GetClock().Zone();
  size_t written = 0;            // intervals written so far
  std::vector<int64_t> changes;  // interval, after, by: for "clockChanges"
  const auto writeCounts = [&](const CTask& task) {
    if (!task.Counts.empty()) {
      if (!first) json.Raw(",");
      first = false;
      json.Number(index).Raw(",").Number(task.Counts.size());
      int64_t day = 0;  // each day as the difference from the one before: mostly a digit or two
      for (const CCount& count : task.Counts) {
        const CDayAndSecond start = DayAndSecond(count.Start);
        json.Raw(",").Number(start.Day - day).Raw(",").Number(start.Second).Raw(",");
        json.Number(Seconds(count.Time)).Raw(",").Number(Seconds(count.WorkTime));
        day = start.Day;
        if (const std::optional<CClockChange> change = ClockChangeIn(count, zone))
          changes.insert(changes.end(), {static_cast<int64_t>(written), change->After, change->By});
        ++written;
      }
    }
    ++index;
  };
  for (const auto& task : data.List.Tasks) writeCounts(*task);
  for (const CTask* task : archivedTasks) writeCounts(*task);

  json.Raw("]").Key("clockChanges").Raw("[");
  for (size_t i = 0; i < changes.size(); ++i) {
    if (i > 0) json.Raw(",");
    json.Number(changes[i]);
  }
  json.Raw("]").Key("records").Raw("[");
  first = true;
  std::set<int64_t> liveDays;
  const auto writeRecord = [&](const CEfficiency& stored) {
    // A day's run time holds its work and pause; a record that holds less (saved by a version
    // that let a measurement begun earlier run past it) shows the run time it must have had,
    // so that no day is more than all work.
    const CEfficiency record = Rebooked(stored, 0, 0);
    if (!first) json.Raw(",");
    first = false;
    json.Number(DayAndSecond(record.Date).Day).Raw(",").Number(Seconds(record.Time)).Raw(",");
    json.Number(Seconds(record.PauseTime)).Raw(",").Number(Seconds(record.WorkTime));
  };
  EachRecord(data, [&](const CEfficiency& record) {
    liveDays.insert(DayAndSecond(record.Date).Day);
    writeRecord(record);
  });
  if (archive) {
    EachRecord(*archive, [&](const CEfficiency& record) {
      if (!liveDays.count(DayAndSecond(record.Date).Day)) writeRecord(record);
    });
  }
  json.Raw("]}\n");
}

namespace {

// A file read as the program reads its data file, read-only.
struct CReading {
  CReading(CClock& clock, const std::filesystem::path& file, bool archive = false)
      : List(clock),
        Store(archive ? CXmlTaskStore::ReadOnlyArchive(file) : CXmlTaskStore::ReadOnly(file)) {
    List.SetStore(&Store);
  }
  // Empty when read, else why not (and whether there was no file at all).
  std::string Read(bool& missing, const FWordDamage& wordDamage) {
    const CLoadOutcome load = List.Load();
    missing = load.Kind == ELoadKind::NoFile;
    switch (load.Kind) {
      case ELoadKind::Loaded:
      case ELoadKind::PartlyRead:
        return {};
      case ELoadKind::Damaged:
        if (wordDamage) return wordDamage(load);
        break;
      case ELoadKind::Unreadable:
        return load.Reason.English();  // the system's words, or those of the error that ended it
      case ELoadKind::NoFile:
      case ELoadKind::NotAFile:
        break;
    }
    return Store.LastLoad().Problem;
  }
  CLoadedList Loaded() const { return {List, Store.LastLoad()}; }

  CTaskList List;
  CXmlTaskStore Store;
};

}  // namespace

std::string WriteStatistics(COutput& out, CClock& clock, const std::filesystem::path& dataFile,
                            bool* missing, std::string* archiveProblem,
                            const FWordDamage& wordDamage) {
  CReading data(clock, dataFile);
  bool noFile = false;
  const std::string problem = data.Read(noFile, wordDamage);
  if (missing) *missing = noFile;
  if (!problem.empty()) return problem;

  CReading archive(clock, dataFile.parent_path() / "Archive" / "HoralogArchive.xml", true);
  bool noArchive = false;
  const std::string archiveFailure = archive.Read(noArchive, wordDamage);
  if (archiveProblem) *archiveProblem = noArchive ? std::string() : archiveFailure;
  const CLoadedList archiveLoaded = archive.Loaded();
  ExportPageData(out, data.Loaded(), archiveFailure.empty() ? &archiveLoaded : nullptr);
  return {};
}
