// Feeds the loader arbitrary bytes. Besides surviving them under the sanitizers, whatever it
// reads must come back unchanged through a save and a second load: the saved text, loaded
// and saved again, is the same text, and its load passes over nothing (what the first load
// kept of content it does not read is written so that it is kept again, never lost).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "FakeClock.h"
#include "storage/DataFileError.h"
#include "storage/DataFileReader.h"
#include "storage/DataFileWriter.h"
#include "storage/DocumentFile.h"
#include "storage/TextEncoding.h"

namespace {

std::string SavedText(const CTaskList& list) {
  pugi::xml_document document;
  BuildDataDocument(list, document);
  return DocumentText(document);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FakeClockSource source(At(2011, 6, 19, 11, 0, 0));
  static CClock clock(source);
  clock.Refresh();

  std::optional<std::string> text =
      DecodeFileText(std::string(reinterpret_cast<const char*>(data), size));
  if (!text) return 0;
  const std::string original = *text;
  CTaskList list(clock);
  CLoadReport report;
  try {
    ReadDataText(list, *text, CTextSource("input", [&original] { return original; }), report);
  } catch (const CDataFileError&) {
    return 0;
  }
  const std::string saved = SavedText(list);
  std::string buffer = saved;
  CTaskList reloaded(clock);
  CLoadReport again;
  try {
    ReadDataText(reloaded, buffer, CTextSource("saved", [&saved] { return saved; }), again);
  } catch (const CDataFileError& error) {
    std::fprintf(stderr, "a saved file does not load: %s\n%s\n", error.what(), saved.c_str());
    std::abort();
  }
  if (again.PassedOver != 0) {
    std::fprintf(stderr, "a saved file is only partly read (%zu passed over):\n%s\n",
                 again.PassedOver, saved.c_str());
    std::abort();
  }
  if (SavedText(reloaded) != saved) {
    std::fprintf(stderr, "a saved file changes when loaded and saved again:\n%s\n---\n%s\n",
                 saved.c_str(), SavedText(reloaded).c_str());
    std::abort();
  }
  return 0;
}
