#pragma once
// The heart of the program: every task, category and daily record, the settings, the
// one measurement and the booking of its seconds at every tick.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/Clock.h"
#include "model/Efficiency.h"
#include "model/EfficiencyCounter.h"
#include "model/IntervalEdit.h"
#include "model/Kept.h"
#include "model/Measurement.h"
#include "model/RowRenderer.h"
#include "model/Task.h"
#include "model/TaskStore.h"

// The seconds of an idle pause that fell into one interval of a task; the interval is
// known by its task and its start, whether it still runs or has been closed since.
struct CPausePart {
  uint32_t TaskId = 0;
  CDateTime IntervalStart;
  uint32_t Seconds = 0;
};

// An idle pause of the measurement: when it began, how long it lasted, and the parts it
// fell into, oldest first (more than one when it went on over midnight, which closes the
// day's interval and begins the next).
struct CIdlePause {
  CDateTime Began;
  uint32_t Seconds = 0;
  std::vector<CPausePart> Parts;
};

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

  // Life cycle. Init loads the data file, then the skins, whatever the load found (what was
  // read before a damage is drawn), and returns what the load found; it raises nothing.
  // Skins that cannot be loaded leave the rows without pictures.
  CLoadOutcome Init(uint32_t rowCount);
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
  // The list's task with this Id, or null (a task deleted since).
  CTask* TaskById(uint32_t id) const;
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
  // Starts measuring the active task at this moment: the clock's snapshot is taken anew
  // first and booked as a tick would (UpdateNow), so a new day that began since the last
  // tick closes the day's record first. Nothing without an active task or while measuring.
  void StartMeasuring();
  // Stops at this moment and books the interval: the snapshot is taken anew and booked as a
  // tick would (a measurement that went on over midnight is closed there first), then the
  // interval's wall seconds up to the stop go to the active task, the run's and the day's
  // counters. Nothing while stopped.
  void StopMeasuring();
  void PauseMeasuring();
  // Ends an idle pause, which then stands as PauseJustLeft; at the first tick of a new day
  // it ends a pause carried over midnight (the new day's measurement starts unpaused).
  void ResumeMeasuring();
  // The tick: refresh the clock, book the seconds, handle a change of date, draw the rows
  // whose tasks changed and the gauge.
  bool Redraw();
  // The tick without drawing, for when nobody sees the pictures.
  void UpdateNow();
  void Update();
  void PushEfficiency();  // a second record of a day is added to the first

  // Corrections of measured time (the rules are in IntervalEdit.h). Each refuses with the
  // reason and changes nothing, or changes the intervals, the task's work (RunWorkSeconds
  // for an interval measured in this run, StoredWorkSeconds for any other) and the day
  // records together; the caller saves afterwards. An interval is addressed by its place
  // in the task's Counts; the place after them, on the active task while measuring, is the
  // running interval, as the data file writes it, and is refused. The gauge of this run
  // (RunEfficiency) follows the intervals measured in this run, as RunWorkSeconds does;
  // those of earlier runs and added ones do not move it. Every counter's run time grows to
  // hold the work and pause it counts (Rebooked). Deleted tasks are in the archive, which
  // is never edited.
  //
  // The idle pause that has just ended: set when a pause ends by ResumeMeasuring or by a
  // stop while paused, with the parts before midnight of a pause that went on over it;
  // replaced by the next pause that ends, cleared by the next StartMeasuring (not the one
  // of a change of date) and BookPauseAsWork. The window offers it as work
  // when OfferPauseAsWork(Seconds, ReturnFromIdleMinutes) holds.
  const std::optional<CIdlePause>& PauseJustLeft() const { return PauseLeft; }
  // Books the pause just left as work of the intervals it fell into: each one's WorkTime,
  // the task's work and the day's work grow by its part, the day's pause shrinks by as much,
  // and so do the run's (an interval measured in this run). NoPauseToBook when there is
  // none, or an interval it fell into is gone or no longer has that much pause (it was
  // edited since).
  EIntervalRefusal BookPauseAsWork();
  // The running measurement begins `minutes` earlier and counts them as work; refused
  // when nothing is measured, before today's midnight, or into an interval of the same
  // task (CheckBeginEarlier). The run time of the day and of the run (RunEfficiency) grows
  // to hold the work when it lies before the program started.
  EIntervalRefusal BeginEarlier(uint32_t minutes);
  // The running measurement counts as begun `minutesAgo` minutes before this moment, to the
  // second, as BeginEarlier would move it (SecondsToBeginEarlier); the snapshot is taken anew
  // first, as a tick would. Allowed without a change when it began that long ago already.
  EIntervalRefusal BeginMinutesAgo(uint32_t minutesAgo);
  // A new start and end of a closed interval (Reshaped); refused when it would be empty,
  // reach past now, overlap another interval of the task, or lie on an archived day. An
  // interval moved past others keeps the task's intervals in the order of their starts.
  EIntervalRefusal ChangeInterval(CTask& task, size_t index, const CDateTime& start,
                                  const CDateTime& end);
  // The same with one end kept.
  EIntervalRefusal ChangeIntervalStart(CTask& task, size_t index, const CDateTime& start);
  EIntervalRefusal ChangeIntervalEnd(CTask& task, size_t index, const CDateTime& end);
  // Two intervals in place of one, the second right after the first (SplitAt).
  EIntervalRefusal SplitInterval(CTask& task, size_t index, const CDateTime& at);
  EIntervalRefusal DeleteInterval(CTask& task, size_t index);
  // Work the user did without the timer, one interval per day it touches (PiecesByDay),
  // each placed before the first interval that starts later.
  EIntervalRefusal AddInterval(CTask& task, const CDateTime& start, const CDateTime& end);

  // Pictures and storage; each does nothing harmful when its layer is not set.
  bool LoadSkinBitmaps();
  // The skins loaded again and a new picture for every shown row, drawn at once: after the
  // renderer changed what its pictures are (the window moved to a screen of another pixel
  // density). False when the skins could not be loaded.
  bool ReloadPictures();
  void DrawGauge();
  // The store's load; without a store, NoFile.
  CLoadOutcome Load();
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
  // A pause at least this long is offered as work when the user comes back (OfferPauseAsWork).
  int32_t ReturnFromIdleMinutes = 5;
  // Reminders of a forgotten timer: when the user has been active this many minutes with
  // nothing measured, and when one measurement has run this many hours.
  bool ForgottenTimerReminder = false;
  int32_t ReminderActiveMinutes = 10;
  int32_t LongMeasurementHours = 4;
  // Each of the three numbers lies within 1 ... its Most; ClampSetting brings a number read
  // from outside (the data file, the options window) into that range.
  static constexpr int32_t MostReturnFromIdleMinutes = 1440;
  static constexpr int32_t MostReminderActiveMinutes = 1440;
  static constexpr int32_t MostLongMeasurementHours = 24;
  static int32_t ClampSetting(int64_t value, int32_t most) {
    return static_cast<int32_t>(value < 1 ? 1 : value > most ? most : value);
  }

  std::vector<CEfficiency> Efficiencies;
  std::vector<std::unique_ptr<CTask>> Tasks;
  // What the data file held outside the tasks and records that the program does not read;
  // the loader fills it, the saver writes it back.
  CKeptFile Kept;

  std::unique_ptr<CBitmap> RowBitmap, ActiveRowBitmap, GaugeBackground, GaugeBitmap;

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

  // Start and stop at the present snapshot, as a tick does at midnight.
  void StartAtSnapshot();
  void StopAtSnapshot();

  // BeginEarlier by seconds.
  EIntervalRefusal BeginEarlierBy(int64_t seconds);

  bool Holds(const CTask& task) const;
  // Whether the interval at that place may be changed or deleted.
  EIntervalRefusal CheckEditable(const CTask& task, size_t index) const;
  // The spans of the task's intervals, the running one up to now included, but the one at
  // `except`.
  std::vector<CSpan> SpansOf(const CTask& task, size_t except = SIZE_MAX) const;
  // Takes an interval's work into the task and its work and pause into its day's record
  // (sign 1), or out of them (sign -1).
  void Book(CTask& task, const CCount& count, int sign);
  void RebookDay(const CDateTime& day, int64_t work, int64_t pause);
  // The pause under way with the parts carried over midnight, or none without an active task.
  std::optional<CIdlePause> PauseUpToNow() const;

  std::optional<CIdlePause> PauseLeft;
  std::optional<CIdlePause> CarriedPause;  // the parts before midnight of the pause under way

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
