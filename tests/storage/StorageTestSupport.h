#pragma once
// A task list on a fake clock with a store in a fresh temporary folder, and helpers to put
// files there and read them back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "FakeClock.h"
#include "TaskBuilder.h"
#include "TempFolder.h"
#include "model/TaskList.h"
#include "storage/XmlTaskStore.h"

namespace fs = std::filesystem;

inline void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The names in a folder, sorted.
inline std::set<std::string> FilesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

// Turns LF into CR LF, so that expected file texts can be written as plain literals.
inline std::string CrLf(const std::string& text) {
  std::string result;
  for (const char c : text) {
    if (c == '\n') result += '\r';
    result += c;
  }
  return result;
}

// The text as UTF-16 in the given byte order, behind its byte-order mark.
inline std::string Utf16(const std::u16string& text, bool bigEndian) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

// A data file's text from the lines inside its root element.
inline std::string DataFile(const std::string& inside, const std::string& rootAttributes = "") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Horalog" + rootAttributes + ">\n" + inside +
         "\n</Horalog>\n";
}

struct StorageFixture : ::testing::Test {
  TempFolder folder;
  FakeClockSource source{At(2011, 6, 19, 11, 0, 0)};
  CClock clock{source};
  std::unique_ptr<CTaskList> list = NewList();
  CXmlTaskStore store{folder.Path};

  fs::path DataPath() const { return folder.Path / "Horalog.xml"; }
  fs::path ArchivePath() const { return folder.Path / "Archive" / "HoralogArchive.xml"; }

  // A list built at the present snapshot, as at start-up, on the fixture's store.
  std::unique_ptr<CTaskList> NewList() {
    clock.Refresh();
    auto made = std::make_unique<CTaskList>(clock);
    made->RowCount = 6;
    made->SetStore(&store);
    return made;
  }
  // Starts the program again at the given moment with a fresh list, and loads.
  bool Restart(CDateTime now) {
    source.SetNow(now);
    list = NewList();
    return list->Load().Read();
  }
  // Loads the given data file text into a fresh list at the fixture's present moment.
  bool LoadText(const std::string& text) {
    WriteBytes(DataPath(), text);
    list = NewList();
    return list->Load().Read();
  }
  CTask* AddTask(const std::string& name, uint8_t priority = 128,
                 const std::string& category = "") {
    CTask* added = ::AddTask(*list, {name, priority, category});
    EXPECT_TRUE(added);
    return added;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& task : list->Tasks) names.push_back(task->Name);
    return names;
  }
};

inline bool operator==(const CEfficiency& a, const CEfficiency& b) {
  return a.Date == b.Date && a.Time == b.Time && a.PauseTime == b.PauseTime &&
         a.WorkTime == b.WorkTime;
}
inline bool operator==(const CCount& a, const CCount& b) {
  return a.Start == b.Start && a.Time == b.Time && a.WorkTime == b.WorkTime;
}
inline std::ostream& operator<<(std::ostream& out, const CDateTime& t) {
  return out << t.FormatDateTime();
}
inline std::ostream& operator<<(std::ostream& out, const CEfficiency& e) {
  return out << "{" << e.Date << " " << e.Time << " " << e.PauseTime << " " << e.WorkTime << "}";
}
inline std::ostream& operator<<(std::ostream& out, const CCount& c) {
  return out << "{" << c.Start << " " << c.Time << " " << c.WorkTime << "}";
}
