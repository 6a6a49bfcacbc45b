// A load that memory cuts short: the program runs on with part of the list, so the file must
// stay as it is and a copy must exist before any save may replace it; a load that returns
// holds everything. The failure is
// injected: the k-th allocation of the load throws std::bad_alloc, as it would under a memory
// cap, wherever it falls (file bytes, tasks, names, intervals, the copy itself).
#include <atomic>
#include <cstdlib>
#include <new>

#include "StorageTestSupport.h"

namespace {

// Counts down the allocations of a load; the one that reaches zero fails. Negative: off.
std::atomic<long> AllocationsUntilFailure{-1};

}  // namespace

void* operator new(std::size_t size) {
  if (AllocationsUntilFailure.load() >= 0 && AllocationsUntilFailure.fetch_sub(1) == 0)
    throw std::bad_alloc();
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return ::operator new(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
// Every form that frees what the forms above allocate, so that a memory checker sees
// matching pairs. g++ takes the free() in these for a mismatch with the new-expressions
// that call the operator new above; both sides are this file's, so the warning is off here.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

namespace {

std::string ManyTasks() {
  std::string tasks = "<TaskList>";
  for (int i = 0; i < 40; ++i)
    tasks += "<Task Name=\"Task " + std::to_string(i) +
             " with a name longer than small strings\" Category=\"Work " + std::to_string(i % 7) +
             "\" Priority=\"1\" WorkTime=\"60\" Created=\"2011-06-17 08:00:00\">"
             "<Count Start=\"2011-06-17 09:00:00\" Time=\"60\" WorkTime=\"60\"/></Task>";
  return tasks + "</TaskList>";
}

TEST_F(StorageFixture, ALoadCutShortByMemoryKeepsTheFileAndACopyBeforeAnySave) {
  const std::string file = DataFile(ManyTasks());
  // Every fifth allocation of the load in turn, until the load needs fewer.
  for (long failingAllocation = 0;; failingAllocation += 5) {
    fs::remove_all(folder.Path);
    fs::create_directories(folder.Path);
    WriteBytes(DataPath(), file);
    list = NewList();
    AllocationsUntilFailure = failingAllocation;
    CLoadOutcome outcome;
    EXPECT_NO_THROW(outcome = list->Load()) << "allocation " << failingAllocation;
    const bool failed = outcome.Kind != ELoadKind::Loaded;
    if (failed) {
      EXPECT_TRUE(outcome.Kind == ELoadKind::Unreadable || outcome.Kind == ELoadKind::Damaged)
          << "allocation " << failingAllocation;
    }
    const bool struck = AllocationsUntilFailure.exchange(-1) < 0;
    if (!struck) break;  // the whole load needed fewer allocations
    EXPECT_TRUE(ReadBytes(DataPath()) == file)
        << "the load changed the file, allocation " << failingAllocation;
    if (!failed) {
      // A failure that the library works around (a sort without its buffer) is no failure:
      // the load must then be whole.
      EXPECT_EQ(list->TaskCount(), 40u) << "allocation " << failingAllocation;
      continue;
    }
    // A save replaces the file only with a copy of it kept aside.
    EXPECT_TRUE(list->Save());
    const std::set<std::string> names = FilesIn(folder.Path);
    std::string copy;
    for (const std::string& name : names)
      if (name.starts_with("Horalog.xml.damaged-")) copy = name;
    ASSERT_FALSE(copy.empty()) << "allocation " << failingAllocation;
    EXPECT_TRUE(ReadBytes(folder.Path / copy) == file)
        << "the copy differs, allocation " << failingAllocation;
  }
}

// A save that memory cuts short leaves the previous file whole and nothing beside it; one
// that says it saved wrote the whole list.
TEST_F(StorageFixture, ASaveCutShortByMemoryLeavesThePreviousFileWhole) {
  const std::string file = DataFile(ManyTasks());
  WriteBytes(DataPath(), file);
  ASSERT_TRUE(list->Load().Read());
  for (long failingAllocation = 0;; ++failingAllocation) {
    WriteBytes(DataPath(), file);
    AllocationsUntilFailure = failingAllocation;
    bool saved = false;
    EXPECT_NO_THROW(saved = list->Save()) << "allocation " << failingAllocation;
    if (AllocationsUntilFailure.exchange(-1) >= 0) break;  // the whole save needed fewer
    EXPECT_EQ(FilesIn(folder.Path), std::set<std::string>{"Horalog.xml"})
        << "allocation " << failingAllocation;
    if (saved) {
      auto reloaded = NewList();
      EXPECT_TRUE(reloaded->Load().Read());
      EXPECT_EQ(reloaded->TaskCount(), 40u) << "allocation " << failingAllocation;
    } else {
      EXPECT_TRUE(ReadBytes(DataPath()) == file)
          << "a failed save changed the file, allocation " << failingAllocation;
    }
  }
}

}  // namespace
