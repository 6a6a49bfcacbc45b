#pragma once
// What horalog-export prints: the loaded data as JSON, or its intervals as CSV, written to
// a COutput as it goes.
#include "ExportOutput.h"
#include "LoadReport.h"
#include "TaskList.h"

// One line of JSON: settings, tasks in list order with their intervals, the past days kept
// in the list, today's record (or null) and the records that leave for the archive. Times
// are in the data file's formats.
void ExportJson(COutput& out, const CTaskList& list, const CLoadReport& report);

// One row per interval: Task,Category,Start,Time,WorkTime, quoted as RFC 4180 asks,
// every line ending in CR LF.
void ExportCsv(COutput& out, const CTaskList& list);
