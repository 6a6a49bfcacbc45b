#pragma once
// A main window on a fake clock, with its model initialised and the artwork loaded, as
// after start-up without a data file; helpers add tasks and let seconds pass the way the
// state timer does.
#include <memory>
#include <string>

#include "FakeClock.h"
#include "TaskBuilder.h"
#include "app/MainWindow.h"
#include "app/QtRowRenderer.h"

class TestWindow {
 public:
  FakeClockSource Source{At(2026, 3, 10, 9, 0, 0)};
  CClock Clock{Source};
  CQtRowRenderer Renderer;
  CTaskList Model{(Clock.Refresh(), Clock)};
  TfrmMain Window{Model};

  TestWindow() {
    Model.SetRenderer(&Renderer);
    Model.Init(TfrmMain::TaskRowCount);
    Window.InitWindowFromModel();
  }

  // Adds a task as the task editor does and shows the list again.
  CTask* Add(const std::string& name, const std::string& category = "", uint32_t storedSeconds = 0,
             uint8_t priority = 128) {
    CTask* added = AddTask(Model, {name, priority, category, storedSeconds});
    Show();
    return added;
  }
  // Tasks "Task 01", "Task 02", ... in this order (equal priorities keep it).
  void AddMany(int count) {
    for (int i = 1; i <= count; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "Task %02d", i);
      Add(name);
    }
  }
  // Scroll range, scroll bar, drawing and rows, as after a change of the list.
  void Show() { Window.RefreshRows(); }
  // Lets seconds pass with one state-timer tick each.
  void Tick(int seconds = 1) {
    for (int i = 0; i < seconds; ++i) {
      Source.Advance(1000);
      Model.Redraw();
      Window.RepaintRows();
    }
  }
};
