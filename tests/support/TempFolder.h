#pragma once
// A folder of its own below TMPDIR (/tmp when unset; on Windows the user's temporary folder),
// removed with everything in it at the end.
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#ifdef _WIN32
#include <random>
#else
#include <unistd.h>
#endif

class TempFolder {
 public:
  TempFolder() {
#ifdef _WIN32
    // No mkdtemp: a random name, made only when no other folder has it.
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100 && Path.empty(); ++attempt) {
      const auto candidate = std::filesystem::temp_directory_path() /
                             ("horalog-test-" + std::to_string(random() % 1000000000000ull));
      if (std::filesystem::create_directory(candidate)) Path = candidate;
    }
    if (Path.empty()) throw std::runtime_error("no temporary folder could be made");
#else
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/horalog-test-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    Path = pattern;
#endif
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(Path, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::filesystem::path Path;
};
