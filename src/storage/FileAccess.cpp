#include "storage/FileAccess.h"
#include "storage/DataFileNames.h"

#ifdef _WIN32
#include <windows.h>  // lean, without min and max: see the top CMakeLists.txt
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

namespace fs = std::filesystem;

fs::path WithSuffix(const fs::path& name, std::string_view suffix) {
  fs::path result = name;
  result += std::string(suffix);
  return result;
}

namespace {

#ifdef _WIN32
using CFileHandle = HANDLE;
using CSystemError = DWORD;
#else
using CFileHandle = int;
using CSystemError = int;
#endif

// Puts the whole text into the file: 0, or the system's error code of the failure.
CSystemError WriteAll(CFileHandle file, std::string_view text) {
  while (!text.empty()) {
#ifdef _WIN32
    const DWORD piece = text.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(text.size());
    DWORD written = 0;
    if (!::WriteFile(file, text.data(), piece, &written, nullptr)) return ::GetLastError();
#else
    const ssize_t written = ::write(file, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
#endif
    text.remove_prefix(static_cast<size_t>(written));
  }
  return 0;
}

// Gathers the pieces into blocks of 64 KiB for the system; remembers the first failure.
class CFileSink final : public CContentSink {
 public:
  explicit CFileSink(CFileHandle file) : File(file), Block(1 << 16) {}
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
  // 0 when everything was written, else the first failure's error code.
  CSystemError Finish() {
    Flush();
    return Error;
  }

 private:
  void Flush() {
    Write(std::string_view(Block.data(), Used));
    Used = 0;
  }
  void Write(std::string_view text) {
    if (!Error) Error = WriteAll(File, text);
  }
  CFileHandle File;
  std::vector<char> Block;
  size_t Used = 0;
  CSystemError Error = 0;
};

// The names SetAside tries for the copy of `file`, the n-th of them (1, 2, ...):
// "<file>.damaged-YYYYMMDD-hhmmss", then the same with "-2", "-3" appended.
fs::path SetAsideName(const fs::path& file, const CDateTime& now, int n) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, ".damaged-%04d%02d%02d-%02d%02d%02d", now.Year, now.Month,
                now.Day, now.Hour, now.Minute, now.Second);
  const fs::path base = WithSuffix(file, stamp);
  return n == 1 ? base : WithSuffix(base, std::string("-").append(std::to_string(n)));
}

}  // namespace

#ifndef _WIN32
namespace {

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

std::optional<fs::path> ChooseSource(const fs::path& name) {
  if (Exists(name)) return name;
  const fs::path backup = WithSuffix(name, BackupSuffix);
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
  const fs::path folder = FolderOf(name), backup = WithSuffix(name, BackupSuffix);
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

bool EmptyFile(const fs::path& file) {
  // Never a FIFO's wait, never through a symbolic link.
  const int fd = ::open(file.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
  if (fd < 0) return false;
  struct stat info;
  const bool emptied =
      ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size == 0 && ::fsync(fd) == 0;
  ::close(fd);
  return emptied;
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
  for (int n = 1; n <= 1000; ++n) {
    const fs::path copy = SetAsideName(file, now, n);
    const auto putBytes = [&bytes](CContentSink& sink) { sink.Put(bytes); };
    if (readable ? WriteNewFile(copy, putBytes, mode) : ::link(file.c_str(), copy.c_str()) == 0) {
      SyncFolder(FolderOf(copy));
      return copy;
    }
    if (errno != EEXIST) return {};
  }
  return {};
}
#endif  // !_WIN32

#ifdef _WIN32
// Windows: the same contract through Win32's wide-character calls (a path's native form is
// UTF-16 there). The file's access is the folder's (its ACL, inherited): `mode` has no say.
// A replace is MoveFileExW with MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH, which
// returns only when the move is on disk, so that no folder needs a flush of its own.
namespace {

// The system's reason for the error, in UTF-8, without the closing full stop and line break.
std::string SystemReason(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<wchar_t*>(&text),
      0, nullptr);
  std::string reason;
  if (length > 0 && text) {
    const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0,
                                            nullptr, nullptr);
    reason.resize(bytes > 0 ? static_cast<size_t>(bytes) : 0);
    if (bytes > 0)
      ::WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), reason.data(), bytes,
                            nullptr, nullptr);
  }
  if (text) ::LocalFree(text);
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' ||
                             reason.back() == ' ' || reason.back() == '.'))
    reason.pop_back();
  if (reason.empty()) reason = "Windows error " + std::to_string(error);
  return reason;
}

// The path in UTF-8, for the user.
std::string Shown(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

void Tell(std::string* problem, const fs::path& path, DWORD error) {
  if (problem) *problem = Shown(path) + ": " + SystemReason(error);
}

// Writes the content into a new file, which must not exist yet, and flushes it to disk
// (FlushFileBuffers). A failed write, or a producer that runs out of memory, removes what
// was partly written. On failure the error code is in `failure`.
bool WriteNewFile(const fs::path& path, const CContentProducer& produce, std::string* problem,
                  DWORD* failure = nullptr) {
  const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    if (failure) *failure = error;
    Tell(problem, path, error);
    return false;
  }
  DWORD error = 0;
  try {
    CFileSink sink(file);
    produce(sink);
    error = sink.Finish();
    if (!error && !::FlushFileBuffers(file)) error = ::GetLastError();
  } catch (const std::bad_alloc&) {
    error = ERROR_NOT_ENOUGH_MEMORY;
  }
  if (!::CloseHandle(file) && !error) error = ::GetLastError();
  if (error) {
    if (failure) *failure = error;
    Tell(problem, path, error);
    ::DeleteFileW(path.c_str());
  }
  return !error;
}

bool Missing(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

// The file's attributes without following a link; none when there is nothing.
std::optional<WIN32_FILE_ATTRIBUTE_DATA> Attributes(const fs::path& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
  return data;
}

// Moves the file over the name, on disk when it returns true. Another program that reads
// the name without sharing its deletion (a virus scanner, a backup tool) holds it for a
// moment: the move is tried again for up to about a second.
DWORD MoveOver(const wchar_t* from, const wchar_t* to) {
  for (int attempt = 0;; ++attempt) {
    if (::MoveFileExW(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return 0;
    const DWORD error = ::GetLastError();
    if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) || attempt == 20)
      return error;
    ::Sleep(50);
  }
}

}  // namespace

mode_t DataFileMode(const fs::path&) { return 0600; }

std::optional<fs::path> ChooseSource(const fs::path& name) {
  if (Attributes(name)) return name;
  const fs::path backup = WithSuffix(name, BackupSuffix);
  if (Attributes(backup)) return backup;
  return std::nullopt;
}

std::optional<uint64_t> RegularFileSize(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (error || status.type() != fs::file_type::regular) return std::nullopt;
  const uintmax_t size = fs::file_size(path, error);
  if (error) return std::nullopt;
  return static_cast<uint64_t>(size);
}

bool ReadFileBytes(const fs::path& path, std::string& bytes, std::string& problem, uint64_t limit) {
  bytes.clear();
  // Shared for writing and deleting: a save may replace the file meanwhile.
  const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    problem = Shown(path) + ": " + SystemReason(::GetLastError());
    return false;
  }
  BY_HANDLE_FILE_INFORMATION info;
  if (::GetFileType(file) != FILE_TYPE_DISK || !::GetFileInformationByHandle(file, &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    problem = Shown(path) + ": not a regular file";
    ::CloseHandle(file);
    return false;
  }
  const auto tooLarge = [&] {
    problem = Shown(path) + ": " + std::strerror(EFBIG);
    ::CloseHandle(file);
    bytes.clear();
    return false;
  };
  const uint64_t size = (static_cast<uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  if (size > limit) return tooLarge();
  bytes.resize(size > 0 ? static_cast<size_t>(size) + 1 : 4096);
  size_t used = 0;
  for (;;) {
    if (used > limit) return tooLarge();
    if (used == bytes.size()) bytes.resize(bytes.size() * 2);
    const size_t room = bytes.size() - used;
    DWORD got = 0;
    if (!::ReadFile(file, bytes.data() + used,
                    room > (1u << 30) ? (1u << 30) : static_cast<DWORD>(room), &got, nullptr)) {
      problem = Shown(path) + ": " + SystemReason(::GetLastError());
      ::CloseHandle(file);
      bytes.clear();
      return false;
    }
    if (got == 0) break;
    used += got;
  }
  ::CloseHandle(file);
  bytes.resize(used);
  return true;
}

bool ReplaceFileContents(const fs::path& name, const CContentProducer& produce, mode_t,
                         std::string* problem, bool* durable) {
  if (durable) *durable = false;
  const fs::path temporary = WithSuffix(name, ".tmp");
  // Made now, so that nothing after the move needs memory.
  const fs::path backup = WithSuffix(name, BackupSuffix);
  ::DeleteFileW(temporary.c_str());  // left by a save that was cut off
  if (!WriteNewFile(temporary, produce, problem)) return false;
  if (const DWORD error = MoveOver(temporary.c_str(), name.c_str())) {
    Tell(problem, name, error);
    ::DeleteFileW(temporary.c_str());
    return false;
  }
  // Written through: the new content is on disk under the name, so a backup of an
  // interrupted earlier save, which the load may have read, is no longer needed.
  ::DeleteFileW(backup.c_str());
  if (durable) *durable = true;
  return true;
}

bool EmptyFile(const fs::path& file) {
  const HANDLE handle = ::CreateFileW(
      file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      TRUNCATE_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info;
  const bool emptied =
      ::GetFileType(handle) == FILE_TYPE_DISK && ::GetFileInformationByHandle(handle, &info) &&
      !(info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) &&
      info.nFileSizeHigh == 0 && info.nFileSizeLow == 0 && ::FlushFileBuffers(handle);
  ::CloseHandle(handle);
  return emptied;
}

bool RemoveFile(const fs::path& file) {
  // Windows has no flush of a folder: the deletion reaches the disk through the file
  // system's own log.
  return ::DeleteFileW(file.c_str()) || Missing(::GetLastError());
}

fs::path SetAside(const fs::path& file, const CDateTime& now, mode_t) {
  std::string bytes, problem;
  const bool readable = ReadFileBytes(file, bytes, problem, MaxDataFileBytes);
  for (int n = 1; n <= 1000; ++n) {
    const fs::path copy = SetAsideName(file, now, n);
    const auto putBytes = [&bytes](CContentSink& sink) { sink.Put(bytes); };
    DWORD error = 0;
    if (readable) {
      if (WriteNewFile(copy, putBytes, nullptr, &error)) return copy;
    } else {
      if (::CreateHardLinkW(copy.c_str(), file.c_str(), nullptr)) return copy;
      error = ::GetLastError();
    }
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return {};
  }
  return {};
}
#endif  // _WIN32
