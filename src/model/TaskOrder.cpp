// The order of the rows. Names and category texts compare byte by byte as unsigned
// values (std::string's comparison does exactly that), case significant, no locale.
#include <algorithm>

#include "model/TaskList.h"

bool TaskComesBefore(uint8_t sortBy, const CTask& a, const CTask& b) {
  switch (sortBy) {
    case 0:
      if (a.Priority != b.Priority) return a.Priority > b.Priority;
      return a.Name < b.Name;
    case 1:
      return a.Name < b.Name;
    default: {
      const int byCategory = a.GetCategoryName().compare(b.GetCategoryName());
      if (byCategory != 0) return byCategory < 0;
      return a.Name < b.Name;
    }
  }
}

bool CTaskList::Sort() {
  SortTasks();
  UpdateRowPictures();
  return true;
}

void CTaskList::SortTasks() {
  std::stable_sort(Tasks.begin(), Tasks.end(), [this](const auto& a, const auto& b) {
    return TaskComesBefore(SortBy, *a, *b);
  });
}

void CTaskList::InsertSorted(std::unique_ptr<CTask> task) {
  if (OpenBulkAdds > 0) {
    Tasks.push_back(std::move(task));
    BulkAdded = true;
    return;
  }
  const auto before = [this](const auto& a, const auto& b) {
    return TaskComesBefore(SortBy, *a, *b);
  };
  // The list is kept in order, so adding a task is one binary search and one insert
  // instead of a sort of the whole list; a list that is out of order (the settings
  // changed without a sort) is sorted whole, as before.
  if (!std::is_sorted(Tasks.begin(), Tasks.end(), before)) {
    Tasks.push_back(std::move(task));
    SortTasks();
    return;
  }
  const auto place = std::upper_bound(Tasks.begin(), Tasks.end(), task, before);
  Tasks.insert(place, std::move(task));
}

CTaskList::CBulkAdd::CBulkAdd(CTaskList& list) : List(list) { ++List.OpenBulkAdds; }

CTaskList::CBulkAdd::~CBulkAdd() {
  if (--List.OpenBulkAdds > 0 || !List.BulkAdded) return;
  List.BulkAdded = false;
  List.SortTasks();
  // A destructor must not throw, and may run while an error leaves the load: a picture
  // that cannot be made now (memory) is made by the next Redraw.
  try {
    List.UpdateRowPictures();
  } catch (...) {
  }
}
