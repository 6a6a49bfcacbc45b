#include "model/TaskList.h"

#include <algorithm>
#include <utility>

#include "model/CaseFold.h"

CTaskList::CTaskList(CClock& clock)
    : RunEfficiency(clock), DayEfficiency(clock), Measurement(clock), Clock(clock) {}

// The tasks go first: a task with a row picture tells the list, which must still be whole.
CTaskList::~CTaskList() { Tasks.clear(); }

const std::string& CTaskList::GetUnassignedName() {
  static const std::string name = "(unassigned)";
  return name;
}

CLoadOutcome CTaskList::Init(uint32_t rowCount) {
  RowCount = rowCount;
  FirstVisible = 0;
  // The data file first: pictures that cannot be made must not leave a list unread, which a
  // save would then write over the file.
  CLoadOutcome loaded = Load();
  if (LoadSkinBitmaps()) UpdateRowPictures();
  return loaded;
}

bool CTaskList::Shutdown() {
  StopMeasuring();
  Save();
  Tasks.clear();
  Categories.clear();
  CategoriesByName.clear();
  ReleaseSkinBitmaps();
  return true;
}

std::unique_ptr<CTask> CTaskList::NewTask() {
  auto task = std::make_unique<CTask>(this);
  task->Id = NextTaskId++;
  task->Created = Clock.Now();
  return task;
}

bool CTaskList::AddTask(std::unique_ptr<CTask> task) {
  if (!task || task->Id == 0 || task->Owner != this) return false;
  if (Tasks.empty()) task->Active = true;  // the first task is selected at once
  InsertSorted(std::move(task));
  // A bulk add puts the tasks in order when it ends, and the rows with them.
  if (OpenBulkAdds == 0) UpdateRowPictures();
  return true;
}

std::unique_ptr<CCategory> CTaskList::NewCategory(std::string name) {
  auto category = std::make_unique<CCategory>(this, std::move(name));
  category->Id = NextCategoryId++;
  return category;
}

bool CTaskList::AddCategory(std::unique_ptr<CCategory> category) {
  if (!category || category->Id == 0 || category->Owner != this) return false;
  std::u32string folded = FoldCase(category->Name);
  if (!NameIsFree(folded)) return false;
  CategoriesByName.emplace(std::move(folded), category.get());
  Categories.push_back(std::move(category));
  return true;
}

CCategory* CTaskList::FindCategory(const std::string& text) const {
  const auto found = CategoriesByName.find(FoldCase(text));
  return found != CategoriesByName.end() ? found->second : nullptr;
}

CCategory* CTaskList::ResolveCategory(const std::string& text) {
  if (EqualsIgnoringCase(text, GetUnassignedName())) return nullptr;
  if (CCategory* found = FindCategory(text)) return found;
  std::unique_ptr<CCategory> category = NewCategory(text);
  CCategory* made = category.get();
  return AddCategory(std::move(category)) ? made : nullptr;
}

bool CTaskList::NameIsFree(const std::u32string& folded) const {
  static const std::u32string unassigned = FoldCase(GetUnassignedName());
  if (folded == unassigned) return false;
  const auto found = CategoriesByName.find(folded);
  return found == CategoriesByName.end();
}

CCategory* CTaskList::GetCategory(uint32_t index) const {
  return index < Categories.size() ? Categories[index].get() : nullptr;
}

CTask* CTaskList::GetActiveTask() const {
  for (const auto& task : Tasks)
    if (task->Active) return task.get();
  return nullptr;
}

CTask* CTaskList::GetRowTask(uint32_t row) const {
  if (row >= RowCount || uint64_t{FirstVisible} + row >= Tasks.size()) return nullptr;
  return Tasks[FirstVisible + row].get();
}

bool CTaskList::IsRowActive(uint32_t row) const {
  const CTask* task = GetRowTask(row);
  return task && task->Active;
}

bool CTaskList::SelectRow(uint32_t row) {
  CTask* selected = GetRowTask(row);
  if (!selected) return false;
  // Changing the selected task ends the measurement; pressing the selected row again
  // leaves it running.
  if (!selected->Active) StopMeasuring();
  for (const auto& task : Tasks) {
    if (task.get() == selected) {
      if (!task->Active) {
        task->Active = true;
        task->Dirty = true;
        task->Render();
      }
    } else if (task->Active) {
      task->Active = false;
      task->Dirty = true;
      task->Render();
    }
  }
  return true;
}

bool CTaskList::DeleteRow(uint32_t row) {
  CTask* task = GetRowTask(row);
  if (!task) return false;
  // The archive gets the task before anything changes; when it cannot take it, the
  // task stays so that no measured time is lost.
  if (!ArchiveTask(*task)) return false;
  Tasks.erase(Tasks.begin() + FirstVisible + row);
  // When the window showed the end of the list, keep it full.
  if (Tasks.size() + 1 == uint64_t{RowCount} + FirstVisible && FirstVisible > 0) --FirstVisible;
  UpdateRowPictures();
  return true;
}

uint32_t CTaskList::VisibleRowCount() const { return std::min(RowCount, TaskCount()); }

void CTaskList::SetFirstVisible(uint32_t index) {
  FirstVisible = TaskCount() > RowCount ? std::min(index, TaskCount() - RowCount) : 0;
  UpdateRowPictures();
}

void CTaskList::ScrollToTask(const CTask* task) {
  if (!task) return;
  if (TaskCount() <= RowCount) {
    FirstVisible = 0;
  } else {
    const auto found =
        std::find_if(Tasks.begin(), Tasks.end(), [task](const auto& t) { return t.get() == task; });
    if (found == Tasks.end()) return;
    FirstVisible = std::min(static_cast<uint32_t>(found - Tasks.begin()), TaskCount() - RowCount);
  }
  UpdateRowPictures();
}

void CTaskList::StartMeasuring() {
  if (Measurement.Running || !GetActiveTask()) return;
  UpdateNow();
  StartAtSnapshot();
}

void CTaskList::StopMeasuring() {
  if (!Measurement.Running) return;
  UpdateNow();
  StopAtSnapshot();
}

void CTaskList::StartAtSnapshot() {
  if (Measurement.Running || !GetActiveTask()) return;
  // A pause of an earlier measurement is no longer the one just left.
  PauseLeft.reset();
  CarriedPause.reset();
  Measurement.Start();
}

void CTaskList::StopAtSnapshot() {
  if (!Measurement.Running) return;
  // A stop while paused ends the pause: the user may still book it as work.
  std::optional<CIdlePause> pause = Measurement.Paused ? PauseUpToNow() : std::nullopt;
  CarriedPause.reset();
  if (pause) PauseLeft = std::move(pause);
  Measurement.Stop();
  const uint32_t work = Measurement.WorkSeconds();
  for (const auto& task : Tasks) {
    if (!task->Active) continue;
    task->Dirty = true;
    task->RunWorkSeconds += work;
    task->CurrentWorkSeconds = 0;
    task->Counts.push_back(CCount{Measurement.StartTime,
                                  static_cast<int32_t>(Measurement.ElapsedSeconds),
                                  static_cast<int32_t>(work), true});
    RunEfficiency.Accumulate(Measurement);
    DayEfficiency.Accumulate(Measurement);
  }
}

void CTaskList::PauseMeasuring() {
  if (!Measurement.Running || Measurement.Paused) return;
  Measurement.Pause();
  // A pause carried over midnight goes on only in a pause that begins with the new day's
  // measurement (the state timer pauses it at its first tick when the user is still away).
  if (CarriedPause && Measurement.PauseTick != Measurement.StartTick) CarriedPause.reset();
}

void CTaskList::ResumeMeasuring() {
  if (!Measurement.Running) return;
  if (!Measurement.Paused) {
    // Back at the first tick of the new day: the pause ended with the old day's interval.
    if (CarriedPause) PauseLeft = std::exchange(CarriedPause, std::nullopt);
    return;
  }
  std::optional<CIdlePause> pause = PauseUpToNow();
  CarriedPause.reset();
  Measurement.Resume();
  if (pause) PauseLeft = std::move(pause);
}

std::optional<CIdlePause> CTaskList::PauseUpToNow() const {
  const CTask* task = GetActiveTask();
  if (!task) return std::nullopt;
  CIdlePause pause = CarriedPause.value_or(CIdlePause{});
  const uint32_t seconds = TickSeconds(Measurement.PauseTick, Clock.Tick());
  pause.Parts.push_back(CPausePart{task->Id, Measurement.StartTime, seconds});
  pause.Seconds += seconds;
  pause.Began = Clock.LocalAt(Clock.Now().UtcSeconds() - pause.Seconds);
  return pause;
}

bool CTaskList::Redraw() {
  UpdateNow();
  // The rows may have changed from outside (Tasks, FirstVisible or RowCount set directly).
  UpdateRowPictures();
  for (CTask* task : PicturedTasks) task->Render();
  DrawGauge();
  return true;
}

void CTaskList::UpdateRowPictures() {
  // Every task with a picture is in PicturedTasks and no other, also when making a picture
  // fails: the room is taken before anything changes.
  std::vector<CTask*> shown;
  shown.reserve(RowCount);
  for (uint32_t row = 0; CTask* task = GetRowTask(row); ++row) shown.push_back(task);
  PicturedTasks.reserve(PicturedTasks.size() + shown.size());
  const auto isShown = [&shown](const CTask* task) {
    return std::find(shown.begin(), shown.end(), task) != shown.end();
  };
  std::erase_if(PicturedTasks, [&](CTask* task) {
    if (isShown(task)) return false;  // it keeps its picture and draws it only when it changed
    task->Bitmap.reset();
    return true;
  });
  for (CTask* task : shown)
    if (!task->Bitmap && task->CreateBitmap()) PicturedTasks.push_back(task);
}

void CTaskList::ForgetRowPicture(const CTask* task) { std::erase(PicturedTasks, task); }

void CTaskList::UpdateNow() {
  Clock.Refresh();
  Update();
}

void CTaskList::Update() {
  const CDateTime& today = Clock.Now();
  Measurement.Update();
  RunEfficiency.Update(Measurement);
  DayEfficiency.Update(Measurement);
  if (Measurement.Running) {
    for (const auto& task : Tasks) {
      if (!task->Active) continue;
      task->Dirty = true;
      task->CurrentWorkSeconds = Measurement.WorkSeconds();
      if (!Measurement.StartTime.SameDate(today)) {
        // The interval up to this tick belongs to the day that ended. A pause under way
        // does not end at midnight: its part so far is carried, so that it can be booked
        // as work with the rest when the user comes back.
        std::optional<CIdlePause> going = Measurement.Paused ? PauseUpToNow() : std::nullopt;
        std::optional<CIdlePause> offered = std::move(PauseLeft);
        StopAtSnapshot();
        PushEfficiency();
        StartAtSnapshot();
        PauseLeft = std::move(offered);
        CarriedPause = std::move(going);
      }
      break;  // at most one task is active
    }
  } else if (!DayEfficiency.StartTime.SameDate(today)) {
    PushEfficiency();
  }
}

void CTaskList::PushEfficiency() {
  CEfficiency record;
  record.Date = DayEfficiency.StartTime;
  record.Time = static_cast<int32_t>(DayEfficiency.TotalTime());
  record.PauseTime = static_cast<int32_t>(DayEfficiency.TotalPauseTime());
  record.WorkTime = static_cast<int32_t>(DayEfficiency.TotalWorkTime());
  record.Kept = DayEfficiency.Kept;
  DayEfficiency.Reset();
  // A day the list holds already (the clock went forward and back) gets the seconds added;
  // the newest records stand last.
  for (auto known = Efficiencies.rbegin(); known != Efficiencies.rend(); ++known) {
    if (known->Date.SameDate(record.Date)) {
      known->Add(record);
      MergeKept(known->Kept, record.Kept);
      return;
    }
  }
  Efficiencies.push_back(record);
}

bool CTaskList::LoadSkinBitmaps() {
  ReleaseSkinBitmaps();
  if (!Renderer) return true;  // nothing to draw with, nothing to load
  if (Renderer->LoadSkinBitmaps(*this)) return true;
  ReleaseSkinBitmaps();
  return false;
}

bool CTaskList::ReloadPictures() {
  if (!LoadSkinBitmaps()) return false;
  for (CTask* task : PicturedTasks) task->CreateBitmap();
  return true;
}

void CTaskList::ReleaseSkinBitmaps() {
  RowBitmap.reset();
  ActiveRowBitmap.reset();
  GaugeBackground.reset();
  GaugeBitmap.reset();
}

void CTaskList::DrawGauge() {
  if (Renderer && GaugeBitmap) Renderer->DrawGauge(*this);
}

CLoadOutcome CTaskList::Load() { return Store ? Store->Load(*this) : CLoadOutcome(); }
bool CTaskList::Save() { return Store && Store->Save(*this); }
bool CTaskList::ArchiveTask(const CTask& task) { return !Store || Store->ArchiveTask(*this, task); }
bool CTaskList::ArchiveEfficiency(const CEfficiency& record) {
  return !Store || Store->ArchiveEfficiency(*this, record);
}
