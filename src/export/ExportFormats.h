#pragma once
// What horalog-export prints: the loaded data as JSON, or its intervals as CSV.
#include <string>

#include "LoadReport.h"
#include "TaskList.h"

// One line of JSON: settings, tasks in list order with their intervals, the past days kept
// in the list, today's record (or null) and the records that leave for the archive. Times
// are in the data file's formats.
std::string ExportJson(const CTaskList& list, const CLoadReport& report);

// One row per interval: Task,Category,Start,Time,WorkTime, quoted as RFC 4180 asks,
// every line ending in CR LF.
std::string ExportCsv(const CTaskList& list);
