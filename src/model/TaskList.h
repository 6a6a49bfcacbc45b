#pragma once
// The heart of the program: every task, category and daily record, the settings, the
// one measurement and the booking of its seconds at every tick.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Clock.h"
#include "Efficiency.h"
#include "EfficiencyCounter.h"
#include "Measurement.h"
#include "RowRenderer.h"
#include "Task.h"
#include "TaskStore.h"

class CTaskList {
 public:
  // The counters and the measurement start at the clock's present snapshot.
  explicit CTaskList(CClock& clock);
  ~CTaskList();
  CTaskList(const CTaskList&) = delete;
  CTaskList& operator=(const CTaskList&) = delete;

  // Where pictures are drawn and data is stored; either may be left unset.
  void SetRenderer(IRowRenderer* renderer) { Renderer = renderer; }
  void SetStore(ITaskStore* store) { Store = store; }
  IRowRenderer* GetRenderer() const { return Renderer; }
  CClock& GetClock() const { return Clock; }

  // Life cycle. Init loads the skins and the data file; a damaged data file raises the
  // loader's error, which passes through unchanged.
  bool Init(uint32_t rowCount);
  bool Shutdown();

  // Tasks and categories. A refused object is destroyed with its unique_ptr.
  std::unique_ptr<CTask> NewTask();
  bool AddTask(std::unique_ptr<CTask> task);
  std::unique_ptr<CCategory> NewCategory(std::string name = "Category");
  // Refuses a category that this list did not issue and one whose name, without regard
  // to case, another category or the unassigned name has: names find categories.
  bool AddCategory(std::unique_ptr<CCategory> category);
  // The category of that name without regard to case, or null.
  CCategory* FindCategory(const std::string& text) const;
  CCategory* ResolveCategory(const std::string& text);
  static const std::string& GetUnassignedName();
  uint32_t TaskCount() const { return static_cast<uint32_t>(Tasks.size()); }
  uint32_t CategoryCount() const { return static_cast<uint32_t>(Categories.size()); }
  CCategory* GetCategory(uint32_t index) const;
  CTask* GetActiveTask() const;
  bool Sort();

  // Adds many tasks at once, as the loader does: while a CBulkAdd lives, AddTask appends
  // without sorting, and the list is put in order once when the last one ends (also when
  // an error leaves the load). The order is the one AddTask gives task by task, since the
  // sort is stable and AddTask places a task after its equals; the cost is n log n
  // instead of n² comparisons for a file of n tasks.
  class CBulkAdd {
   public:
    explicit CBulkAdd(CTaskList& list);
    ~CBulkAdd();
    CBulkAdd(const CBulkAdd&) = delete;
    CBulkAdd& operator=(const CBulkAdd&) = delete;

   private:
    CTaskList& List;
  };

  // Rows: row 0 is the first visible row, showing Tasks[FirstVisible]. Only the tasks in
  // the rows have row pictures (CTask::Bitmap): whatever changes which tasks the rows show
  // (adding, deleting, sorting, scrolling, Redraw after a change from outside) gives the
  // tasks that come into the rows a picture, drawn at once, and takes them from the tasks
  // that leave.
  CTask* GetRowTask(uint32_t row) const;
  bool IsRowActive(uint32_t row) const;
  bool SelectRow(uint32_t row);
  bool DeleteRow(uint32_t row);
  uint32_t VisibleRowCount() const;
  void SetFirstVisible(uint32_t index);
  void ScrollToTask(const CTask* task);

  // Measurement.
  bool IsMeasuring() const { return Measurement.Running; }
  bool IsPaused() const { return Measurement.Running && Measurement.Paused; }
  void StartMeasuring();
  void StopMeasuring();
  void PauseMeasuring() { Measurement.Pause(); }
  void ResumeMeasuring() { Measurement.Resume(); }
  // The tick: refresh the clock, book the seconds, handle a change of date, draw the rows
  // whose tasks changed and the gauge.
  bool Redraw();
  // The tick without drawing, for when nobody sees the pictures.
  void UpdateNow();
  void Update();
  void PushEfficiency();  // a second record of a day is added to the first

  // Pictures and storage; each does nothing harmful when its layer is not set.
  bool LoadSkinBitmaps();
  void DrawGauge();
  bool Load();
  bool Save();
  bool ArchiveTask(const CTask& task);
  bool ArchiveEfficiency(const CEfficiency& record);

  // Settings.
  int32_t MaxIdleSeconds = 60;  // within FewestIdleSeconds ... MostIdleSeconds
  static constexpr int32_t FewestIdleSeconds = 5;
  static constexpr int32_t MostIdleSeconds = 9999;
  // An idle limit read from outside (the data file, the options window) brought into the
  // range: the nearest end for a number beyond it.
  static int32_t ClampIdleSeconds(int64_t seconds) {
    return static_cast<int32_t>(seconds < FewestIdleSeconds ? FewestIdleSeconds
                                : seconds > MostIdleSeconds ? MostIdleSeconds
                                                            : seconds);
  }
  char HotKey = 'T';
  uint8_t SortBy = 0;  // 0 priority, 1 name, anything else category
  bool ShowAtStartup = true;

  std::vector<CEfficiency> Efficiencies;
  std::vector<std::unique_ptr<CTask>> Tasks;

  std::unique_ptr<CBitmap> RowBitmap, ActiveRowBitmap, GaugeBackground, GaugeBitmap,
      DialogBitmap, DialogTitleBitmap;
  uint32_t TransparentColor = 0x00FF00;  // 0x00BBGGRR: pure green

  uint32_t RowCount = 0;
  uint32_t FirstVisible = 0;
  uint32_t NextCategoryId = 1;
  uint32_t NextTaskId = 1;

  CEfficiencyCounter RunEfficiency;
  CEfficiencyCounter DayEfficiency;
  CMeasurement Measurement;

 private:
  friend class CTask;
  // Gives the tasks in the rows their pictures and takes them from the rest.
  void UpdateRowPictures();
  // A task with a picture is going.
  void ForgetRowPicture(const CTask* task);

  // Whether a category may take the name (folded) without two categories sharing one.
  bool NameIsFree(const std::u32string& folded) const;

  void ReleaseSkinBitmaps();
  // Puts the task at its place by the current order; the rest keep theirs. The rows'
  // pictures are the caller's.
  void InsertSorted(std::unique_ptr<CTask> task);
  // Sort without the rows' pictures.
  void SortTasks();

  std::vector<std::unique_ptr<CCategory>> Categories;  // in the order they were added
  // Every category under its case-folded name (FoldCase): the lookup by name costs the
  // name's length, whatever the number of categories.
  std::unordered_map<std::u32string, CCategory*> CategoriesByName;

  // The tasks that have a row picture: those in the rows at the last UpdateRowPictures.
  std::vector<CTask*> PicturedTasks;

  CClock& Clock;
  int OpenBulkAdds = 0;
  bool BulkAdded = false;  // a task was appended during the open bulk adds
  IRowRenderer* Renderer = nullptr;
  ITaskStore* Store = nullptr;
};

// The order of the rows for a SortBy value: true when a comes before b.
bool TaskComesBefore(uint8_t sortBy, const CTask& a, const CTask& b);
