#pragma once
// The fault of FsyncFault.c, for a test program that preloads it: while one of these lives,
// fsync on its folder fails with EIO.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

class FolderFlushFails {
 public:
  explicit FolderFlushFails(const std::filesystem::path& folder) : Folder(folder) {
    setenv("HORALOG_FSYNC_FAULT", folder.c_str(), 1);
  }
  ~FolderFlushFails() { unsetenv("HORALOG_FSYNC_FAULT"); }
  FolderFlushFails(const FolderFlushFails&) = delete;
  FolderFlushFails& operator=(const FolderFlushFails&) = delete;

  // The fault is there: the folder's fsync fails with EIO (false when the test program
  // runs without the preloaded fault, so that a test cannot pass without it).
  bool Active() const {
    const int fd = ::open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool failed = ::fsync(fd) != 0 && errno == EIO;
    ::close(fd);
    return failed;
  }

 private:
  std::filesystem::path Folder;
};
