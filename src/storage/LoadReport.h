#pragma once
// What the last load found besides the model: where it read, why it failed, the day's
// record and the records that leave the data file for the archive.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Efficiency.h"

struct CLoadReport {
  std::filesystem::path Source;           // the file read; empty when there was none
  std::string Problem;                    // why the load returned false or raised
  std::optional<CEfficiency> Today;       // the stored record that DayEfficiency took over
  std::vector<size_t> OldRecords;         // places in Efficiencies of records two years old
  std::vector<CEfficiency> Archived;      // the old records that left Efficiencies
  std::filesystem::path SetAsideCopy;     // where a file that failed to load was kept
};
