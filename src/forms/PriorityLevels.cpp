#include "forms/PriorityLevels.h"

#include <QCoreApplication>
#include <array>

namespace PriorityLevels {
namespace {

constexpr std::array<uint8_t, 5> kValues = {255, 192, 128, 64, 0};

}  // namespace

const QStringList& Texts() {
  // In the language of the translation installed when first asked (the program installs it
  // before it makes any window).
  static const QStringList texts = {QCoreApplication::translate("PriorityLevels", "Very high"),
                                    QCoreApplication::translate("PriorityLevels", "High"),
                                    QCoreApplication::translate("PriorityLevels", "Normal"),
                                    QCoreApplication::translate("PriorityLevels", "Low"),
                                    QCoreApplication::translate("PriorityLevels", "Very low")};
  return texts;
}

uint8_t ValueOfIndex(int index) {
  return index >= 0 && index < int(kValues.size()) ? kValues[index] : kValues.back();
}

int IndexOfValue(uint8_t value) {
  for (int index = 0; index < int(kValues.size()) - 1; ++index)
    if (kValues[index] == value) return index;
  return int(kValues.size()) - 1;
}

}  // namespace PriorityLevels
