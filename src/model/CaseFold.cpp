#include "model/CaseFold.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

#include "model/Utf8.h"

namespace {

// Bytes of broken UTF-8 keep their identity, away from every real code point.
constexpr char32_t kRawByteBase = 0x110000;

// A run of code points that fold by one distance: length code points from first on, or
// every other one when the run alternates upper and lower case letters (the lower case
// letters between them fold to themselves).
struct FoldRun {
  uint32_t first : 21;
  uint32_t length : 10;
  uint32_t alternate : 1;
  int32_t delta;
};

// Unicode's simple case folding, sorted by first code point.
constexpr FoldRun kFoldRuns[] = {
#include "model/CaseFoldingTable.inc"
};

constexpr char32_t LastOf(const FoldRun& run) {
  return run.first + (run.length - 1) * (run.alternate ? 2 : 1);
}

constexpr bool RunsAreSortedAndApart() {
  for (size_t i = 0; i < std::size(kFoldRuns); ++i) {
    if (kFoldRuns[i].length == 0) return false;
    if (i > 0 && kFoldRuns[i].first <= LastOf(kFoldRuns[i - 1])) return false;
  }
  return true;
}
static_assert(RunsAreSortedAndApart(), "CaseFoldingTable.inc: runs out of order or overlapping");

// The runs that can hold a code point of each block of 128, found without a search of
// the whole table: runs kBlockStart[b] up to and including kBlockStart[b + 1] (the one
// that may start inside block b and reach beyond it).
constexpr char32_t kBlockBits = 7;
constexpr size_t kRunCount = std::size(kFoldRuns);
constexpr size_t kBlockCount = (LastOf(kFoldRuns[kRunCount - 1]) >> kBlockBits) + 1;
static_assert(kRunCount < 256, "kBlockStart holds run numbers in bytes");

constexpr std::array<uint8_t, kBlockCount + 1> MakeBlockStarts() {
  std::array<uint8_t, kBlockCount + 1> starts{};
  size_t run = 0;
  for (size_t block = 0; block <= kBlockCount; ++block) {
    // The first run that has not ended before the block begins.
    while (run < kRunCount && LastOf(kFoldRuns[run]) < (block << kBlockBits)) ++run;
    starts[block] = static_cast<uint8_t>(run);
  }
  return starts;
}
constexpr auto kBlockStart = MakeBlockStarts();

// Unicode simple case folding (the mappings of status C and S in CaseFolding.txt), so
// one code point always folds to one: ASCII directly, the rest through the runs that
// reach into the code point's block.
char32_t FoldCodePoint(char32_t c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
  const size_t block = c >> kBlockBits;
  if (block >= kBlockCount) return c;
  const FoldRun* first = kFoldRuns + kBlockStart[block];
  const FoldRun* last = kFoldRuns + std::min<size_t>(kBlockStart[block + 1] + 1, kRunCount);
  // The last of them starting at or before c.
  const FoldRun* after = std::upper_bound(
      first, last, c, [](char32_t code, const FoldRun& run) { return code < run.first; });
  if (after == first) return c;
  const FoldRun& run = *(after - 1);
  if (c > LastOf(run) || (run.alternate && (c - run.first) % 2 != 0)) return c;
  return static_cast<char32_t>(static_cast<int32_t>(c) + run.delta);
}

// Decodes one code point at text[i], advancing i; a broken sequence yields its first
// byte as a raw code.
char32_t NextCodePoint(std::string_view text, size_t& i) {
  const size_t at = i;
  const char32_t c = DecodeUtf8(text, i);
  return c == InvalidUtf8 ? kRawByteBase + static_cast<uint8_t>(text[at]) : c;
}

}  // namespace

std::u32string FoldCase(std::string_view utf8) {
  std::u32string folded;
  folded.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) folded.push_back(FoldCodePoint(NextCodePoint(utf8, i)));
  return folded;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (FoldCodePoint(NextCodePoint(a, i)) != FoldCodePoint(NextCodePoint(b, j))) return false;
  }
  return i == a.size() && j == b.size();
}
