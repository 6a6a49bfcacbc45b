#pragma once
// What the last load found besides the model: where it read, why it failed, the day's
// record, the records that leave the data file for the archive and what it passed over.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/Efficiency.h"

struct CLoadReport {
  std::filesystem::path Source;        // the file read; empty when there was none
  std::string Problem;                 // why the load was not Loaded or PartlyRead, in English
  std::optional<CEfficiency> Today;    // the stored record that DayEfficiency took over
  std::vector<size_t> OldRecords;      // places in Efficiencies of records two years old
  std::vector<CEfficiency> Archived;   // the old records that left Efficiencies
  std::filesystem::path SetAsideCopy;  // where a file that failed to load was kept
  // How many things the load passed over (a task it could not make, an interval or a record
  // it could not read, a value it could not read as the file says it, unknown content it could
  // not keep): the load is then only partly read, and the file is kept aside as a damaged
  // one is. 0 for a file read whole.
  size_t PassedOver = 0;
};
