#pragma once
// A task of the list, its measured intervals and its category.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/DateTime.h"
#include "model/Kept.h"
#include "model/RowRenderer.h"

class CTaskList;

// One measured interval of a task.
struct CCount {
  CDateTime Start;
  int32_t Time = 0;      // wall seconds, pauses included
  int32_t WorkTime = 0;  // Time less every pause second
  // Measured in this run of the program: its work is part of the task's RunWorkSeconds
  // rather than of StoredWorkSeconds. Not stored; every interval read is an earlier run's.
  bool ThisRun = false;
  // What the data file held on this interval that the program does not read; stays with the
  // interval when it is changed, and with the first part when it is split.
  CKeptRef Kept = nullptr;
};

class CCategory {
 public:
  explicit CCategory(CTaskList* owner, std::string name = "Category")
      : Owner(owner), Name(std::move(name)) {}

  // Read only: the list finds its categories by their names, so a name never changes.
  const std::string& GetName() const { return Name; }

  uint32_t Id = 0;  // 0: no list issued it
  CTaskList* Owner;

 private:
  friend class CTaskList;
  std::string Name;
};

class CTask {
 public:
  explicit CTask(CTaskList* owner) : Owner(owner) {}
  // A task that goes while it is shown leaves its list's account of row pictures.
  ~CTask();
  CTask(const CTask&) = delete;
  CTask& operator=(const CTask&) = delete;

  // Draws the row picture when it is dirty; false without a picture or an owner.
  bool Render();
  // Marks the row for drawing and draws it.
  void Invalidate();
  // Refuses (false) a category that no list issued or that another list owns.
  bool SetCategory(CCategory* category);
  // The category's name, or "(unassigned)".
  const std::string& GetCategoryName() const;

  // Work seconds of this run of the program: the row's upper time.
  uint32_t RunSeconds() const { return RunWorkSeconds + CurrentWorkSeconds; }
  // All work seconds ever: the row's lower time and the stored WorkTime.
  uint32_t TotalSeconds() const { return StoredWorkSeconds + RunWorkSeconds + CurrentWorkSeconds; }

  // The row picture, only while the task is shown in one of its list's rows: the list
  // makes it when the task comes into a row and releases it when the task leaves them.
  std::unique_ptr<CBitmap> Bitmap;
  uint8_t Priority = 128;
  std::string Name = "Task";
  std::string Description;  // line breaks are CR LF
  std::vector<CCount> Counts;
  CCategory* Category = nullptr;  // not owned; null means unassigned
  uint32_t Id = 0;                // 0: no list issued it
  bool Active = false;
  bool Dirty = true;
  CDateTime Created;
  uint32_t StoredWorkSeconds = 0;
  uint32_t RunWorkSeconds = 0;
  uint32_t CurrentWorkSeconds = 0;
  CTaskList* Owner;
  CKept Kept;  // what the data file held on this task that the program does not read
  int32_t CategoryLeft = 0;
  int32_t CategoryRight = 0;
  int32_t NameLeft = 0;
  int32_t NameRight = 0;
  int32_t TimeRight = 0;

 private:
  friend class CTaskList;
  // Makes the row picture and draws it.
  bool CreateBitmap();
};
