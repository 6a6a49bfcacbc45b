#pragma once
// Adds a task to a list the way the task editor does: a new task of the list with its name,
// priority, category (found or made in the list, case-insensitively) and the seconds stored
// by earlier runs; the list sorts it in and draws its row.
#include <cstdint>
#include <memory>
#include <string>

#include "model/TaskList.h"

struct CTaskFields {
  std::string Name;
  uint8_t Priority = 128;
  std::string Category;  // empty: unassigned
  uint32_t StoredSeconds = 0;
};

// The added task, or null when the list refused it.
inline CTask* AddTask(CTaskList& list, const CTaskFields& fields) {
  std::unique_ptr<CTask> task = list.NewTask();
  if (!task) return nullptr;
  task->Name = fields.Name;
  task->Priority = fields.Priority;
  task->StoredWorkSeconds = fields.StoredSeconds;
  if (!fields.Category.empty()) task->SetCategory(list.ResolveCategory(fields.Category));
  CTask* added = task.get();
  return list.AddTask(std::move(task)) ? added : nullptr;
}

// The first task of that name, or null.
inline CTask* TaskNamed(const CTaskList& list, const std::string& name) {
  for (const auto& task : list.Tasks)
    if (task->Name == name) return task.get();
  return nullptr;
}
