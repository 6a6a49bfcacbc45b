// One run of the program's save and journal cycle on a data folder, as the tray program goes
// through it, on a fake clock: the start (load, book a journal left beside the file, save),
// a measurement of 200 seconds with the journal written every minute and a save in between,
// the stop and its save. Built with the system's rename and unlink wrapped, so that a test
// can end it with SIGKILL right after any one of them, or make the journal's deletion fail.
//
//   journal_run FOLDER START [KILL_AFTER [FAIL_JOURNAL_UNLINK]]
//     START               the local time at the start, in seconds since 1970
//     KILL_AFTER          n > 0: SIGKILL right after the n-th rename or unlink; 0: never
//     FAIL_JOURNAL_UNLINK 1: every unlink of the journal fails with EACCES
//   START alone, then "book": only the start (load, book, save).
// Exits 0 when the run is through, 2 when it could not begin.
#include <signal.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FakeClock.h"
#include "TaskBuilder.h"
#include "storage/JournalKeeper.h"
#include "storage/XmlTaskStore.h"

namespace {

long KillAfter = 0;
bool FailJournalUnlink = false;
long Calls = 0;

void Counted() {
  if (KillAfter > 0 && ++Calls == KillAfter) ::raise(SIGKILL);
}

bool EndsWith(const char* text, const char* end) {
  const size_t n = std::strlen(text), m = std::strlen(end);
  return n >= m && std::strcmp(text + n - m, end) == 0;
}

}  // namespace

extern "C" {
int __real_rename(const char* from, const char* to);
int __real_unlink(const char* path);

int __wrap_rename(const char* from, const char* to) {
  const int result = __real_rename(from, to);
  const int error = errno;
  Counted();
  errno = error;
  return result;
}

int __wrap_unlink(const char* path) {
  int result;
  if (FailJournalUnlink && EndsWith(path, ".journal")) {
    errno = EACCES;
    result = -1;
  } else {
    result = __real_unlink(path);
  }
  const int error = errno;
  Counted();
  errno = error;
  return result;
}
}

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const std::string folder = argv[1];
  FakeClockSource source(CDateTime::FromSeconds(std::atoll(argv[2])));
  const bool onlyBook = argc > 3 && std::string(argv[3]) == "book";
  if (!onlyBook) {
    if (argc > 3) KillAfter = std::atol(argv[3]);
    if (argc > 4) FailJournalUnlink = std::string(argv[4]) == "1";
  }
  CClock clock(source);
  clock.Refresh();
  CTaskList list(clock);
  CXmlTaskStore store(folder);
  list.SetStore(&store);
  if (const ELoadKind loaded = list.Load().Kind;
      loaded == ELoadKind::Damaged || loaded == ELoadKind::NotAFile) {
    std::fprintf(stderr, "journal_run: %s\n", store.LastLoad().Problem.c_str());
    return 2;
  }
  CJournalKeeper journal(list, store.DataFile(), clock.Tick(), 59000);
  const auto save = [&] {
    const bool saved = list.Save();
    journal.Saved(saved, saved, source.TickCount());
  };
  if (journal.BookLeftJournal(clock)) save();
  if (onlyBook) return 0;

  if (list.Tasks.empty()) AddTask(list, {"Report", 128, "", 0});
  list.SelectRow(0);
  list.StartMeasuring();
  save();  // a start is saved at once
  for (int second = 1; second <= 200; ++second) {
    source.Advance(1000);
    list.Redraw();
    if (second == 100) save();  // a save in the middle: the next journal counts from it
    switch (journal.Due(source.TickCount())) {
      case CJournalKeeper::EDue::Nothing:
        break;
      case CJournalKeeper::EDue::Journal:
        journal.WriteJournal();
        break;
      case CJournalKeeper::EDue::Save:
        save();
        break;
    }
  }
  list.StopMeasuring();
  save();
  return 0;
}
