#pragma once
// The five priority levels of the task editor's list and the task values they stand for.
#include <QStringList>
#include <cstdint>

namespace PriorityLevels {

// "Very high" .. "Very low", in the list's order.
const QStringList& Texts();
// The index of "Normal", the level of a new task.
inline constexpr int NormalIndex = 2;
// 255, 192, 128, 64, 0 for the indexes 0..4; an index outside them counts as "Very low".
uint8_t ValueOfIndex(int index);
// The reverse: 255 -> 0, 192 -> 1, 128 -> 2, 64 -> 3, any other value -> 4 ("Very low").
int IndexOfValue(uint8_t value);

}  // namespace PriorityLevels
