#pragma once
// The loader: fills a task list from the decoded text of a data file.
#include <string>
#include <string_view>

#include "DocumentFile.h"
#include "LoadReport.h"
#include "TaskList.h"

// Parses the text (in its own buffer, which the parser changes) and applies it to the list: the settings from the root element, and,
// when the root is named Horalog, every TaskList and EfficiencyList in document order;
// then the task that carried Active becomes the only active one and the list is sorted.
// Records of earlier days are appended to Efficiencies; those two years old or more are
// noted in report.OldRecords for the caller to move to the archive. A record of today
// goes into DayEfficiency and report.Today.
//
// Raises CDataFileError (file name, line, reason) for text that is not well-formed, a
// Created date that cannot exist and a ShowAtStartup that is no boolean; what was applied
// before stays, in order.
void ReadDataText(CTaskList& list, std::string& text, const CTextSource& source, CLoadReport& report);
