#pragma once
// What a screen reader says for the main window's pictures, which carry their texts as
// pixels: a task row says what the row shows, the header's gauge its figures. English
// unless a translate function is given (Wording.h).
#include <string>

#include "model/Wording.h"

class CTask;
class CTaskList;

// "Email, measuring, 0:12:04 this run, 3:10:00 in all": the name's beginning (SpokenName,
// ShownText.h); "measuring", "paused"
// or "selected" for the active task (nothing for the others); the run's and the total
// work as the row shows them, left out while the task has none.
std::string RowSpokenName(const CTaskList& list, const CTask& task, FTranslate translate = nullptr);

// "Category: Work", or the unassigned name for a task without a category.
std::string RowSpokenDescription(const CTask& task, FTranslate translate = nullptr);

// What the row's buttons say: "Edit Email" and "Delete Email", with the name's beginning as
// RowSpokenName has it.
std::string EditButtonSpokenName(const CTask& task, FTranslate translate = nullptr);
std::string DeleteButtonSpokenName(const CTask& task, FTranslate translate = nullptr);

// "Efficiency 45 %, 1:02:03 since the program started".
std::string GaugeSpokenName(const CTaskList& list, FTranslate translate = nullptr);
