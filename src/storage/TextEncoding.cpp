#include "storage/TextEncoding.h"

#include <cstdint>
#include <cstring>

#include "model/Utf8.h"

namespace {

constexpr char32_t Replacement = 0xFFFD;

// Windows-1252 from 0x80 to 0x9F; the five bytes that the code page leaves undefined map
// to the control characters of the same number, as Windows itself converts them.
constexpr char16_t Windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Whether the 32 bytes at p are all ASCII.
bool IsAsciiBlock(const char* p) {
  uint64_t words[4];
  std::memcpy(words, p, sizeof words);
  return ((words[0] | words[1] | words[2] | words[3]) & 0x8080808080808080ull) == 0;
}

std::string RepairUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const char32_t c = DecodeUtf8(text, i, false);
    AppendUtf8(out, c == InvalidUtf8 ? Replacement : c);
  }
  return out;
}

std::optional<std::string> DecodeUtf16(std::string_view bytes, bool bigEndian) {
  if (bytes.size() % 2 != 0) return std::nullopt;
  const auto unit = [&](size_t k) -> char32_t {
    const auto a = static_cast<unsigned char>(bytes[2 * k]);
    const auto b = static_cast<unsigned char>(bytes[2 * k + 1]);
    return bigEndian ? (a << 8 | b) : (b << 8 | a);
  };
  const size_t units = bytes.size() / 2;
  std::string out;
  out.reserve(units);
  for (size_t k = 0; k < units; ++k) {
    char32_t c = unit(k);
    if (c >= 0xD800 && c <= 0xDBFF && k + 1 < units && unit(k + 1) >= 0xDC00 &&
        unit(k + 1) <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (unit(k + 1) - 0xDC00);
      ++k;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = Replacement;  // half of a pair
    }
    AppendUtf8(out, c);
  }
  return out;
}

// The character that Windows-1252 gives a byte.
char32_t Windows1252(unsigned char b) {
  return b >= 0x80 && b < 0xA0 ? Windows1252High[b - 0x80] : b;
}

// How many bytes from the start are valid UTF-8; runs of ASCII are skipped 32 bytes at a time.
size_t ValidUtf8Length(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    if (text.size() - i >= 32 && IsAsciiBlock(text.data() + i)) {
      i += 32;
      continue;
    }
    size_t next = i;
    if (DecodeUtf8(text, next, false) == InvalidUtf8) return i;
    i = next;
  }
  return i;
}

// Text without a byte-order mark whose first `valid` bytes are valid UTF-8: each valid
// sequence stays as it is, each other byte is read as Windows-1252.
std::string DecodeUtf8OrWindows1252(std::string_view bytes, size_t valid) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  out.append(bytes.substr(0, valid));
  for (size_t i = valid; i < bytes.size();) {
    if (bytes.size() - i >= 32 && IsAsciiBlock(bytes.data() + i)) {
      out.append(bytes.substr(i, 32));
      i += 32;
      continue;
    }
    const size_t start = i;
    const char32_t c = DecodeUtf8(bytes, i, false);
    if (c == InvalidUtf8)
      AppendUtf8(out, Windows1252(static_cast<unsigned char>(bytes[start])));  // i moved one byte
    else
      out.append(bytes.substr(start, i - start));
  }
  return out;
}

bool StartsWith(std::string_view bytes, std::string_view mark) {
  return bytes.substr(0, mark.size()) == mark;
}

bool IsXmlChar(char32_t c) {
  if (c < 0x20) return c == 0x09 || c == 0x0A || c == 0x0D;
  if (c >= 0xD800 && c <= 0xDFFF) return false;
  return c != 0xFFFE && c != 0xFFFF;
}

}  // namespace

bool IsValidUtf8(std::string_view text) { return ValidUtf8Length(text) == text.size(); }

std::optional<std::string> DecodeFileText(std::string bytes) {
  if (StartsWith(bytes, "\xEF\xBB\xBF")) {
    if (!IsValidUtf8(std::string_view(bytes).substr(3)))
      return RepairUtf8(std::string_view(bytes).substr(3));
    bytes.erase(0, 3);
    return bytes;
  }
  if (StartsWith(bytes, "\xFF\xFE")) return DecodeUtf16(std::string_view(bytes).substr(2), false);
  if (StartsWith(bytes, "\xFE\xFF")) return DecodeUtf16(std::string_view(bytes).substr(2), true);
  const size_t valid = ValidUtf8Length(bytes);
  if (valid == bytes.size()) return bytes;
  return DecodeUtf8OrWindows1252(bytes, valid);
}

bool IsCleanText(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b >= 0x20 && b < 0x80) {
      ++i;
      continue;
    }
    if (b < 0x20 && b != 0x09 && b != 0x0A && b != 0x0D) return false;
    if (b < 0x20) {
      ++i;  // tab, line feed, carriage return
      continue;
    }
    const char32_t c = DecodeUtf8(text, i, false);
    if (c == InvalidUtf8 || !IsXmlChar(c)) return false;
  }
  return true;
}

void CleanText(std::string& text) {
  if (IsCleanText(text)) return;
  std::string clean;
  clean.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const char32_t c = DecodeUtf8(text, i, true);
    if (c == InvalidUtf8)
      AppendUtf8(clean, Replacement);
    else if (IsXmlChar(c))
      AppendUtf8(clean, c);
  }
  text = std::move(clean);
}
