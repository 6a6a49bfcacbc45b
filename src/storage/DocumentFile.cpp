/*
 * Reads and writes XML documents through pugixml, with every document's memory routed through
 * hooks that set one shared flag when an allocation fails; CDocumentMemoryWatch clears that flag
 * and reads it. Saving passes pugixml's output through CrLfText, which turns each LF into CR LF,
 * into a CContentSink: a string for DocumentText, or the file sink that ReplaceFileContents gives
 * for WriteDocumentFile. Parsing works in the caller's buffer, and on failure the document is
 * emptied and CTextSource reads the text again to give a line number and a quote.
 */
#include "storage/DocumentFile.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "storage/DataFileError.h"
#include "storage/FileAccess.h"

namespace {

// The documents' memory comes through these, so that a failed allocation, which pugixml
// only answers with an empty node or attribute, is seen.
bool DocumentMemoryRanOut = false;

void* AllocateDocumentMemory(size_t size) {
  // The nothrow form hands pugixml a null pointer instead of throwing; the flag then stays set
  // until the next watch is made.
  void* memory = ::operator new(size, std::nothrow);
  if (!memory) DocumentMemoryRanOut = true;
  return memory;
}

void FreeDocumentMemory(void* memory) { ::operator delete(memory); }

// Before any document is made.
const bool DocumentMemoryInstalled = [] {
  // Runs during static initialization of this file, and the hooks apply to every pugixml document
  // in the program.
  pugi::set_memory_management_functions(AllocateDocumentMemory, FreeDocumentMemory);
  return true;
}();

// Passes the XML writer's output on, turning each line end into CR LF. The writer escapes
// line breaks inside attribute values as character references, so every LF it puts out
// ends a line.
class CrLfText final : public pugi::xml_writer {
 public:
  explicit CrLfText(CContentSink& out) : Out(out) {}
  void write(const void* data, size_t size) override {
    std::string_view rest(static_cast<const char*>(data), size);
    // For the piece "a\nb", "a" and "\r\n" go out inside the loop and "b" after it; a piece that
    // ends in LF leaves an empty rest.
    for (size_t lf; (lf = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(lf + 1)) {
      Out.Put(rest.substr(0, lf));
      Out.Put("\r\n");
    }
    Out.Put(rest);
  }

 private:
  CContentSink& Out;
};

class CStringSink final : public CContentSink {
 public:
  explicit CStringSink(std::string& text) : Text(text) {}
  void Put(std::string_view piece) override { Text += piece; }

 private:
  std::string& Text;
};

void SaveDocument(const pugi::xml_document& document, CContentSink& sink) {
  CrLfText writer(sink);
  document.save(writer, "\t", pugi::format_indent, pugi::encoding_utf8);
}

}  // namespace

void StartDocument(pugi::xml_document& document) {
  document.reset();
  pugi::xml_node declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";
}

std::string DocumentText(const pugi::xml_document& document) {
  std::string text;
  CStringSink sink(text);
  SaveDocument(document, sink);
  return text;
}

bool WriteDocumentFile(const pugi::xml_document& document, const std::filesystem::path& name,
                       mode_t mode, std::string* problem, bool* durable) {
  return ReplaceFileContents(
      name, [&document](CContentSink& sink) { SaveDocument(document, sink); }, mode, problem,
      durable);
}

std::string NodeText(const pugi::xml_node& node) {
  std::string text;
  CStringSink sink(text);
  class Writer final : public pugi::xml_writer {
   public:
    explicit Writer(CContentSink& out) : Out(out) {}
    void write(const void* data, size_t size) override {
      Out.Put(std::string_view(static_cast<const char*>(data), size));
    }

   private:
    CContentSink& Out;
  } writer(sink);
  node.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
  return text;
}

bool AppendNodeText(pugi::xml_node parent, const std::string& text) {
  // Parsed with DocumentParseOptions, so comments, processing instructions and a document type in
  // the text become nodes too.
  return static_cast<bool>(
      parent.append_buffer(text.data(), text.size(), DocumentParseOptions, pugi::encoding_utf8));
}

CDataFileError CTextSource::ErrorAt(ptrdiff_t offset, CStorageReason reason, bool quoteText) const {
  const std::string text = ReadAgain ? ReadAgain() : std::string();
  // The offset is clamped into the text, so a negative or too large offset still counts lines.
  const size_t at = std::min(text.size(), static_cast<size_t>(std::max<ptrdiff_t>(offset, 0)));
  const int line = text.empty()
                       ? 0
                       : 1 + static_cast<int>(std::count(
                                 text.begin(), text.begin() + static_cast<ptrdiff_t>(at), '\n'));
  if (quoteText) {
    // With no line end after the offset, find_first_of gives npos and the excerpt runs to the end
    // of the text before being cut to 40 bytes.
    std::string excerpt = text.substr(at, text.find_first_of("\r\n", at) - at).substr(0, 40);
    // Not cut inside a character.
    while (!excerpt.empty() && excerpt.size() < text.size() - at &&
           (static_cast<unsigned char>(text[at + excerpt.size()]) & 0xC0) == 0x80)
      excerpt.pop_back();
    reason.Quote = std::move(excerpt);
  }
  return CDataFileError(FileName, line, std::move(reason));
}

void ParseDocument(pugi::xml_document& document, std::string& text, const CTextSource& source) {
  document.reset();
  // An empty text is not handed to the parser, so the caller gets an empty document rather than an
  // error.
  if (text.empty()) return;
  const pugi::xml_parse_result result = document.load_buffer_inplace(
      text.data(), text.size(), DocumentParseOptions, pugi::encoding_utf8);
  if (result) return;
  // Emptied before throwing, so no partly parsed tree is left in the caller's document.
  document.reset();
  throw source.ErrorAt(result.offset, {result.description(), {}, std::nullopt}, true);
}

// Only one flag exists, so watches that overlap share it and a new one clears it for the others.
CDocumentMemoryWatch::CDocumentMemoryWatch() { DocumentMemoryRanOut = false; }

bool CDocumentMemoryWatch::RanOut() const { return DocumentMemoryRanOut; }
