/*
 * Holds COutput's slower paths: emptying the buffer, texts that do not fit, date formatting and
 * the final flush. Drain sends the buffer through Put, which records the first errno and then
 * drops every later write. Output is complete, and a failure known, only once Finish has run.
 */
#include "export/ExportOutput.h"

#include <cerrno>

namespace {

// A date that "%04d-%02d-%02d" writes in exactly ten characters.
bool PlainDate(const CDateTime& day) {
  return day.Year >= 0 && day.Year <= 9999 && day.Month >= 0 && day.Month < 100 && day.Day >= 0 &&
         day.Day < 100;
}

}  // namespace

COutput::COutput(std::FILE* stream, size_t capacity)
    : Stream(stream), Capacity(capacity < 64 ? 64 : capacity), Buffer(new char[Capacity]) {}

void COutput::Put(const char* data, size_t size) {
  if (Failure || size == 0) return;
  errno = 0;
  // errno is cleared first, so a short write that leaves errno at 0 is still recorded, as EIO.
  if (std::fwrite(data, 1, size, Stream) != size) Failure = errno ? errno : EIO;
}

void COutput::Drain() {
  Put(Buffer.get(), Used);
  Used = 0;
}

void COutput::Long(std::string_view text) {
  Drain();
  // Draining first keeps the bytes in order. Text at least as large as the buffer goes straight to
  // the stream; shorter text fills the empty buffer.
  if (text.size() >= Capacity) {
    Put(text.data(), text.size());
  } else {
    text.copy(Buffer.get(), text.size());
    Used = text.size();
  }
}

void COutput::DateTime(const CDateTime& moment) {
  const bool plain = PlainDate(moment) && moment.Hour >= 0 && moment.Hour < 100 &&
                     moment.Minute >= 0 && moment.Minute < 100 && moment.Second >= 0 &&
                     moment.Second < 100;
  if (!plain) {
    Text(moment.FormatDateTime());
    return;
  }
  Date(moment);
  // Nine bytes hold " hh:nn:ss": a space, six digits and two colons.
  if (Capacity - Used < 9) Drain();
  Buffer[Used++] = ' ';
  TwoDigits(moment.Hour);
  Buffer[Used++] = ':';
  TwoDigits(moment.Minute);
  Buffer[Used++] = ':';
  TwoDigits(moment.Second);
}

void COutput::Date(const CDateTime& day) {
  if (!PlainDate(day)) {
    Text(day.FormatDate());
    return;
  }
  if (Capacity - Used < 10) Drain();
  // The four-digit year is written as two pairs: 2024 becomes "20" and "24".
  TwoDigits(day.Year / 100);
  TwoDigits(day.Year % 100);
  Buffer[Used++] = '-';
  TwoDigits(day.Month);
  Buffer[Used++] = '-';
  TwoDigits(day.Day);
}

bool COutput::Finish() {
  Drain();
  if (!Failure && std::fflush(Stream) != 0) Failure = errno ? errno : EIO;
  return Failure == 0;
}
