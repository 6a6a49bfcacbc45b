// horalog-export's output buffer: whatever lands where the buffer fills up, the bytes come
// out whole and in order, numbers as std::to_string and dates as CDateTime writes them.
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "export/ExportOutput.h"

namespace {

struct Piece {
  std::function<void(COutput&)> write;
  std::string expected;
};

std::vector<Piece> Pieces() {
  const auto text = [](std::string t) { return Piece{[t](COutput& out) { out.Text(t); }, t}; };
  const auto number = [](auto n) {
    return Piece{[n](COutput& out) { out.Number(n); }, std::to_string(n)};
  };
  const auto moment = [](CDateTime t) {
    return Piece{[t](COutput& out) { out.DateTime(t); }, t.FormatDateTime()};
  };
  const auto day = [](CDateTime t) {
    return Piece{[t](COutput& out) { out.Date(t); }, t.FormatDate()};
  };
  return {
      text(""),
      text("a"),
      text(std::string(63, 'b')),
      text(std::string(64, 'c')),  // the whole buffer
      text(std::string(65, 'd')),  // more than the buffer
      text(std::string(1000, 'e')),
      Piece{[](COutput& out) { out.Char('f'); }, "f"},
      number(0),
      number(static_cast<uint32_t>(UINT32_MAX)),
      number(static_cast<int64_t>(INT64_MIN)),
      number(static_cast<uint64_t>(UINT64_MAX)),
      number(static_cast<int>(static_cast<int8_t>(-128))),
      moment(CDateTime{2011, 6, 19, 10, 2, 44}),
      moment(CDateTime{5, 1, 2, 3, 4, 5}),
      moment(CDateTime{12345, 12, 31, 23, 59, 59}),  // printf's width is a minimum
      moment(CDateTime{-7, 1, 1, 0, 0, 0}),
      moment(CDateTime{}),
      day(CDateTime{1999, 12, 31, 23, 0, 0}),
      day(CDateTime{10000, 1, 1, 0, 0, 0}),
  };
}

// Everything written through a buffer of 64 bytes after `filler` bytes, as the file has it.
std::string Written(size_t filler, const std::vector<Piece>& pieces, bool& finished) {
  std::FILE* file = std::tmpfile();
  EXPECT_NE(file, nullptr);
  {
    COutput out(file, 64);
    out.Text(std::string(filler, '.'));
    for (const Piece& piece : pieces) piece.write(out);
    finished = out.Finish();
  }
  std::string bytes;
  std::rewind(file);
  char chunk[4096];
  for (size_t read; (read = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
    bytes.append(chunk, read);
  std::fclose(file);
  return bytes;
}

TEST(ExportOutput, EveryPieceComesOutWholeWhereverTheBufferFillsUp) {
  const std::vector<Piece> pieces = Pieces();
  std::string expected;
  for (const Piece& piece : pieces) expected += piece.expected;
  // Each start shifts where the buffer's end falls in the pieces, by one byte at a time.
  for (size_t filler = 0; filler <= 64; ++filler) {
    bool finished = false;
    EXPECT_EQ(Written(filler, pieces, finished), std::string(filler, '.') + expected) << filler;
    EXPECT_TRUE(finished);
  }
}

TEST(ExportOutput, AFailedWriteIsReportedWithItsReason) {
  std::FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  COutput out(full, 64);
  out.Text("short");
  EXPECT_FALSE(out.Finish());
  EXPECT_EQ(out.Error(), ENOSPC);
  std::fclose(full);
}

}  // namespace
