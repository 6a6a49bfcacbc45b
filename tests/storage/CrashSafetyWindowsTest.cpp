// Proof that a save loses nothing on Windows, where a file is replaced through MoveFileExW:
// a process ended at random moments while it saves (TerminateProcess, no chance to clean
// up) leaves the previous or the new file whole; a reader that holds the data file open
// does not corrupt it either.
#include <windows.h>  // lean, without min and max: see the top CMakeLists.txt

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "Generations.h"
#include "StorageTestSupport.h"

namespace {

// save_loop.exe, which the build puts beside this program.
fs::path SaveLoopProgram() {
  std::wstring self(MAX_PATH, L'\0');
  self.resize(::GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
  return fs::path(self).parent_path() / "save_loop.exe";
}

// Reads one generation that the saving process reports; false at the pipe's end.
bool ReadReport(HANDLE reports, uint32_t& generation) {
  DWORD got = 0;
  return ::ReadFile(reports, &generation, sizeof generation, &got, nullptr) &&
         got == sizeof generation;
}

using CrashSafety = StorageFixture;

TEST_F(CrashSafety, AProcessEndedWhileSavingLeavesThePreviousOrTheNewFileWhole) {
  const unsigned seed = std::random_device()();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMicroseconds(0, 40000);
  const fs::path program = SaveLoopProgram();
  ASSERT_TRUE(fs::exists(program)) << program;

  FillGeneration(*list, 1);
  ASSERT_TRUE(list->Save());
  int64_t onDisk = 1;
  for (int kill = 0; kill < 40; ++kill) {
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE reports = nullptr, reportsEnd = nullptr;
    ASSERT_TRUE(::CreatePipe(&reports, &reportsEnd, &inherited, 0));
    ::SetHandleInformation(reports, HANDLE_FLAG_INHERIT, 0);
    const uint32_t first = static_cast<uint32_t>(onDisk) + 1;
    std::wstring command = L"\"" + program.wstring() + L"\" \"" + folder.Path.wstring() + L"\" " +
                           std::to_wstring(first);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = reportsEnd;
    startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION child{};
    ASSERT_TRUE(::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                 nullptr, &startup, &child));
    ::CloseHandle(reportsEnd);
    ::CloseHandle(child.hThread);
    // The kill comes while the process saves, not while it starts: after its first save.
    uint32_t generation = 0;
    int64_t lastReported = onDisk;
    if (ReadReport(reports, generation)) lastReported = generation;
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
    ASSERT_TRUE(::TerminateProcess(child.hProcess, 99));
    ASSERT_EQ(::WaitForSingleObject(child.hProcess, 10000), WAIT_OBJECT_0);
    DWORD status = 0;
    ::GetExitCodeProcess(child.hProcess, &status);
    ::CloseHandle(child.hProcess);
    ASSERT_EQ(status, 99u) << "the saving process stopped by itself";
    while (ReadReport(reports, generation)) lastReported = generation;
    ::CloseHandle(reports);

    // The last save reported as done, or the one under way when the kill came.
    const int64_t found = GenerationOnDisk(DataPath(), clock);
    const int64_t underWay = lastReported == onDisk ? first : lastReported + 1;
    ASSERT_TRUE(found == lastReported || found == underWay)
        << "kill " << kill << ": found " << found << ", last saved " << lastReported;
    onDisk = found;
    for (const std::string& name : FilesIn(folder.Path))
      ASSERT_TRUE(name == "Horalog.xml" || name == "Horalog.xml.tmp") << name;
  }
}

// The data file open in another program: Windows replaces no file that is open, however
// its reader shares it, so the save fails with the reason (after trying again for about a
// second) while the reader sees the previous content whole and nothing is left behind; the
// next save once the reader is done puts the new content in place.
TEST_F(CrashSafety, ASaveWhileAnotherProgramReadsTheFileFailsAndKeepsItWhole) {
  FillGeneration(*list, 1);
  ASSERT_TRUE(list->Save());
  const std::string previous = ReadBytes(DataPath());
  for (const DWORD sharing :
       {DWORD{FILE_SHARE_READ}, DWORD{FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE}}) {
    SCOPED_TRACE("sharing " + std::to_string(sharing));
    const HANDLE reader = ::CreateFileW(DataPath().c_str(), GENERIC_READ, sharing, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    FillGeneration(*list, 2);
    EXPECT_FALSE(list->Save());
    std::string seen(previous.size() + 1, '\0');
    DWORD got = 0;
    EXPECT_TRUE(::ReadFile(reader, seen.data(), static_cast<DWORD>(seen.size()), &got, nullptr));
    seen.resize(got);
    ::CloseHandle(reader);
    EXPECT_EQ(seen, previous);
    // The file and the system's reason.
    const std::string named = DataPath().string() + ": ";
    EXPECT_TRUE(store.LastSaveProblem().starts_with(named) &&
                store.LastSaveProblem().size() > named.size())
        << store.LastSaveProblem();
    EXPECT_EQ(ReadBytes(DataPath()), previous);
    EXPECT_EQ(FilesIn(folder.Path), std::set<std::string>{"Horalog.xml"});
  }
  ASSERT_TRUE(list->Save()) << store.LastSaveProblem();
  EXPECT_EQ(GenerationOnDisk(DataPath(), clock), 2);
}

}  // namespace
