#pragma once
// What horalog-export prints: the loaded data as JSON, or its intervals as CSV, written to
// a COutput as it goes.
#include <optional>
#include <string>

#include "export/ExportOutput.h"
#include "model/TaskList.h"
#include "storage/LoadReport.h"

// What --from, --to and --task keep. The date range keeps the intervals that start on one
// of its days and the daily records of its days (both ends included, the time of day plays
// no part); the task name keeps the tasks of that whole name, case ignored as for category
// names (FoldCase). Daily records belong to the day, not to a task: the name leaves them.
// A task that is kept is written with its own fields as the file has them (WorkTime stays
// its total of all time), only its intervals are filtered.
struct CExportFilter {
  std::optional<CDateTime> From, To;  // days
  std::optional<std::string> Task;

  bool KeepsDay(const CDateTime& moment) const;
  bool KeepsTask(const CTask& task) const;
};

// One line of JSON: settings, tasks in list order with their intervals, the past days kept
// in the list, today's record (or null) and the records that leave for the archive. Times
// are in the data file's formats. The settings are every attribute of the data file's root:
// the ones the program reads as numbers and booleans, in the order the program writes them,
// then those it keeps unread, as strings in the order read.
void ExportJson(COutput& out, const CTaskList& list, const CLoadReport& report,
                const CExportFilter& filter = {});

// One row per interval: Task,Category,Start,Time,WorkTime, quoted as RFC 4180 asks,
// every line ending in CR LF. A text that a spreadsheet would run as a formula, also after
// leading spaces or after a comma, semicolon, tab or line break inside it, begins with an
// apostrophe; one with a semicolon or a leading space is quoted too.
void ExportCsv(COutput& out, const CTaskList& list, const CExportFilter& filter = {});
