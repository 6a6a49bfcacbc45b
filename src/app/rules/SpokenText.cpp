/*
 * Builds what a screen reader speaks for task rows, their edit and delete buttons, and the header
 * gauge. Every wording goes through Spoken, which passes the "SpokenText" context to Say. FillIn
 * then fills its %1 and %2, with names from SpokenName and durations from FormatDuration.
 * QT_TRANSLATE_NOOP marks each wording so Qt's translation tools find it without translating it
 * here.
 */
#include "app/rules/SpokenText.h"

#include "app/rules/StateRules.h"
#include "model/ShownText.h"
#include "model/TaskList.h"

namespace {
std::string Spoken(FTranslate translate, const char* text) {
  return Say(translate, "SpokenText", text);
}
}  // namespace

std::string RowSpokenName(const CTaskList& list, const CTask& task, FTranslate translate) {
  std::string text = SpokenName(task.Name);
  // The suffix comes from the list's state. An active task reads "selected" while nothing is
  // measured, and paused is only tested once a measurement runs.
  if (task.Active)
    text += !list.IsMeasuring() ? Spoken(translate, QT_TRANSLATE_NOOP("SpokenText", ", selected"))
            : list.IsPaused()   ? Spoken(translate, QT_TRANSLATE_NOOP("SpokenText", ", paused"))
                                : Spoken(translate, QT_TRANSLATE_NOOP("SpokenText", ", measuring"));
  // A task with no total work gets no times at all, not even its run time.
  if (task.TotalSeconds() > 0)
    text += FillIn(Spoken(translate, QT_TRANSLATE_NOOP("SpokenText", ", %1 this run, %2 in all")),
                   {FormatDuration(task.RunSeconds()), FormatDuration(task.TotalSeconds())});
  return text;
}

std::string RowSpokenDescription(const CTask& task, FTranslate translate) {
  // Without a category the model's name for none, "(unassigned)", as the row shows it.
  const std::string category =
      task.Category ? SpokenName(task.GetCategoryName())
                    : Say(translate, "ModelText", QT_TRANSLATE_NOOP("ModelText", "(unassigned)"));
  return FillIn(Spoken(translate, QT_TRANSLATE_NOOP("SpokenText", "Category: %1")), {category});
}

std::string EditButtonSpokenName(const CTask& task, FTranslate translate) {
  return FillIn(Spoken(translate, QT_TRANSLATE_NOOP("SpokenText", "Edit %1")),
                {SpokenName(task.Name)});
}

std::string DeleteButtonSpokenName(const CTask& task, FTranslate translate) {
  return FillIn(Spoken(translate, QT_TRANSLATE_NOOP("SpokenText", "Delete %1")),
                {SpokenName(task.Name)});
}

std::string GaugeSpokenName(const CTaskList& list, FTranslate translate) {
  // The percent is written with std::to_string, and the wording puts a space before "%".
  return FillIn(
      Spoken(translate,
             QT_TRANSLATE_NOOP("SpokenText", "Efficiency %1 %, %2 since the program started")),
      {std::to_string(list.RunEfficiency.Percent), FormatDuration(list.RunEfficiency.TotalTime())});
}
