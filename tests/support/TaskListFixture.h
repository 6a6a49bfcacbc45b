#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeClock.h"
#include "TaskBuilder.h"
#include "model/TaskList.h"

// A list on a fake clock with helpers to add tasks and let seconds pass tick by tick,
// as the running program does.
struct TaskListFixture : ::testing::Test {
  FakeClockSource source{At(2026, 3, 10, 9, 0, 0)};
  CClock clock{source};
  CTaskList list{Refreshed(clock)};  // built at the first snapshot, as at start-up

  static CClock& Refreshed(CClock& c) {
    c.Refresh();
    return c;
  }

  void SetUp() override { list.RowCount = 6; }

  // Lets the program start at the given local time.
  void StartAt(CDateTime now) {
    source.SetNow(now);
    clock.Refresh();
    list.RunEfficiency.Reset();
    list.DayEfficiency.Reset();
    list.Measurement = CMeasurement(clock);
  }

  CTask* Add(const std::string& name, uint8_t priority = 128, const std::string& category = "") {
    CTask* added = AddTask(list, {name, priority, category});
    EXPECT_TRUE(added);
    return added;
  }
  void AddMany(int count) {
    for (int i = 0; i < count; ++i) Add("Task " + std::string(1, static_cast<char>('A' + i)));
  }
  // Lets the given seconds pass with one tick a second.
  void Tick(int seconds = 1) {
    for (int i = 0; i < seconds; ++i) {
      source.Advance(1000);
      list.Redraw();
    }
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& task : list.Tasks) names.push_back(task->Name);
    return names;
  }
};
