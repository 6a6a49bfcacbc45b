#include "FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// Gathers the pieces into blocks of 64 KiB for the system; remembers the first failure.
class CFileSink final : public CContentSink {
 public:
  explicit CFileSink(int fd) : Fd(fd), Block(1 << 16) {}
  void Put(std::string_view piece) override {
    if (Used + piece.size() > Block.size()) {
      Flush();
      if (piece.size() > Block.size()) {
        Write(piece);
        return;
      }
    }
    std::memcpy(Block.data() + Used, piece.data(), piece.size());
    Used += piece.size();
  }
  // 0 when everything was written, else the first failure's errno.
  int Finish() {
    Flush();
    return Error;
  }

 private:
  void Flush() {
    Write(std::string_view(Block.data(), Used));
    Used = 0;
  }
  void Write(std::string_view text) {
    if (!Error && !WriteAll(Fd, text)) Error = errno;
  }
  int Fd;
  std::vector<char> Block;
  size_t Used = 0;
  int Error = 0;
};

// Says why an operation on the path failed, when the caller asked.
void Tell(std::string* problem, const fs::path& path, int error) {
  if (problem) *problem = path.string() + ": " + std::strerror(error);
}

// Writes the content into a new file, which must not exist yet, and flushes it to disk. The
// file has the permissions `mode` before anything is written: made with them, less what the
// umask takes away, and then given them exactly. A failed write, or a producer that runs out
// of memory, removes what was partly written.
bool WriteNewFile(const fs::path& path, const CContentProducer& produce, mode_t mode,
                  std::string* problem = nullptr) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) {
    Tell(problem, path, errno);
    return false;
  }
  // Empty still; a file system without permissions (FAT) refuses, which changes nothing.
  (void)::fchmod(fd, mode);
  int error = 0;
  try {
    CFileSink sink(fd);
    produce(sink);
    error = sink.Finish();
    if (!error && ::fsync(fd) != 0) error = errno;
  } catch (const std::bad_alloc&) {
    error = ENOMEM;
  }
  if (::close(fd) != 0 && !error) error = errno;
  if (error) {
    Tell(problem, path, error);
    ::unlink(path.c_str());
  }
  return !error;
}

// The folder that holds the file.
fs::path FolderOf(const fs::path& file) {
  return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// Makes the latest renames and new names in the folder durable: 0 when they are, or when
// the file system flushes no folders (EINVAL); else the system's reason. Allocates nothing.
int SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = ::fsync(fd) == 0 ? 0 : errno;
  if (error == EINVAL) error = 0;
  ::close(fd);
  return error;
}

bool Exists(const fs::path& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace

mode_t DataFileMode(const fs::path& dataFile) {
  struct stat info;
  return ::stat(dataFile.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0600;
}

fs::path WithSuffix(const fs::path& name, std::string_view suffix) {
  fs::path result = name;
  result += std::string(suffix);
  return result;
}

std::optional<fs::path> ChooseSource(const fs::path& name) {
  if (Exists(name)) return name;
  const fs::path backup = WithSuffix(name, ".bkp");
  if (Exists(backup)) return backup;
  return std::nullopt;
}

std::optional<uint64_t> RegularFileSize(const fs::path& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return static_cast<uint64_t>(info.st_size);
}

bool ReadFileBytes(const fs::path& path, std::string& bytes, std::string& problem, uint64_t limit) {
  bytes.clear();
  // Without blocking: opening a FIFO for reading would wait for a writer, for ever.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    problem = path.string() + ": " + std::strerror(errno);
    return false;
  }
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    problem = path.string() + ": not a regular file";
    ::close(fd);
    return false;
  }
  const auto tooLarge = [&] {
    problem = path.string() + ": " + std::strerror(EFBIG);
    ::close(fd);
    bytes.clear();
    return false;
  };
  if (static_cast<uint64_t>(info.st_size) > limit) return tooLarge();
  // Read straight into the result, sized for the whole file and one byte more, so that the
  // end shows without growing it; a file that grows meanwhile is read to its new end.
  bytes.resize(info.st_size > 0 ? static_cast<size_t>(info.st_size) + 1 : 4096);
  size_t used = 0;
  for (;;) {
    if (used > limit) return tooLarge();
    if (used == bytes.size()) bytes.resize(bytes.size() * 2);
    const ssize_t got = ::read(fd, bytes.data() + used, bytes.size() - used);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      problem = path.string() + ": " + std::strerror(errno);
      ::close(fd);
      bytes.clear();
      return false;
    }
    used += static_cast<size_t>(got);
  }
  ::close(fd);
  bytes.resize(used);
  return true;
}

bool ReplaceFileContents(const fs::path& name, const CContentProducer& produce, mode_t mode,
                         std::string* problem, bool* durable) {
  if (durable) *durable = false;
  const fs::path temporary = WithSuffix(name, ".tmp");
  // Made now, so that nothing after the rename needs memory.
  const fs::path folder = FolderOf(name), backup = WithSuffix(name, ".bkp");
  ::unlink(temporary.c_str());  // left by a save that was cut off
  if (!WriteNewFile(temporary, produce, mode, problem)) return false;
  if (::rename(temporary.c_str(), name.c_str()) != 0) {
    Tell(problem, name, errno);
    ::unlink(temporary.c_str());
    return false;
  }
  // The new content is in place: from here on nothing can undo the save, but until the
  // folder is flushed a power cut may still bring the previous content back.
  const int flushed = SyncFolder(folder);
  if (flushed) {
    try {
      Tell(problem, name, flushed);
    } catch (const std::bad_alloc&) {
      // No memory for the words: the caller has only the failure.
    }
  } else if (::unlink(backup.c_str()) == 0) {
    // The new content is on disk under the name: a backup of an interrupted earlier save,
    // which the load may have read, is no longer needed.
    SyncFolder(folder);
  }
  if (durable) *durable = !flushed;
  return true;
}

bool RemoveFile(const fs::path& file) {
  if (::unlink(file.c_str()) != 0) return errno == ENOENT;
  try {
    SyncFolder(FolderOf(file));
  } catch (const std::bad_alloc&) {
    // No memory for the folder's name: the deletion is made, its flush left to the system.
  }
  return true;
}

fs::path SetAside(const fs::path& file, const CDateTime& now, mode_t mode) {
  std::string bytes, problem;
  const bool readable = ReadFileBytes(file, bytes, problem, MaxDataFileBytes);
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, ".damaged-%04d%02d%02d-%02d%02d%02d", now.Year, now.Month,
                now.Day, now.Hour, now.Minute, now.Second);
  const fs::path base = WithSuffix(file, stamp);
  for (int n = 1; n <= 1000; ++n) {
    const fs::path copy = n == 1 ? base : WithSuffix(base, "-" + std::to_string(n));
    const auto putBytes = [&bytes](CContentSink& sink) { sink.Put(bytes); };
    if (readable ? WriteNewFile(copy, putBytes, mode) : ::link(file.c_str(), copy.c_str()) == 0) {
      SyncFolder(FolderOf(copy));
      return copy;
    }
    if (errno != EEXIST) return {};
  }
  return {};
}
