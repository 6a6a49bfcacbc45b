#pragma once
// JSON written as it goes into a COutput: raw text, numbers, booleans, strings escaped as JSON
// asks (the text is UTF-8 already), and dates in the data file's formats as strings.
#include <string_view>

#include "export/ExportOutput.h"
#include "model/DateTime.h"

class CJsonText {
 public:
  explicit CJsonText(COutput& out) : Out(out) {}

  CJsonText& Raw(std::string_view text) {
    Out.Text(text);
    return *this;
  }
  template <typename Integer>
  CJsonText& Number(Integer value) {
    Out.Number(value);
    return *this;
  }
  CJsonText& Boolean(bool value) { return Raw(value ? "true" : "false"); }
  CJsonText& String(std::string_view text) {
    Out.Char('"');
    size_t plain = 0;  // where the run of characters that need no escape began
    for (size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20) continue;
      Out.Text(text.substr(plain, i - plain));
      plain = i + 1;
      switch (c) {
        case '"':
          Out.Text("\\\"");
          break;
        case '\\':
          Out.Text("\\\\");
          break;
        case '\n':
          Out.Text("\\n");
          break;
        case '\r':
          Out.Text("\\r");
          break;
        case '\t':
          Out.Text("\\t");
          break;
        default: {
          static constexpr char hex[] = "0123456789abcdef";
          const char escaped[] = {'\\', 'u', '0', '0', hex[(c >> 4) & 0xf], hex[c & 0xf]};
          Out.Text(std::string_view(escaped, sizeof escaped));
        }
      }
    }
    Out.Text(text.substr(plain));
    Out.Char('"');
    return *this;
  }
  CJsonText& DateTime(const CDateTime& moment) {
    Out.Char('"');
    Out.DateTime(moment);
    Out.Char('"');
    return *this;
  }
  CJsonText& Date(const CDateTime& day) {
    Out.Char('"');
    Out.Date(day);
    Out.Char('"');
    return *this;
  }
  // "key": as the start of a member; the first member of an object has no comma before it.
  CJsonText& Key(std::string_view name, bool first = false) {
    if (!first) Out.Text(", ");
    Out.Char('"');
    Out.Text(name);
    Out.Text("\": ");
    return *this;
  }

 private:
  COutput& Out;
};
