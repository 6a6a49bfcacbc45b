// The data lock on Linux and other POSIX systems: an fcntl lock on the whole lock file, an
// open file description lock where the system has them (Linux 3.15+), else a process lock.
// NFS clients pass both to the server, so the lock holds between computers too.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/DataLock.h"
#include "storage/DataFileNames.h"

struct CDataLock::CFile {
  int Descriptor = -1;
  // Locked for reading only: another user's file, whose text this process cannot write.
  bool ReadOnly = false;
};

namespace {

std::string ErrorText(int error) { return std::strerror(error); }

// Locks the whole file without waiting, for writing (F_WRLCK) or, on a descriptor open for
// reading only, for reading (F_RDLCK): 0, or the error (EAGAIN or EACCES when another
// process holds a lock on it that keeps this one out).
int LockWholeFile(int descriptor, short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;  // to the end, however long the file grows
#ifdef F_OFD_SETLK
  // Tied to this open file, not to the process: another CDataLock in the same process is
  // kept out as well, and closing some other descriptor of the file releases nothing.
  if (fcntl(descriptor, F_OFD_SETLK, &lock) == 0) return 0;
  if (errno != EINVAL) return errno;  // EINVAL: a kernel without them
  lock = {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
#endif
  return fcntl(descriptor, F_SETLK, &lock) == 0 ? 0 : errno;
}

// The file's text from its start, at most a few kilobytes; empty when it cannot be read.
std::string ReadText(int descriptor) {
  std::string text;
  char buffer[1024];
  while (text.size() < 4096) {
    const ssize_t count =
        pread(descriptor, buffer, sizeof(buffer), static_cast<off_t>(text.size()));
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    text.append(buffer, static_cast<size_t>(count));
  }
  return text;
}

// Replaces the file's text; a failure leaves the lock as it is (the lock is what counts).
void WriteText(int descriptor, const std::string& text) {
  if (ftruncate(descriptor, 0) != 0) return;
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t count =
        pwrite(descriptor, text.data() + done, text.size() - done, static_cast<off_t>(done));
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return;
    done += static_cast<size_t>(count);
  }
  // On a network file system the text reaches the server now, for a start on another computer.
  fdatasync(descriptor);
}

// The permission bits for a new lock file: the data file's, 0600 without one.
mode_t NewFileMode(const std::filesystem::path& folder) {
  struct stat data {};
  if (stat((folder / DataFileName).c_str(), &data) == 0 && S_ISREG(data.st_mode))
    return data.st_mode & 07777;
  return 0600;
}

}  // namespace

CDataLock::CDataLock() = default;

CDataLock::~CDataLock() {
  if (!File) return;
  // Emptied while still locked, so that no one reads this process as the holder once it is gone.
  if (!File->ReadOnly) {
    [[maybe_unused]] const int emptied = ftruncate(File->Descriptor, 0);
  }
  close(File->Descriptor);
}

bool CDataLock::Held() const { return File != nullptr; }

CDataLockAttempt CDataLock::TryTake(const std::filesystem::path& folder,
                                    const std::string& contact) {
  CDataLockAttempt attempt;
  if (File) {
    attempt.Outcome = CDataLockAttempt::Taken;
    return attempt;
  }
  const std::filesystem::path path = DataLockFile(folder);
  // No symbolic link is followed and nothing but a plain file is written: the truncation
  // below must never reach a file elsewhere. O_NONBLOCK keeps a planted FIFO from hanging.
  constexpr int Flags = O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK;
  bool made = true;
  bool readOnly = false;
  int descriptor = open(path.c_str(), Flags | O_CREAT | O_EXCL, 0600);
  if (descriptor < 0 && errno == EEXIST) {
    made = false;
    descriptor = open(path.c_str(), Flags);
    // Another user's lock file that this one may only read (sudo -u, su in a shared
    // folder): a read lock still keeps out a holder of the write lock, and is kept out by one.
    if (descriptor < 0 && errno == EACCES) {
      readOnly = true;
      descriptor = open(path.c_str(), (Flags & ~O_RDWR) | O_RDONLY);
    }
  }
  if (descriptor < 0) {
    attempt.Problem = errno == ELOOP    ? "a symbolic link stands in its place"
                      : errno == EISDIR ? "something other than a file stands in its place"
                                        : ErrorText(errno);
    return attempt;
  }
  struct stat info {};
  if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(descriptor);
    attempt.Problem = "something other than a file stands in its place";
    return attempt;
  }
  if (made) fchmod(descriptor, NewFileMode(folder));  // exactly, whatever the umask

  const int error = LockWholeFile(descriptor, readOnly ? F_RDLCK : F_WRLCK);
  if (error == 0) {
    if (!readOnly) WriteText(descriptor, DataLockText({ThisProcessId(), ThisHostName(), contact}));
    File = std::make_unique<CFile>();
    File->Descriptor = descriptor;
    File->ReadOnly = readOnly;
    attempt.Outcome = CDataLockAttempt::Taken;
    return attempt;
  }
  if (error != EAGAIN && error != EACCES) {
    close(descriptor);
    attempt.Problem = ErrorText(error);  // ENOLCK: a network file system without locks
    return attempt;
  }
  // A holder writes itself in right after it has locked; one that was just that quick is
  // given the moment it needs.
  attempt.Outcome = CDataLockAttempt::HeldByAnother;
  for (int reading = 0; reading < 6; ++reading) {
    if (reading > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    attempt.Holder = ParseDataLockText(ReadText(descriptor));
    if (attempt.Holder.ProcessId != 0) break;
  }
  close(descriptor);  // this process holds no lock on it to lose
  return attempt;
}

std::string ThisHostName() {
  char name[256] = {};
  if (gethostname(name, sizeof(name) - 1) != 0) return {};
  return name;
}

long long ThisProcessId() { return getpid(); }
