/*
 * Checks the order that the list's SortBy value selects, as the expected name lists below spell
 * out: 1 sorts by name, 0 by priority and 2 or 5 by category. It also checks that re-sorting
 * leaves the selection, the running measurement and the first visible row in place.
 */
#include "TaskListFixture.h"

namespace {

using Order = TaskListFixture;

TEST_F(Order, NameOrderComparesUnsignedBytes) {
  list.SortBy = 1;
  // The bytes compare unsigned, so the empty name comes first, then digits and capitals, and é's
  // lead byte 0xC3 comes after every ASCII letter.
  for (const char* name : {"beta", "alpha", "Zeta", "Beta", "\xC3\xA9t\xC3\xA9", "9 lives", ""})
    Add(name);
  EXPECT_EQ(Names(), (std::vector<std::string>{"", "9 lives", "Beta", "Zeta", "alpha", "beta",
                                               "\xC3\xA9t\xC3\xA9"}));
}

TEST_F(Order, PriorityOrderBreaksTiesByName) {
  list.SortBy = 0;
  Add("B", 128);
  Add("Z", 255);
  Add("A", 128);
  Add("low", 0);
  // Higher priority comes first, and A and B, both at 128, fall back to name order.
  EXPECT_EQ(Names(), (std::vector<std::string>{"Z", "A", "B", "low"}));
}

TEST_F(Order, CategoryOrderPutsUnassignedBeforeLetters) {
  for (uint8_t sortBy : {2, 5}) {
    list.Tasks.clear();
    list.SortBy = sortBy;
    Add("h", 128, "home");
    Add("w2", 128, "Work");
    Add("u", 128);
    Add("w1", 128, "Work");
    // The task without a category leads, and w1 precedes w2 inside Work.
    EXPECT_EQ(Names(), (std::vector<std::string>{"u", "w1", "w2", "h"})) << int(sortBy);
  }
}

TEST_F(Order, ResortingKeepsSelectionMeasurementAndFirstVisible) {
  list.SortBy = 1;
  AddMany(10);
  CTask* active = list.GetActiveTask();
  list.StartMeasuring();
  list.SetFirstVisible(4);
  list.SortBy = 0;
  // The priority is changed directly, so only Sort() moves the task to the top.
  list.Tasks[3]->Priority = 255;
  const std::string promoted = list.Tasks[3]->Name;
  EXPECT_TRUE(list.Sort());
  EXPECT_EQ(list.Tasks[0]->Name, promoted);
  EXPECT_EQ(list.FirstVisible, 4u);
  EXPECT_EQ(list.GetActiveTask(), active);
  EXPECT_TRUE(list.IsMeasuring());
}

TEST_F(Order, AddingToAListSortedByAnotherKeySortsItWhole) {
  list.SortBy = 1;
  Add("b", 0);
  Add("a", 255);
  list.SortBy = 0;  // changed without a sort, as the options window does before sorting
  Add("c", 128);
  // The order is a (255), c (128), b (0), which only sorting the whole list by priority can give.
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "c", "b"}));
}

}  // namespace
