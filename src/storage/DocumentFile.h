#pragma once
// An XML document as the data and archive files hold it: parsed from decoded text, and
// written as UTF-8 text with one element per line and CR LF line ends.
#include <pugixml.hpp>
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "storage/DataFileError.h"

// A new document holding only the declaration: version "1.0", encoding "UTF-8".
void StartDocument(pugi::xml_document& document);

// The document's text: the declaration, then one element per line indented by tabs, every
// line (the last one too) ending in CR LF, no byte-order mark.
std::string DocumentText(const pugi::xml_document& document);

// Watches the XML documents' memory while a document is built: pugixml answers a failed
// allocation only with an empty node or attribute, so a document built while memory ran out
// lacks parts without a word. Make one before building and ask it before writing.
class CDocumentMemoryWatch {
 public:
  CDocumentMemoryWatch();
  // An allocation of any document failed since the watch was made.
  bool RanOut() const;
};

// Writes the document to the file, with the permissions `mode`, so that the previous file
// survives any failure (see ReplaceFileContents); false when the new text could not be put
// in place, with the reason in `problem` when given. `durable` as for ReplaceFileContents.
bool WriteDocumentFile(const pugi::xml_document& document, const std::filesystem::path& name,
                       mode_t mode, std::string* problem = nullptr, bool* durable = nullptr);

// Where a text being parsed came from, for the errors it raises. The parser works in the
// text's own buffer and changes it, so the text as read is fetched again (readAgain) only
// when an error needs a line number.
class CTextSource {
 public:
  CTextSource(std::string fileName, std::function<std::string()> readAgain)
      : FileName(std::move(fileName)), ReadAgain(std::move(readAgain)) {}
  // The error at a character offset: the file name, the line and the reason, with, when
  // asked, the text from that place to the end of its line (at most 40 bytes) as its quote.
  CDataFileError ErrorAt(ptrdiff_t offset, CStorageReason reason, bool quoteText = false) const;

 private:
  std::string FileName;
  std::function<std::string()> ReadAgain;
};

// How every file of the program is parsed: besides elements and their text, comments,
// processing instructions and a document type are in the tree, so that what the program does
// not read can be written back as it was.
inline constexpr unsigned DocumentParseOptions =
    pugi::parse_default | pugi::parse_comments | pugi::parse_pi | pugi::parse_doctype;

// One node as XML text without line breaks or indentation between its parts: an element with
// everything it holds, a comment, a text (escaped), a document type.
std::string NodeText(const pugi::xml_node& node);
// Appends the node(s) that the text holds as the last children of the parent, parsed as
// ParseDocument parses; false, and nothing appended, when the text is not well-formed.
bool AppendNodeText(pugi::xml_node parent, const std::string& text);

// Parses UTF-8 text in its own buffer, which must outlive the document and is changed by
// the parser; the encoding that the declaration names is not used. Empty text gives an
// empty document. Text that is not well-formed raises CDataFileError with the parser's
// reason, the line number and the beginning of the offending text.
void ParseDocument(pugi::xml_document& document, std::string& text, const CTextSource& source);
