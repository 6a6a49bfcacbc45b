#pragma once
// What the statistics page draws, for the statistics viewer to hand it: compact JSON that the
// page reads without a date to parse,
//   {"format": "horalog-statistics-2",
//    "tasks": [{"name", "description", "category", "priority", "workTime", "archived"}, ...],
//    "intervals": [task, n, n times (day step, second, time, work), task, n, ...],
//    "clockChanges": [interval, after, by, ...],
//    "records": [day, run, pause, work, ...]}
// The intervals come task by task: task is the index in "tasks", n how many of its intervals
// follow. A day is counted from 1970-01-01 (the calendar day of the start, as the file has
// it); an interval gives its day as the step from the task's interval before (the first from
// 0), which keeps ten years of intervals a third shorter than whole day numbers would. second:
// of that day; the other figures in seconds, unsigned 32-bit. The records are the past days,
// today's and those leaving for the archive, with whole day numbers; a record's run time is
// never less than its pause and work together. clockChanges names the
// intervals during which the local clock changed (summer time began or ended): the interval's
// place among all those of "intervals" (from 0, in the order written), the seconds after its
// start when the clock changed, and by how many seconds (-3600: back an hour), so that the page
// puts the work after it into the hours the clock showed. A page that does not know the key
// passes over it.
// The archive's tasks follow the data file's, marked archived; what both hold (a save cut
// off after the archive was written: a task of the same name and creation, a record of the
// same day) is taken from the data file only.
#include <filesystem>
#include <functional>
#include <string>

#include "export/ExportOutput.h"
#include "model/TaskList.h"
#include "storage/DataFileError.h"
#include "storage/LoadReport.h"

struct CLoadedList {
  const CTaskList& List;
  const CLoadReport& Report;
};

void ExportPageData(COutput& out, const CLoadedList& data, const CLoadedList* archive);

// Reads the data file and the archive beside it (Archive/HoralogArchive.xml) as the program
// reads them, writing nothing anywhere, and writes the page's data. Empty when written, else
// the data file's problem (nothing written then; *missing tells whether there was no file at
// all). An archive that cannot be read is left out; *archiveProblem then says why. A damaged
// file's problem is worded by wordDamage when given (the viewer's in the user's language),
// else it is the loader's English message.
using FWordDamage = std::function<std::string(const CLoadOutcome& damaged)>;
std::string WriteStatistics(COutput& out, CClock& clock, const std::filesystem::path& dataFile,
                            bool* missing, std::string* archiveProblem,
                            const FWordDamage& wordDamage = nullptr);
