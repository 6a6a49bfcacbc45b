#pragma once
// What the model needs from the storage layer: the data file and the archive, and what a
// load of the data file found. Without a store the list keeps everything in memory only.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/Wording.h"

class CTask;
class CTaskList;
struct CEfficiency;

// Why the store could not read or save, in parts that a translation can take: a sentence
// with numbered places (%1, %2) for the values it names (file names, the system's own words
// for an error), and the beginning of the offending text. No sentence: no problem.
struct CStorageReason {
  // Marked for translation in the context "DataFile", or one of the XML parser's own
  // descriptions (which the program translates under the same context).
  const char* Sentence = "";
  std::vector<std::string> Values;
  std::optional<std::string> Quote;  // nothing when the reason quotes no text

  // The sentence with its places filled, then ` at "<quote>"` when there is a quote.
  std::string English() const {
    std::string text = FillIn(Sentence, Values);
    if (Quote) text += " at \"" + *Quote + "\"";
    return text;
  }
};

// What one load of the data file came to.
enum class ELoadKind {
  Loaded,      // the file was read whole (Reason empty)
  PartlyRead,  // read, but something in it was passed over; the file is kept aside
  NoFile,      // nothing under the name, nor a backup: a first start with an empty list
  Unreadable,  // there is a file, but it could not be read (no permission, a read error,
               // memory ran out); it is kept aside
  Damaged,     // the file is not what the program writes (not well-formed, too large, a
               // value the reader refuses); what was read before the damage is in the list,
               // and the file is kept aside
  NotAFile,    // the name holds no regular file (a folder, a FIFO, ...): never opened, the
               // list is empty and no save replaces it
};

struct CLoadOutcome {
  // The line of a damage that concerns the whole file (one too large to read).
  static constexpr int WholeFile = -1;

  ELoadKind Kind = ELoadKind::NoFile;
  // Why the file could not be read; empty for Loaded, NoFile and PartlyRead (the store's
  // report counts what a partly read load passed over).
  CStorageReason Reason;
  // The file the reason concerns as the store names it, and for Damaged the line of the
  // damage (WholeFile for one about the whole file).
  std::string File;
  int Line = WholeFile;
  // Where the file was kept aside under a new name; empty when no copy was made (yet, or at
  // all: a store that writes nothing makes none).
  std::filesystem::path KeptAs;

  // The list holds what the file holds: Loaded or PartlyRead.
  bool Read() const { return Kind == ELoadKind::Loaded || Kind == ELoadKind::PartlyRead; }
};

class ITaskStore {
 public:
  virtual ~ITaskStore() = default;
  // Fills the list from the data file and tells what happened; raises nothing (memory that
  // runs out during the load makes it Unreadable).
  virtual CLoadOutcome Load(CTaskList& list) = 0;
  // Writes the whole list to the data file; false when the write failed.
  virtual bool Save(const CTaskList& list) = 0;
  // Appends a task that is about to be deleted to the archive; false when it could not be
  // stored (the task must then stay in the list).
  virtual bool ArchiveTask(const CTaskList& list, const CTask& task) = 0;
  // Appends a daily record that is too old for the data file; false when it could not be
  // stored.
  virtual bool ArchiveEfficiency(const CTaskList& list, const struct CEfficiency& record) = 0;
};
