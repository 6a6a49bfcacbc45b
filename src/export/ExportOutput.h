#pragma once
// Where horalog-export writes: a large buffer in front of a FILE*, filled as the export goes
// and written out whenever it is full, so that no export is ever held whole in memory.
// Numbers are written with std::to_chars, dates and times digit by digit.
// The first write that fails stops all writing; Finish() then says so, with the reason.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>

#include "model/DateTime.h"

class COutput {
 public:
  // A buffer of capacity bytes (64 at least).
  explicit COutput(std::FILE* stream, size_t capacity = size_t{1} << 18);
  COutput(const COutput&) = delete;
  COutput& operator=(const COutput&) = delete;

  void Text(std::string_view text) {
    if (text.size() > Capacity - Used) {
      Long(text);
      return;
    }
    text.copy(Buffer.get() + Used, text.size());
    Used += text.size();
  }
  void Char(char c) {
    if (Used == Capacity) Drain();
    Buffer[Used++] = c;
  }
  template <typename Integer>
  void Number(Integer value) {
    if (Capacity - Used < 24) Drain();
    Used = std::to_chars(Buffer.get() + Used, Buffer.get() + Capacity, value).ptr - Buffer.get();
  }
  // "yyyy-mm-dd hh:nn:ss" and "yyyy-mm-dd", as CDateTime formats them.
  void DateTime(const CDateTime& moment);
  void Date(const CDateTime& day);

  // Writes what is left and flushes the stream. False when a write failed, now or before;
  // Error() then holds its errno.
  bool Finish();
  int Error() const { return Failure; }

 private:
  void Drain();
  void Long(std::string_view text);
  void Put(const char* data, size_t size);
  // The two digits of 0..99 at the end of the buffer.
  void TwoDigits(int value) {
    Buffer[Used++] = static_cast<char>('0' + value / 10);
    Buffer[Used++] = static_cast<char>('0' + value % 10);
  }

  std::FILE* Stream;
  size_t Capacity;
  std::unique_ptr<char[]> Buffer;
  size_t Used = 0;
  int Failure = 0;  // errno of the first failed write
};
