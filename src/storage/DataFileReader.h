#pragma once
// The loader: fills a task list from the decoded text of a data file.
#include <string>
#include <string_view>

#include "model/TaskList.h"
#include "storage/DocumentFile.h"
#include "storage/LoadReport.h"

// Parses the text (in its own buffer, which the parser changes) and applies it to the list: the
// settings from the root element, and, when the root is named Horalog, every TaskList and
// EfficiencyList in document order; then the task that carried Active becomes the only active one
// and the list is sorted. Records of earlier days are appended to Efficiencies; those two years old
// or more are noted in report.OldRecords for the caller to move to the archive. A record of today
// goes into DayEfficiency and report.Today.
//
// What the program does not read is kept for the save to write back: the attributes that the
// reader of an element does not take and the other child nodes (elements, comments, text) of
// the root, the two lists, a task, an interval and a record go with that element in the
// model (CKept), and the nodes around the root into list.Kept. What cannot be read or kept
// (a task that lacks a required attribute, an interval or record that lacks one or whose
// date cannot exist, a value that is not read as the file says it) is counted in
// report.PassedOver.
//
// Raises CDataFileError (file name, line, reason) for text that is not well-formed, a
// Created date that cannot exist and a ShowAtStartup that is no boolean; what was applied
// before stays, in order.
//
// Read as the archive (`archive`), a record of the same day and seconds as one read before
// it is a second copy of that one, which an earlier version appended again after a run that
// ended before its save: it is left out, and not counted as passed over.
void ReadDataText(CTaskList& list, std::string& text, const CTextSource& source,
                  CLoadReport& report, bool archive = false);
