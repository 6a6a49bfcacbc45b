#pragma once
// Whole-file reads and writes for the data and archive files, safe against a crash or a
// power cut at any moment.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "model/DateTime.h"

// The name with a suffix appended: "Horalog.xml" + ".bkp".
std::filesystem::path WithSuffix(const std::filesystem::path& name, std::string_view suffix);

// The permissions of every file the program makes for a data file (the file itself, its
// journal, their temporary files, the copies set aside, the archive): those of the data
// file as it is (through a symbolic link, its target's), or 0600, the owner's alone, while
// there is none. Only the permission bits (0777).
mode_t DataFileMode(const std::filesystem::path& dataFile);

// Which file holds the data: the name itself when it exists; else its backup ".bkp", which
// an interrupted save of an earlier version of the program can leave; else none.
std::optional<std::filesystem::path> ChooseSource(const std::filesystem::path& name);

// The most bytes of a data file that the program reads: 400 MB, more than 25 times a file of
// ten years of heavy use (200,000 intervals and 3,650 daily records: 14.6 MB), and less than
// the memory and the seconds a load of it takes would block the program for (about 4 bytes of
// memory for each byte of the file, two seconds). A larger file is refused as damaged.
inline constexpr uint64_t MaxDataFileBytes = 400'000'000;

// The file's bytes; false, with the reason, when it cannot be opened or read or is not a
// regular file (a FIFO, a device, a folder: never waited for), or holds more than `limit`
// bytes ("...: File too large"; also when it grows beyond while it is read).
bool ReadFileBytes(const std::filesystem::path& path, std::string& bytes, std::string& problem,
                   uint64_t limit = UINT64_MAX);

// The size of the regular file under the path (a symbolic link followed); none for anything
// else or nothing.
std::optional<uint64_t> RegularFileSize(const std::filesystem::path& path);

// Where a file's new content goes, piece by piece, so that a large file is written
// without first being held whole in memory.
class CContentSink {
 public:
  virtual ~CContentSink() = default;
  virtual void Put(std::string_view piece) = 0;
};
using CContentProducer = std::function<void(CContentSink&)>;

// Puts the produced content in place of the file. It goes to "<name>.tmp", made with the
// permissions `mode` from the start (whatever the umask), which is flushed to disk, renamed
// over the name, and the folder flushed; only then is a backup ".bkp" of an earlier save
// deleted. At every moment the name holds either the previous or the new content, whole,
// readable by no one whom `mode` leaves out. On failure the previous file stays as it
// was, nothing else is left behind, and the result is false; `problem`, when given, then
// says why: the file and the system's reason ("...: No space left on device").
// True when the new content is in place under the name. `durable`, when given, tells
// whether it is also on disk for certain: false when the folder could not be flushed after
// the rename (an I/O error), so that a power cut may still bring the previous content
// back; `problem` then says why, and a ".bkp" is kept. A file system that flushes no
// folders counts as flushed. On Windows the rename is MoveFileExW, written through (the
// folder needs no flush), `mode` is left to the folder's ACL, and a name that another
// program holds open cannot be replaced: false, after trying again for about a second.
bool ReplaceFileContents(const std::filesystem::path& name, const CContentProducer& produce,
                         mode_t mode, std::string* problem = nullptr, bool* durable = nullptr);

// Empties the regular file under the name (not through a symbolic link, never waiting for a
// FIFO) and flushes it to disk; needs only the file's own permission, not its folder's. True
// when it is empty on disk.
bool EmptyFile(const std::filesystem::path& file);

// Deletes the file and flushes its folder, so that the deletion outlives a power cut. True
// when nothing is left under the name (also when there was nothing).
bool RemoveFile(const std::filesystem::path& file);

// Keeps a copy of a file that cannot be used under a name that no earlier copy holds:
// "<name>.damaged-<yyyymmdd-hhmmss>", then "-2", "-3" and so on. The copy is flushed to
// disk and made with the permissions `mode` from the start. A file that cannot be read, or
// that holds more than MaxDataFileBytes (a copy would take as much memory and disk again), is
// linked under that name instead (the link has the file's own permissions). Returns the
// copy's path, or an empty path when no copy could be made.
std::filesystem::path SetAside(const std::filesystem::path& file, const CDateTime& now,
                               mode_t mode);
