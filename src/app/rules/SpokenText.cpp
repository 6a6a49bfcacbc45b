#include "SpokenText.h"

#include "StateRules.h"
#include "TaskList.h"

std::string RowSpokenName(const CTaskList& list, const CTask& task) {
  std::string text = task.Name;
  if (task.Active) text += !list.IsMeasuring() ? ", selected" : list.IsPaused() ? ", paused" : ", measuring";
  if (task.TotalSeconds() > 0)
    text += ", " + FormatDuration(task.RunSeconds()) + " this run, " + FormatDuration(task.TotalSeconds()) + " in all";
  return text;
}

std::string RowSpokenDescription(const CTask& task) { return "Category: " + task.GetCategoryName(); }

std::string GaugeSpokenName(const CTaskList& list) {
  return "Efficiency " + std::to_string(list.RunEfficiency.Percent) + " %, " +
         FormatDuration(list.RunEfficiency.ElapsedSeconds) + " since the program started";
}
