#pragma once
// One running copy per data file: an advisory lock on the file Horalog.xml.lock beside the
// data file, held for the whole run. It holds wherever the copies come from (another
// XDG_RUNTIME_DIR, another user with access to the folder, another computer on the same
// network home), where the single-instance socket only meets copies of the same session.
// The lock is what counts, not the file: a file left by a copy that died blocks nothing.
// Standard C++ and the system's calls, no Qt.
#include <filesystem>
#include <memory>
#include <string>

// The copy that holds a data folder's lock, as it wrote itself into the lock file.
struct CDataLockHolder {
  // Its process id on its computer; 0 when the file does not tell (not written yet, or
  // written by something else).
  long long ProcessId = 0;
  // The name of its computer; empty when the file does not tell.
  std::string Host;
  // Where a later start on the same computer can reach it (the single-instance socket's
  // name); empty when it gave none.
  std::string Contact;

  bool operator==(const CDataLockHolder&) const = default;
};

// The lock file's text for a holder: one "key=value" line each for pid, host and contact.
// A line break in a value is written as a blank, so that each value stays on its line.
std::string DataLockText(const CDataLockHolder& holder);
// The holder from a lock file's text; what does not parse stays empty (0 for the process
// id): an empty or damaged file gives an empty holder, never an error. Unknown lines are
// passed over.
CDataLockHolder ParseDataLockText(const std::string& text);

// The lock file in a data folder: <folder>/Horalog.xml.lock.
std::filesystem::path DataLockFile(const std::filesystem::path& folder);

// This computer's name as a holder writes it (gethostname; the DNS host name on Windows);
// empty when the system does not tell.
std::string ThisHostName();
// This process's id, as a holder writes it.
long long ThisProcessId();

// What an attempt to take a data folder's lock found.
struct CDataLockAttempt {
  enum EOutcome {
    // This process holds the lock now, until the CDataLock object goes.
    Taken,
    // Another process holds it: Holder says who, as far as its lock file tells.
    HeldByAnother,
    // The lock cannot be had at all (the folder cannot be written, the file system takes
    // no locks, the name is taken by something other than a file). Problem says why.
    CannotLock,
  };
  EOutcome Outcome = CannotLock;
  // Set with HeldByAnother.
  CDataLockHolder Holder;
  // Set with CannotLock: the system's words for the error, as in "Read-only file system",
  // or what stands in the lock file's place.
  std::string Problem;
};

// The lock on one data folder. Linux and other POSIX systems: an open file description
// lock (fcntl F_OFD_SETLK; F_SETLK where the system has none) on the whole file, which NFS
// passes to the server, so that it holds between computers too; the descriptor is not
// passed to child processes. Windows: LockFileEx on a byte far past the file's text, so
// that a later start can still read who holds it.
class CDataLock {
 public:
  CDataLock();
  // Releases the lock, emptying the file first; the file itself stays, so that a start
  // that opened it in the meantime still locks the same file as the next one.
  ~CDataLock();
  CDataLock(const CDataLock&) = delete;
  CDataLock& operator=(const CDataLock&) = delete;

  // Takes the lock on DataLockFile(folder) without waiting, creating the file when it is
  // missing: with the permissions of the folder's data file Horalog.xml, 0600 when there
  // is none (an existing file keeps its own). Taken writes this process (ThisProcessId(),
  // ThisHostName() and the given contact) into the file, replacing what a dead holder left;
  // HeldByAnother reads the holder from it, leaving it unchanged (a holder that has locked
  // but not yet written is asked again for up to half a second, then given as empty).
  // A lock file of another user's that this one may read but not write is locked for
  // reading: it keeps out a holder that writes (and is kept out by one), but this process
  // is not written in. Calls after Taken return Taken. The folder must exist; nothing else
  // is made in it.
  CDataLockAttempt TryTake(const std::filesystem::path& folder, const std::string& contact);
  // Whether this object holds a lock.
  bool Held() const;

 private:
  struct CFile;
  std::unique_ptr<CFile> File;
};
