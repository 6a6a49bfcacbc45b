#pragma once
// What the model needs from the storage layer: the data file and the archive.
// Without a store the list keeps everything in memory only.
class CTask;
class CTaskList;
struct CEfficiency;

class ITaskStore {
 public:
  virtual ~ITaskStore() = default;
  // Fills the list from the data file. False when there is no file or it cannot be
  // read; a damaged file raises an error that reaches the caller.
  virtual bool Load(CTaskList& list) = 0;
  // Writes the whole list to the data file; false when the write failed.
  virtual bool Save(const CTaskList& list) = 0;
  // Appends a task that is about to be deleted to the archive; false when it could not
  // be stored (the task must then stay in the list).
  virtual bool ArchiveTask(const CTaskList& list, const CTask& task) = 0;
  // Appends a daily record that is too old for the data file; false when it could not
  // be stored.
  virtual bool ArchiveEfficiency(const CTaskList& list, const struct CEfficiency& record) = 0;
};
