#pragma once
// Saves that tell their generation everywhere, for the tests that kill a saving process
// (CrashSafetyTest.cpp on Linux, CrashSafetyWindowsTest.cpp and SaveLoop.cpp on Windows).
#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>

#include "FakeClock.h"
#include "TaskBuilder.h"
#include "model/TaskList.h"
#include "storage/XmlTaskStore.h"

// A model that tells its generation everywhere: the number of tasks and of intervals and
// every task's WorkTime follow from it, so a file cut short or mixed cannot pass for whole.
inline void FillGeneration(CTaskList& list, uint32_t generation) {
  list.Tasks.clear();
  list.SortBy = 1;
  const int tasks = 40 + static_cast<int>(generation % 40);
  for (int i = 0; i < tasks; ++i) {
    auto task = list.NewTask();
    task->Name = "task " + std::to_string(1000 + i);
    task->Description = "generation " + std::to_string(generation) + "\r\nsecond line";
    task->StoredWorkSeconds = generation;
    for (uint32_t c = 0; c < 3 + generation % 5; ++c)
      task->Counts.push_back(
          CCount{At(2011, 6, 1 + static_cast<int>(c), 9), static_cast<int32_t>(generation), 1});
    list.AddTask(std::move(task));
  }
}

// The generation that the data file holds, or -1 when it is not one whole generation.
inline int64_t GenerationOnDisk(const std::filesystem::path& file, CClock& clock) {
  CTaskList loaded(clock);
  CXmlTaskStore store = CXmlTaskStore::ReadOnly(file);
  loaded.SetStore(&store);
  if (!loaded.Load().Read() || loaded.Tasks.empty()) return -1;
  const uint32_t generation = loaded.Tasks[0]->StoredWorkSeconds;
  if (loaded.TaskCount() != 40 + generation % 40) return -1;
  for (const auto& task : loaded.Tasks) {
    if (task->StoredWorkSeconds != generation || task->Counts.size() != 3 + generation % 5 ||
        task->Description != "generation " + std::to_string(generation) + "\r\nsecond line")
      return -1;
    for (const CCount& count : task->Counts)
      if (count.Time != static_cast<int32_t>(generation)) return -1;
  }
  return generation;
}
