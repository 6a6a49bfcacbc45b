// The saving process of CrashSafetyWindowsTest.cpp: `save_loop FOLDER FIRST` loads the data
// file in the folder, as every run of the program does before it saves, then saves generation
// after generation from FIRST on and, after each save that is done, writes its number (four
// bytes) to its standard output, until it is ended. Status 1 when a save fails.
#include <windows.h>  // lean, without min and max: see the top CMakeLists.txt

#include <cstdlib>
#include <filesystem>

#include "FakeClock.h"
#include "Generations.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  FakeClockSource source{At(2011, 6, 19, 11, 0, 0)};
  CClock clock{source};
  clock.Refresh();
  CTaskList saving(clock);
  CXmlTaskStore store{std::filesystem::path(argv[1])};
  saving.SetStore(&store);
  saving.Load();
  const HANDLE reports = ::GetStdHandle(STD_OUTPUT_HANDLE);
  for (uint32_t generation = static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10));;
       ++generation) {
    FillGeneration(saving, generation);
    DWORD written = 0;
    if (!saving.Save() ||
        !::WriteFile(reports, &generation, sizeof generation, &written, nullptr) ||
        written != sizeof generation)
      return 1;
  }
}
