#pragma once
// The writer: the data file's tree built from the list, and the Task and Efficiency
// elements that the archive shares with it.
#include <pugixml.hpp>

#include <cstdint>

#include "model/TaskList.h"
#include "storage/DataValues.h"

// The attribute values as every file of the program writes them. Texts go out as valid
// UTF-8 holding only characters that XML 1.0 can carry (CleanText), so that any reader
// takes the file; numbers as plain decimal text; dates as DateTimeText or DateText gives them.
void SetText(pugi::xml_node element, const char* name, const std::string& value);
void SetNumber(pugi::xml_node element, const char* name, uint32_t value);
void SetDate(pugi::xml_node element, const char* name, const CDateText& date);

// The whole data file: the declaration; the root Horalog with the settings; the
// TaskList with every task in list order, the active one marked, the measurement under way
// as one more Count of the active task; the EfficiencyList with every past day and then
// today's record from DayEfficiency.
void BuildDataDocument(const CTaskList& list, pugi::xml_document& document);

// A Task element with Name, Description, Category, Priority, the given WorkTime, Created,
// Active="True" when asked, and one Count per stored interval, then the running measurement
// as one more when given; what the task and its intervals kept from the file they were read
// from (CKept) follows what the program writes on each of them.
pugi::xml_node AppendTaskElement(pugi::xml_node parent, const CTask& task, uint32_t workTime,
                                 bool markActive, const CMeasurement* running = nullptr);

void AppendEfficiencyElement(pugi::xml_node parent, const CEfficiency& record);

// Writes back what an element kept from the file: its attributes after those the program
// writes, its child nodes after the program's own children, each as it was read.
void AppendKept(pugi::xml_node element, const CKept& kept);
