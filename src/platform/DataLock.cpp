// What the data lock does alike on every system: the lock file's name and text.
#include "platform/DataLock.h"
#include "storage/DataFileNames.h"

#include <charconv>
#include <sstream>

namespace {

// A value on one line: line breaks become blanks.
std::string OneLine(std::string value) {
  for (char& c : value)
    if (c == '\n' || c == '\r') c = ' ';
  return value;
}

}  // namespace

std::string DataLockText(const CDataLockHolder& holder) {
  return "pid=" + std::to_string(holder.ProcessId) + "\nhost=" + OneLine(holder.Host) +
         "\ncontact=" + OneLine(holder.Contact) + "\n";
}

CDataLockHolder ParseDataLockText(const std::string& text) {
  CDataLockHolder holder;
  std::istringstream lines(text);
  std::string line;
  // Each line is read up to '\n'; a '\r' left by Windows line ends is dropped, then the key is
  // split at the first '=', so a value may itself hold '='. A key seen twice keeps its last value.
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = line.substr(0, equals);
    const std::string value = line.substr(equals + 1);
    if (key == "pid") {
      long long id = 0;
      // The whole value must be the digits of a positive number: "4711" gives 4711, while "12x",
      // "-3", an empty value or one past the range of long long gives 0.
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), id);
      holder.ProcessId =
          error == std::errc() && end == value.data() + value.size() && id > 0 ? id : 0;
    } else if (key == "host") {
      holder.Host = value;
    } else if (key == "contact") {
      holder.Contact = value;
    }
  }
  return holder;
}

std::filesystem::path DataLockFile(const std::filesystem::path& folder) {
  return folder / (std::string(DataFileName) + std::string(LockSuffix));
}
