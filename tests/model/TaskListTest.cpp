#include <cstdio>
#include <new>

#include "TaskListFixture.h"

namespace {

using Rows = TaskListFixture;

TEST_F(Rows, EmptyListRefusesEveryRowOperation) {
  list.StartMeasuring();
  EXPECT_FALSE(list.IsMeasuring());
  EXPECT_EQ(list.GetActiveTask(), nullptr);
  EXPECT_EQ(list.VisibleRowCount(), 0u);
  EXPECT_FALSE(list.SelectRow(0));
  EXPECT_FALSE(list.DeleteRow(0));
  EXPECT_EQ(list.GetRowTask(0), nullptr);
}

TEST_F(Rows, OnlyTheFirstTaskAddedBecomesActive) {
  CTask* first = Add("first");
  CTask* second = Add("second");
  EXPECT_TRUE(first->Active);
  EXPECT_FALSE(second->Active);
  EXPECT_EQ(list.GetActiveTask(), first);
  EXPECT_EQ(first->Id, 1u);
  EXPECT_EQ(second->Id, 2u);
}

TEST_F(Rows, RefusesTasksThatTheListDidNotIssue) {
  CTaskList other(clock);
  EXPECT_FALSE(list.AddTask(other.NewTask()));
  auto unissued = std::make_unique<CTask>(&list);
  EXPECT_FALSE(list.AddTask(std::move(unissued)));
  EXPECT_FALSE(list.AddTask(nullptr));
  EXPECT_EQ(list.TaskCount(), 0u);
}

TEST_F(Rows, PressingTheActiveRowKeepsTheMeasurementRunning) {
  Add("a");
  Add("b");
  list.StartMeasuring();
  Tick(3);
  EXPECT_TRUE(list.SelectRow(0));
  EXPECT_TRUE(list.IsMeasuring());
  EXPECT_TRUE(list.Tasks[0]->Counts.empty());
}

TEST_F(Rows, PressingAnotherRowBooksTheIntervalAndSelectsThatTask) {
  CTask* a = Add("a");
  CTask* b = Add("b");
  list.StartMeasuring();
  Tick(5);
  EXPECT_TRUE(list.SelectRow(1));
  EXPECT_FALSE(list.IsMeasuring());
  ASSERT_EQ(a->Counts.size(), 1u);
  EXPECT_EQ(a->Counts[0].WorkTime, 5);
  EXPECT_EQ(a->RunWorkSeconds, 5u);
  EXPECT_FALSE(a->Active);
  EXPECT_TRUE(b->Active);
  EXPECT_EQ(list.RunEfficiency.WorkSeconds, 5u);
  EXPECT_EQ(list.DayEfficiency.WorkSeconds, 5u);
}

TEST_F(Rows, StopWhileIdleAppendsNothing) {
  CTask* a = Add("a");
  list.StopMeasuring();
  EXPECT_TRUE(a->Counts.empty());
  EXPECT_EQ(list.DayEfficiency.WorkSeconds, 0u);
}

TEST_F(Rows, DeletingTheActiveTaskLeavesNoTaskSelected) {
  Add("a");
  Add("b");
  list.StartMeasuring();
  Tick(2);
  list.StopMeasuring();  // the caller books the interval first
  EXPECT_TRUE(list.DeleteRow(0));
  EXPECT_EQ(list.GetActiveTask(), nullptr);
  list.StartMeasuring();
  EXPECT_FALSE(list.IsMeasuring());
}

struct DeleteCase {
  uint32_t firstVisible;
  uint32_t row;
  uint32_t expectedFirstVisible;
};

class DeleteKeepsTheWindowFull : public TaskListFixture,
                                 public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteKeepsTheWindowFull, WithTenTasks) {
  AddMany(10);
  list.SetFirstVisible(GetParam().firstVisible);
  ASSERT_EQ(list.FirstVisible, GetParam().firstVisible);
  const std::string deleted = list.GetRowTask(GetParam().row)->Name;
  EXPECT_TRUE(list.DeleteRow(GetParam().row));
  EXPECT_EQ(list.TaskCount(), 9u);
  EXPECT_EQ(list.FirstVisible, GetParam().expectedFirstVisible);
  for (const auto& name : Names()) EXPECT_NE(name, deleted);
}

INSTANTIATE_TEST_SUITE_P(Cases, DeleteKeepsTheWindowFull,
                         ::testing::Values(DeleteCase{4, 0, 3}, DeleteCase{4, 5, 3},
                                           DeleteCase{2, 0, 2}, DeleteCase{2, 5, 2},
                                           DeleteCase{0, 3, 0}),
                         [](const auto& info) {
  return "First" + std::to_string(info.param.firstVisible) + "Row" + std::to_string(info.param.row);
});

TEST_F(Rows, DeleteKeepsTheOrderOfTheRest) {
  AddMany(4);
  EXPECT_TRUE(list.DeleteRow(1));
  EXPECT_EQ(Names(), (std::vector<std::string>{"Task A", "Task C", "Task D"}));
}

TEST_F(Rows, FirstVisibleIsClamped) {
  AddMany(10);
  list.SetFirstVisible(100);
  EXPECT_EQ(list.FirstVisible, 4u);
  EXPECT_EQ(list.VisibleRowCount(), 6u);
  EXPECT_EQ(list.GetRowTask(5)->Name, "Task J");
  EXPECT_EQ(list.GetRowTask(6), nullptr);  // beyond the window
  list.ScrollToTask(list.Tasks[1].get());
  EXPECT_EQ(list.FirstVisible, 1u);
  list.ScrollToTask(list.Tasks[9].get());
  EXPECT_EQ(list.FirstVisible, 4u);
  CTaskList other(clock);
  auto stranger = other.NewTask();
  list.ScrollToTask(stranger.get());
  EXPECT_EQ(list.FirstVisible, 4u);
}

TEST_F(Rows, FewTasksAlwaysShowFromTheTop) {
  AddMany(5);
  list.SetFirstVisible(100);
  EXPECT_EQ(list.FirstVisible, 0u);
  list.ScrollToTask(list.Tasks[4].get());
  EXPECT_EQ(list.FirstVisible, 0u);
}

using Categories = TaskListFixture;

TEST_F(Categories, ResolveMatchesWithoutRegardToCaseAndCreatesOnce) {
  CCategory* work = list.ResolveCategory("Work");
  ASSERT_NE(work, nullptr);
  EXPECT_EQ(list.ResolveCategory("work"), work);
  EXPECT_EQ(list.ResolveCategory("WORK"), work);
  EXPECT_EQ(list.ResolveCategory("(UNASSIGNED)"), nullptr);
  EXPECT_EQ(list.ResolveCategory("(unassigned)"), nullptr);
  CCategory* empty = list.ResolveCategory("");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->GetName(), "");
  EXPECT_EQ(list.ResolveCategory(""), empty);
  EXPECT_EQ(list.CategoryCount(), 2u);
  EXPECT_EQ(work->Id, 1u);
  EXPECT_EQ(empty->Id, 2u);
}

TEST_F(Categories, CaseFoldingCoversAccentedAndNonLatinLetters) {
  struct {
    const char* stored;
    const char* typed;
  } const same[] = {{"été", "ÉTÉ"},
                    {"Überstunden", "überSTUNDEN"},
                    {"Работа", "работа"},
                    {"Ελληνικά", "ΕΛΛΗΝΙΚΆ"},
                    {"Łódź", "łÓDŹ"}};
  for (const auto& c : same) {
    CCategory* stored = list.ResolveCategory(c.stored);
    EXPECT_EQ(list.FindCategory(c.typed), stored) << c.typed;
  }
  EXPECT_EQ(list.FindCategory("ete"), nullptr);  // accents are not ignored, only case
}

// Which category a text finds: letter case aside, the whole name and nothing else.
TEST_F(Categories, LookupFindsTheWholeNameWithoutRegardToCase) {
  CCategory* work = list.ResolveCategory("Work");
  CCategory* summer = list.ResolveCategory("été");
  CCategory* job = list.ResolveCategory("Работа");
  CCategory* home = list.ResolveCategory("Home");
  const struct {
    const char* typed;
    CCategory* found;
  } cases[] = {
      {"work", work},  {"WORK", work}, {"Wor", nullptr},   {"Été", summer}, {"ete", nullptr},
      {"работа", job}, {"hOME", home}, {"Home ", nullptr}, {"", nullptr},
  };
  for (const auto& c : cases) EXPECT_EQ(list.FindCategory(c.typed), c.found) << c.typed;
  EXPECT_EQ(list.ResolveCategory("wORK"), work);  // an existing name makes no second category
  EXPECT_EQ(list.CategoryCount(), 4u);
}

// A category typed in its other case is the one already there, in scripts beyond Latin-1.
TEST_F(Categories, NameInAnotherCaseFindsTheExistingCategoryInEveryScript) {
  const struct {
    const char* stored;
    const char* typed;
  } cases[] = {{"THƯƠNG MẠI", "thương mại"},
               {"ᲗᲑᲘᲚᲘᲡᲘ", "თბილისი"},
               {"ꮳꮃꭹ", "ᏣᎳᎩ"},
               {"Ἀθῆναι", "ἀθῆναι"},
               {"𐐔𐐯𐑅𐐨𐑉𐐯𐐻", "𐐼𐐯𐑅𐐨𐑉𐐯𐐻"}};
  for (const auto& c : cases) {
    CCategory* stored = list.ResolveCategory(c.stored);
    ASSERT_NE(stored, nullptr) << c.stored;
    EXPECT_EQ(list.FindCategory(c.typed), stored) << c.typed;
    EXPECT_EQ(list.ResolveCategory(c.typed), stored) << c.typed;
    EXPECT_FALSE(list.AddCategory(list.NewCategory(c.typed))) << c.typed;
  }
  EXPECT_EQ(list.CategoryCount(), std::size(cases));
}

// No two categories answer to one name, and the unassigned name is no category's.
TEST_F(Categories, NamesTakenAreRefused) {
  CCategory* work = list.ResolveCategory("Work");
  EXPECT_FALSE(list.AddCategory(list.NewCategory("wORK")));
  EXPECT_FALSE(list.AddCategory(list.NewCategory("(UNASSIGNED)")));
  EXPECT_EQ(list.FindCategory("work"), work);
  EXPECT_EQ(list.CategoryCount(), 1u);
}

TEST_F(Categories, SetCategoryRefusesForeignAndUnissuedCategories) {
  CTask* task = Add("a", 128, "Home");
  CCategory* home = task->Category;
  CTaskList other(clock);
  std::unique_ptr<CCategory> foreign = other.NewCategory();
  EXPECT_FALSE(task->SetCategory(foreign.get()));
  CCategory unissued(&list);
  EXPECT_FALSE(task->SetCategory(&unissued));
  EXPECT_EQ(task->Category, home);
  EXPECT_TRUE(task->SetCategory(nullptr));
  EXPECT_EQ(task->GetCategoryName(), "(unassigned)");
}

// A picture that tells which task was drawn into it last; its renderer counts the row
// pictures alive and the rows drawn.
struct RecordingBitmap : CBitmap {
  explicit RecordingBitmap(int& live) : Live(live) { ++Live; }
  ~RecordingBitmap() override { --Live; }
  int Width() const override { return 538; }
  int Height() const override { return 41; }
  int& Live;
  uint32_t DrawnTaskId = 0;
};

struct RecordingRenderer : IRowRenderer {
  int LivePictures = 0;
  int RowsDrawn = 0;
  int PicturesAsked = 0;
  int FailingPicture = 0;  // the picture asked for with this number runs out of memory
  bool LoadSkinBitmaps(CTaskList&) override { return true; }
  std::unique_ptr<CBitmap> CreateRowBitmap(const CTaskList&) override {
    if (++PicturesAsked == FailingPicture) throw std::bad_alloc();
    return std::make_unique<RecordingBitmap>(LivePictures);
  }
  void DrawRow(const CTask& task, CBitmap& target) override {
    static_cast<RecordingBitmap&>(target).DrawnTaskId = task.Id;
    ++RowsDrawn;
  }
  void DrawGauge(CTaskList&) override {}
};

// The renderer outlives the list, whose tasks hold its pictures.
struct RowPictures : ::testing::Test {
  FakeClockSource source{At(2026, 3, 10, 9, 0, 0)};
  CClock clock{source};
  RecordingRenderer renderer;
  CTaskList list{TaskListFixture::Refreshed(clock)};

  void SetUp() override {
    list.SetRenderer(&renderer);
    list.Init(6);  // no store: nothing is loaded
  }
  void AddTasks(int count) {
    for (int i = 0; i < count; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "Task %04d", i);
      CTaskFields fields;
      fields.Name = name;
      ASSERT_TRUE(AddTask(list, fields));
    }
  }
  // Each row's task has a picture last drawn with it, and no other task has one.
  void ExpectPicturesOnlyInTheRows() {
    EXPECT_EQ(renderer.LivePictures, 6);
    int pictured = 0;
    for (const auto& task : list.Tasks) pictured += task->Bitmap != nullptr;
    EXPECT_EQ(pictured, 6);
    for (uint32_t row = 0; row < 6; ++row) {
      const CTask* task = list.GetRowTask(row);
      ASSERT_TRUE(task && task->Bitmap) << row;
      EXPECT_EQ(static_cast<const RecordingBitmap&>(*task->Bitmap).DrawnTaskId, task->Id) << row;
    }
  }
};

TEST_F(RowPictures, OnlyTheShownRowsHavePicturesWhileScrollingAndDeleting) {
  AddTasks(1000);
  ExpectPicturesOnlyInTheRows();
  EXPECT_EQ(list.GetRowTask(0)->Name, "Task 0000");

  list.SetFirstVisible(500);
  ExpectPicturesOnlyInTheRows();
  EXPECT_EQ(list.GetRowTask(0)->Name, "Task 0500");

  list.ScrollToTask(list.Tasks[994].get());
  ExpectPicturesOnlyInTheRows();
  EXPECT_TRUE(list.DeleteRow(2));
  ExpectPicturesOnlyInTheRows();
  EXPECT_EQ(list.GetRowTask(5)->Name, "Task 0999");

  list.Tasks[500]->Priority = 255;  // changed from outside, then sorted to the top
  list.SetFirstVisible(0);
  list.Sort();
  ExpectPicturesOnlyInTheRows();
  EXPECT_EQ(list.GetRowTask(0)->Name, "Task 0500");

  list.Shutdown();
  EXPECT_EQ(renderer.LivePictures, 0);
}

// After the renderer's pictures changed (another screen), every shown row gets a new
// picture drawn at once, and no other task gets one.
TEST_F(RowPictures, ReloadGivesTheShownRowsNewPictures) {
  AddTasks(20);
  std::vector<const CBitmap*> before;
  for (uint32_t row = 0; row < 6; ++row) before.push_back(list.GetRowTask(row)->Bitmap.get());
  const int asked = renderer.PicturesAsked;
  ASSERT_TRUE(list.ReloadPictures());
  EXPECT_EQ(renderer.PicturesAsked - asked, 6);
  ExpectPicturesOnlyInTheRows();
  for (uint32_t row = 0; row < 6; ++row)
    EXPECT_NE(list.GetRowTask(row)->Bitmap.get(), before[row]) << row;
}

// A row is drawn when its task comes into view or changes, not at every tick.
TEST_F(RowPictures, RowsAreDrawnWhenTheyComeIntoViewOrChange) {
  AddTasks(20);
  list.Redraw();
  const auto drawnBy = [&](auto step) {
    const int before = renderer.RowsDrawn;
    step();
    return renderer.RowsDrawn - before;
  };
  EXPECT_EQ(drawnBy([&] { list.Redraw(); }), 0);
  EXPECT_EQ(drawnBy([&] { list.SetFirstVisible(1); }), 1);  // five rows keep their pictures
  EXPECT_EQ(drawnBy([&] { list.SetFirstVisible(10); }), 6);
  EXPECT_EQ(drawnBy([&] { list.SelectRow(0); }), 1);  // the old active task is out of view
  EXPECT_EQ(drawnBy([&] { list.SetFirstVisible(0); }), 6);
  EXPECT_EQ(drawnBy([&] {
              list.Tasks[3]->Dirty = true;
              list.Redraw();
            }),
            1);
  ExpectPicturesOnlyInTheRows();
}

// The loader adds every task in one bulk add: only the rows shown at its end are drawn.
TEST_F(RowPictures, BulkAddDrawsOnlyTheRowsShownAtItsEnd) {
  {
    CTaskList::CBulkAdd bulk(list);
    AddTasks(1000);
    EXPECT_EQ(renderer.LivePictures, 0);
  }
  EXPECT_EQ(renderer.RowsDrawn, 6);
  ExpectPicturesOnlyInTheRows();
}

// A picture may fail for want of memory when the loader's bulk add ends, also while an
// error leaves the load: the end does not throw, and the next Redraw makes the rest.
TEST_F(RowPictures, APictureThatFailsAtTheEndOfABulkAddComesWithTheNextRedraw) {
  renderer.FailingPicture = 3;
  {
    CTaskList::CBulkAdd bulk(list);
    AddTasks(20);
  }
  EXPECT_EQ(renderer.LivePictures, 2);
  list.Redraw();
  ExpectPicturesOnlyInTheRows();
  list.SetFirstVisible(10);  // the two made first are given up with the others
  ExpectPicturesOnlyInTheRows();
}

}  // namespace
