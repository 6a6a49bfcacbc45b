#include "storage/XmlTaskStore.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <initializer_list>
#include <limits>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "storage/ArchiveFile.h"
#include "storage/DataFileError.h"
#include "storage/DataFileReader.h"
#include "storage/DataFileWriter.h"
#include "storage/DataValues.h"
#include "storage/DocumentFile.h"
#include "storage/FileAccess.h"
#include "storage/TextEncoding.h"

namespace fs = std::filesystem;

CXmlTaskStore::CXmlTaskStore(const fs::path& folder)
    : CXmlTaskStore(DataFileIn(folder), folder / "Archive" / "HoralogArchive.xml", false) {}

fs::path CXmlTaskStore::DataFileIn(const fs::path& folder) { return folder / "Horalog.xml"; }

CXmlTaskStore::CXmlTaskStore(fs::path dataFile, fs::path archiveFile, bool readOnly)
    : DataFileName(std::move(dataFile)),
      DataFilePath(DataFileName),
      ArchiveFilePath(std::move(archiveFile)),
      ReadOnlyMode(readOnly) {}

CXmlTaskStore CXmlTaskStore::ReadOnly(const fs::path& dataFile) {
  return CXmlTaskStore(dataFile, fs::path(), true);
}

CXmlTaskStore CXmlTaskStore::ReadOnlyArchive(const fs::path& archiveFile) {
  CXmlTaskStore store(archiveFile, fs::path(), true);
  store.ArchiveReading = true;
  return store;
}

namespace {

const char* const OutOfMemory = QT_TRANSLATE_NOOP("DataFile", "out of memory");

// "%1 is a folder, not a regular file"; %1 is the name.
const char* WhatItIs(fs::file_type type) {
  switch (type) {
    case fs::file_type::directory:
      return QT_TRANSLATE_NOOP("DataFile", "%1 is a folder, not a regular file");
    case fs::file_type::fifo:
      return QT_TRANSLATE_NOOP("DataFile", "%1 is a FIFO, not a regular file");
    case fs::file_type::socket:
      return QT_TRANSLATE_NOOP("DataFile", "%1 is a socket, not a regular file");
    case fs::file_type::block:
    case fs::file_type::character:
      return QT_TRANSLATE_NOOP("DataFile", "%1 is a device, not a regular file");
    default:
      return QT_TRANSLATE_NOOP("DataFile", "%1 is not a regular file");
  }
}

// "%1 is a symbolic link to a folder (%2)"; %1 is the name, %2 the link's target.
const char* WhatItLinksTo(fs::file_type type) {
  switch (type) {
    case fs::file_type::not_found:
      return QT_TRANSLATE_NOOP("DataFile", "%1 is a symbolic link to a folder that does not exist");
    case fs::file_type::directory:
      return QT_TRANSLATE_NOOP("DataFile", "%1 is a symbolic link to a folder (%2)");
    case fs::file_type::fifo:
      return QT_TRANSLATE_NOOP("DataFile", "%1 is a symbolic link to a FIFO (%2)");
    case fs::file_type::socket:
      return QT_TRANSLATE_NOOP("DataFile", "%1 is a symbolic link to a socket (%2)");
    case fs::file_type::block:
    case fs::file_type::character:
      return QT_TRANSLATE_NOOP("DataFile", "%1 is a symbolic link to a device (%2)");
    default:
      return QT_TRANSLATE_NOOP(
          "DataFile", "%1 is a symbolic link to something that is not a regular file (%2)");
  }
}

// Every element of that name in the lists of that name beside the given one, itself included.
template <typename Visit>
void EachArchived(pugi::xml_node list, const char* listName, const char* name, Visit visit) {
  const pugi::xml_node root = list.parent();  // the archive's root holds its lists
  for (pugi::xml_node each = root.child(listName); each; each = each.next_sibling(listName))
    for (pugi::xml_node element = each.child(name); element; element = element.next_sibling(name))
      visit(element);
}

bool SameValues(pugi::xml_node a, pugi::xml_node b, std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (std::strcmp(a.attribute(name).value(), b.attribute(name).value()) != 0) return false;
  return true;
}

// Adds to a task's element the intervals of an earlier copy of it that it lacks or holds
// shorter (the copy archived by a run that ended before its save, which measured after the
// data file's last save), in start order, and their work to its WorkTime.
void KeepIntervalsOf(pugi::xml_node earlier, pugi::xml_node task) {
  const auto seconds = [](pugi::xml_node element, const char* name) {
    return static_cast<uint64_t>(
        std::max<int64_t>(ReadInteger(element.attribute(name).value(), 0), 0));
  };
  const auto set = [](pugi::xml_node element, const char* name, uint64_t value) {
    element.attribute(name).set_value(
        std::to_string(std::min<uint64_t>(value, UINT32_MAX)).c_str());
  };
  uint64_t gained = 0;
  for (const pugi::xml_node count : earlier.children("Count")) {
    const char* start = count.attribute("Start").value();
    // The same start: the same wall time in the same pass of an hour the clocks repeat.
    pugi::xml_node same;
    for (const pugi::xml_node each : task.children("Count"))
      if (SameValues(each, count, {"Start", "StartOffset"})) same = each;
    if (same) {
      if (seconds(count, "WorkTime") <= seconds(same, "WorkTime")) continue;
      gained += seconds(count, "WorkTime") - seconds(same, "WorkTime");
      set(same, "WorkTime", seconds(count, "WorkTime"));
      set(same, "Time", std::max(seconds(count, "Time"), seconds(same, "Time")));
      continue;
    }
    pugi::xml_node later = task.child("Count");
    while (later && std::strcmp(later.attribute("Start").value(), start) < 0)
      later = later.next_sibling("Count");
    if (later)
      task.insert_copy_before(count, later);
    else
      task.append_copy(count);
    gained += seconds(count, "WorkTime");
  }
  if (gained) set(task, "WorkTime", seconds(task, "WorkTime") + gained);
}

// The outcome of a load that did not end in the file read.
CLoadOutcome Outcome(ELoadKind kind, CStorageReason why, std::string file,
                     int line = CLoadOutcome::WholeFile) {
  CLoadOutcome outcome;
  outcome.Kind = kind;
  outcome.Reason = std::move(why);
  outcome.File = std::move(file);
  outcome.Line = line;
  return outcome;
}

}  // namespace

void CXmlTaskStore::CheckDataFile() {
  DataFilePath = DataFileName;
  NotAFile = {};
  if (ReadOnlyMode) return;  // reading refuses anything but a regular file by itself
  std::error_code error;
  const fs::file_status own = fs::symlink_status(DataFilePath, error);
  if (own.type() == fs::file_type::not_found || own.type() == fs::file_type::regular) return;
  if (own.type() == fs::file_type::symlink) {
    // Link by link, so that a link to a name not made yet still leads to that name.
    fs::path target = DataFilePath;
    for (int hop = 0; hop < 40 && fs::is_symlink(fs::symlink_status(target, error)); ++hop) {
      const fs::path next = fs::read_symlink(target, error);
      target = next.is_absolute() ? next : target.parent_path() / next;
    }
    target = fs::weakly_canonical(target, error);
    const fs::file_status pointed = fs::symlink_status(target, error);
    if (pointed.type() == fs::file_type::regular) {
      DataFilePath = target;
      return;
    }
    if (pointed.type() == fs::file_type::not_found &&
        fs::is_directory(target.parent_path(), error)) {
      DataFilePath = target;  // the first save makes the file there
      return;
    }
    NotAFile = {
        WhatItLinksTo(pointed.type()), {DataFilePath.string(), target.string()}, std::nullopt};
  } else {
    NotAFile = {WhatItIs(own.type()), {DataFilePath.string()}, std::nullopt};
  }
  throw CNotAFileError(NotAFile);
}

CLoadOutcome CXmlTaskStore::Load(CTaskList& list) {
  Report = CLoadReport();
  Loaded = true;  // from here on a file that fails to load is kept aside before any save
  CLoadOutcome outcome;
  // Any end of the load but a damage (memory ran out, above all) leaves the list short of
  // what the file holds, as a damaged file does: no save may replace the file without a copy.
  const auto cutShort = [&](CStorageReason why) {
    if (Report.Source.empty()) Report.Source = DataFilePath;
    Report.Problem =
        Report.Source.string() + ": " +
        (why.Values.empty() ? why.English() : "the load did not complete (" + why.English() + ")");
    KeepFailedFile(list);
    outcome = Outcome(ELoadKind::Unreadable, std::move(why), Report.Source.string());
  };
  try {
    CheckDataFile();
    const std::optional<fs::path> source = ChooseSource(DataFilePath);
    if (!source) {
      Report.Problem = DataFilePath.string() + ": no such file";
      return Outcome(ELoadKind::NoFile, {}, DataFilePath.string());
    }
    Report.Source = *source;
    if (!LoadFrom(*source, list))
      outcome = Outcome(ELoadKind::Unreadable, {"%1", {Report.Problem}, std::nullopt},
                        Report.Source.string());
    else
      outcome.Kind = Report.PassedOver > 0 ? ELoadKind::PartlyRead : ELoadKind::Loaded;
  } catch (const CNotAFileError& error) {
    Report.Problem = error.what();
    return Outcome(ELoadKind::NotAFile, error.Reason(),
                   DataFileName.string());  // never opened, never kept
  } catch (const CDataFileError& error) {
    outcome = Outcome(ELoadKind::Damaged, error.Reason(), error.FileName(),
                      error.Line());  // kept aside already
  } catch (const std::exception& error) {
    cutShort({"%1", {error.what()}, std::nullopt});
  } catch (...) {
    cutShort({QT_TRANSLATE_NOOP("DataFile", "the load did not complete"), {}, std::nullopt});
  }
  outcome.File = outcome.File.empty() ? Report.Source.string() : outcome.File;
  outcome.KeptAs = Report.SetAsideCopy;
  return outcome;
}

bool CXmlTaskStore::LoadFrom(const fs::path& source, CTaskList& list) {
  // A file too large to load in reasonable time and memory is damaged for this program: it
  // is kept aside as it is (linked, not read) and never replaced without that copy.
  if (const std::optional<uint64_t> size = RegularFileSize(source);
      size && *size > MaxDataFileBytes) {
    const auto megabytes = [](uint64_t bytes) {
      return std::to_string((bytes + 999'999) / 1'000'000);
    };
    const CDataFileError error(
        source.string(), CDataFileError::WholeFile,
        {QT_TRANSLATE_NOOP("DataFile",
                           "the file holds %1 MB, more than the %2 MB that Horalog can load"),
         {megabytes(*size), megabytes(MaxDataFileBytes)},
         std::nullopt});
    Report.Problem = error.what();
    KeepFailedFile(list);
    throw error;
  }
  std::string bytes;
  if (!ReadFileBytes(source, bytes, Report.Problem, MaxDataFileBytes)) {
    KeepFailedFile(list);
    return false;
  }
  std::optional<std::string> text = DecodeFileText(std::move(bytes));
  // The text as read, for the line number of an error (the parser changes its buffer). A
  // UTF-16 file with a byte left over is read without that byte, so that its error names
  // the line where the text breaks off.
  const auto readAgain = [file = source] {
    std::string again, problem;
    ReadFileBytes(file, again, problem);
    std::optional<std::string> decoded = DecodeFileText(again);
    if (!decoded && !again.empty()) {
      again.pop_back();
      decoded = DecodeFileText(std::move(again));
    }
    return decoded.value_or(std::string());
  };
  try {
    const CTextSource textSource(source.string(), readAgain);
    // A byte left over in UTF-16 is a file cut short or changed: damaged like any other,
    // never an empty list.
    if (!text)
      throw textSource.ErrorAt(
          std::numeric_limits<ptrdiff_t>::max(),
          {QT_TRANSLATE_NOOP("DataFile", "the UTF-16 text ends in half a character"),
           {},
           std::nullopt});
    ReadDataText(list, *text, textSource, Report, ArchiveReading);
  } catch (const CDataFileError& error) {
    Report.Problem = error.what();
    MoveOldRecords(list);
    KeepFailedFile(list);
    throw;
  }
  MoveOldRecords(list);
  // Partly read: what the load passed over is only in this file, which the next save would
  // replace.
  if (Report.PassedOver > 0) KeepFailedFile(list);
  return true;
}

bool CXmlTaskStore::Save(const CTaskList& list) {
  SaveProblem = {};
  SaveInPlace = false;
  if (ReadOnlyMode) {
    SaveProblem = {QT_TRANSLATE_NOOP("DataFile", "the file is only read"), {}, std::nullopt};
    return false;
  }
  if (*NotAFile.Sentence) {
    SaveProblem = NotAFile;
    return false;
  }
  if (!Loaded) {
    // Not read in this run: replaced now, what it holds would be lost without a copy.
    std::error_code missing;
    if (fs::exists(fs::symlink_status(DataFileName, missing))) {
      SaveProblem = {
          QT_TRANSLATE_NOOP("DataFile", "%1 has not been read yet, so it is not replaced"),
          {DataFileName.string()},
          std::nullopt};
      return false;
    }
  }
  if (!UnkeptFailedFile.empty()) {
    std::error_code missing;
    if (fs::exists(fs::symlink_status(UnkeptFailedFile, missing)) &&
        SetAside(UnkeptFailedFile, list.GetClock().Now(), DataFileMode(DataFilePath)).empty()) {
      SaveProblem = {
          QT_TRANSLATE_NOOP("DataFile", "%1: the file that could not be read cannot be kept aside"),
          {UnkeptFailedFile.string()},
          std::nullopt};
      return false;
    }
    UnkeptFailedFile.clear();
  }
  try {
    const CDocumentMemoryWatch memory;
    pugi::xml_document document;
    BuildDataDocument(list, document);
    std::string written;  // the file's name and the system's words for what went wrong
    bool durable = false;
    if (!memory.RanOut() &&
        WriteDocumentFile(document, DataFilePath, DataFileMode(DataFilePath), &written, &durable)) {
      Loaded = true;  // the file under the name is this list's now
      if (durable) return true;
      // In place, but its folder could not be flushed: not saved for certain.
      SaveInPlace = true;
    }
    // No words: parts of the list are missing from the document.
    SaveProblem = written.empty() ? CStorageReason{OutOfMemory, {}, std::nullopt}
                                  : CStorageReason{"%1", {written}, std::nullopt};
    return false;
  } catch (const std::bad_alloc&) {
    SaveProblem = {
        OutOfMemory, {}, std::nullopt};  // the previous file stays; the next save tries again
    return false;
  }
}

bool CXmlTaskStore::ArchiveTask(const CTaskList& list, const CTask& task) {
  if (ReadOnlyMode) return false;
  // The caller has stopped a measurement of this task, so its interval is in Counts and
  // its seconds in RunWorkSeconds.
  const auto append = [&task](pugi::xml_node tasks) {
    const pugi::xml_node added =
        AppendTaskElement(tasks, task, task.StoredWorkSeconds + task.RunWorkSeconds, false);
    // The same task archived by a run that ended before the save that drops it from the
    // data file: this copy takes the place of that one, and keeps what only that one held.
    std::vector<pugi::xml_node> earlier;
    EachArchived(tasks, "TaskList", "Task", [&](pugi::xml_node element) {
      if (element != added && SameValues(element, added, {"Name", "Created"}))
        earlier.push_back(element);
    });
    if (earlier.empty()) return;
    for (const pugi::xml_node element : earlier) KeepIntervalsOf(element, added);
    earlier.front().parent().insert_move_before(added, earlier.front());
    for (const pugi::xml_node element : earlier) element.parent().remove_child(element);
  };
  return AppendToArchive(ArchiveFilePath, "TaskList", append, list.GetClock().Now(),
                         DataFileMode(DataFilePath));
}

bool CXmlTaskStore::ArchiveEfficiency(const CTaskList& list, const CEfficiency& record) {
  return ArchiveRecords(list, {record});
}

bool CXmlTaskStore::ArchiveRecords(const CTaskList& list, const std::vector<CEfficiency>& records) {
  if (ReadOnlyMode) return false;
  const auto append = [&records](pugi::xml_node days) {
    // A record the archive holds already, the same day with the same seconds, came from a
    // run that ended before the save that drops it from the data file: not appended again.
    // Each one held stands for one record, so that two records of one day (the clock set
    // back) both stay.
    std::vector<pugi::xml_node> held;
    EachArchived(days, "EfficiencyList", "Efficiency",
                 [&](pugi::xml_node element) { held.push_back(element); });
    for (const CEfficiency& record : records) {
      AppendEfficiencyElement(days, record);
      const pugi::xml_node added = days.last_child();
      const auto same = std::find_if(held.begin(), held.end(), [&](pugi::xml_node element) {
        return SameValues(element, added, {"Date", "Time", "PauseTime", "WorkTime"});
      });
      if (same == held.end()) continue;
      held.erase(same);
      days.remove_child(added);
    }
  };
  return AppendToArchive(ArchiveFilePath, "EfficiencyList", append, list.GetClock().Now(),
                         DataFileMode(DataFilePath));
}

void CXmlTaskStore::MoveOldRecords(CTaskList& list) {
  if (Report.OldRecords.empty()) return;
  std::vector<CEfficiency> old;
  for (const size_t place : Report.OldRecords) old.push_back(list.Efficiencies[place]);
  // The whole batch goes in one archive cycle, not one read and write per record.
  if (!ReadOnlyMode && !ArchiveRecords(list, old)) return;
  std::vector<CEfficiency> kept;
  kept.reserve(list.Efficiencies.size() - old.size());
  size_t next = 0;
  for (size_t place = 0; place < list.Efficiencies.size(); ++place) {
    if (next < Report.OldRecords.size() && Report.OldRecords[next] == place)
      ++next;
    else
      kept.push_back(list.Efficiencies[place]);
  }
  list.Efficiencies = std::move(kept);
  Report.Archived = std::move(old);
}

void CXmlTaskStore::KeepFailedFile(const CTaskList& list) {
  if (ReadOnlyMode) return;
  // Until a copy exists, every save first tries again to make one.
  UnkeptFailedFile = Report.Source;
  try {
    const CDateTime now = list.GetClock().Now();
    const mode_t mode = DataFileMode(DataFilePath);
    Report.SetAsideCopy = SetAside(Report.Source, now, mode);
    if (!Report.SetAsideCopy.empty()) UnkeptFailedFile.clear();
    // Beside a damaged file, a backup of an interrupted save may hold the last whole data.
    const fs::path backup = WithSuffix(DataFilePath, ".bkp");
    std::error_code missing;
    if (Report.Source != backup && fs::exists(backup, missing)) SetAside(backup, now, mode);
  } catch (const std::bad_alloc&) {
    // No memory for the copy now: the next save tries again.
  }
}
