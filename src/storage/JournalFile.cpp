/*
 * Keeps the journal as one "Journal" XML element whose attributes hold a single CJournalEntry: the
 * task, the interval's times and the day's growth. Write builds the document and hands it to
 * WriteDocumentFile with the data file's permissions. Read reverses this: it decodes the bytes
 * with DecodeFileText, parses them, and refuses the whole entry when any required attribute or
 * number is missing or unreadable. Remove deletes the file, or else empties it, and Read then
 * gives no entry for it.
 */
#include "storage/JournalFile.h"

#include <pugixml.hpp>

#include <system_error>

#include "storage/DataFileNames.h"
#include "storage/DataFileWriter.h"
#include "storage/DataValues.h"
#include "storage/DocumentFile.h"
#include "storage/FileAccess.h"
#include "storage/TextEncoding.h"

CJournalFile::CJournalFile(const std::filesystem::path& dataFile)
    : DataFilePath(dataFile), FilePath(WithSuffix(dataFile, JournalSuffix)) {}

bool CJournalFile::Write(const CJournalEntry& entry) const {
  const CDocumentMemoryWatch memory;
  pugi::xml_document document;
  StartDocument(document);
  pugi::xml_node root = document.append_child("Journal");
  const auto number = [&root](const char* name, int32_t value) {
    // Negative values are stored as their uint32 bit pattern, so -5 is written as 4294967291; Read
    // casts them back the same way.
    SetNumber(root, name, static_cast<uint32_t>(value));
  };
  SetText(root, "Task", entry.TaskName);
  SetDate(root, "Created", DateTimeText(entry.TaskCreated));
  SetDate(root, "Start", DateTimeText(entry.Interval.Start));
  number("Time", entry.Interval.Time);
  number("WorkTime", entry.Interval.WorkTime);
  SetDate(root, "Day", DateText(entry.DayGrowth.Date));
  SetDate(root, "StartOffset", UtcOffsetText(entry.Interval.Start.UtcOffset));
  number("DayTime", entry.DayGrowth.Time);
  number("DayPauseTime", entry.DayGrowth.PauseTime);
  number("DayWorkTime", entry.DayGrowth.WorkTime);
  // A document built after memory ran out may lack attributes, so nothing is written and the
  // previous journal stays.
  if (memory.RanOut()) return false;
  return WriteDocumentFile(document, FilePath, DataFileMode(DataFilePath));
}

std::optional<CJournalEntry> CJournalFile::Read(const CClock& clock) const {
  std::string bytes, problem;
  // A missing, non-regular or unreadable journal gives no entry; the reason left in problem is not
  // used.
  if (!ReadFileBytes(FilePath, bytes, problem)) return std::nullopt;
  try {
    std::optional<std::string> text = DecodeFileText(std::move(bytes));
    if (!text) return std::nullopt;
    pugi::xml_document document;
    ParseDocument(document, *text,
                  CTextSource(FilePath.filename().string(), [] { return std::string(); }));
    const pugi::xml_node root = document.child("Journal");
    // StartOffset is not required, so a journal written without it still reads.
    const char* wanted[] = {"Task", "Created", "Start",        "Time",       "WorkTime",
                            "Day",  "DayTime", "DayPauseTime", "DayWorkTime"};
    for (const char* name : wanted)
      if (!root.attribute(name)) return std::nullopt;
    const auto number = [&](const char* name) -> std::optional<int32_t> {
      const int64_t value = ReadInteger(root.attribute(name).value(), -1);
      // A result below zero counts as unreadable. The uint32 step undoes Write's cast, so
      // 4294967291 comes back as -5.
      if (value < 0) return std::nullopt;
      return static_cast<int32_t>(static_cast<uint32_t>(value));
    };
    CJournalEntry entry;
    entry.TaskName = root.attribute("Task").value();
    // Invalid UTF-8 becomes U+FFFD and characters XML cannot hold are dropped.
    CleanText(entry.TaskName);
    entry.TaskCreated = ReadDateTimeValue(root.attribute("Created").value(), clock);
    entry.Interval.Start = ReadDateTimeValue(root.attribute("Start").value(), clock);
    // The offset as the data file holds it; a journal of an earlier version has none.
    const std::optional<int32_t> offset = ReadUtcOffset(root.attribute("StartOffset").value());
    entry.Interval.Start = offset ? entry.Interval.Start.WithOffset(*offset)
                                  : Zoned(clock.Zone(), entry.Interval.Start);
    entry.DayGrowth.Date = ReadDateValue(root.attribute("Day").value(), clock);
    const auto time = number("Time"), work = number("WorkTime"), dayTime = number("DayTime"),
               dayPause = number("DayPauseTime"), dayWork = number("DayWorkTime");
    // One unreadable number refuses the whole entry, so that no part of it is booked.
    if (!time || !work || !dayTime || !dayPause || !dayWork) return std::nullopt;
    entry.Interval.Time = *time;
    entry.Interval.WorkTime = *work;
    entry.DayGrowth.Time = *dayTime;
    entry.DayGrowth.PauseTime = *dayPause;
    entry.DayGrowth.WorkTime = *dayWork;
    return entry;
  } catch (const std::exception&) {
    return std::nullopt;  // not well-formed, or a date that cannot exist
  }
}

bool CJournalFile::Remove() const {
  if (RemoveFile(FilePath)) return true;
  // Emptying needs only the file's own permission, not the folder's.
  return EmptyFile(FilePath);
}
