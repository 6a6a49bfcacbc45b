/*
 * Decides which days and tasks an export keeps. Days are compared as yyyymmdd numbers, so the time
 * of day plays no part, and an unset bound or name keeps everything.
 */
#include "export/ExportFormats.h"
#include "model/CaseFold.h"

namespace {

int DayNumber(const CDateTime& moment) {
  return moment.Year * 10000 + moment.Month * 100 + moment.Day;
}

}  // namespace

bool CExportFilter::KeepsDay(const CDateTime& moment) const {
  const int day = DayNumber(moment);
  return (!From || day >= DayNumber(*From)) && (!To || day <= DayNumber(*To));
}

bool CExportFilter::KeepsTask(const CTask& task) const {
  return !Task || EqualsIgnoringCase(task.Name, *Task);
}
