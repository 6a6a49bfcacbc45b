#include "storage/ArchiveFile.h"

#include <cstring>
#include <optional>
#include <string>
#include <system_error>

#include "storage/DataFileError.h"
#include "storage/DocumentFile.h"
#include "storage/FileAccess.h"
#include "storage/TextEncoding.h"

namespace fs = std::filesystem;

namespace {

// The last list of that name under the archive's root, or none when the file's tree is not
// an archive.
pugi::xml_node FindTargetList(const pugi::xml_document& document, const char* listName) {
  const pugi::xml_node root = document.document_element();
  if (!root || std::strcmp(root.name(), "Horalog") != 0) return {};
  pugi::xml_node target;
  for (pugi::xml_node child = root.child(listName); child; child = child.next_sibling(listName))
    target = child;
  return target;
}

// Reads the archive into the document, whose values stay in `text`; true when it holds the
// wanted list. `empty` tells a file without any text, which holds nothing worth keeping.
bool ReadArchive(const fs::path& source, pugi::xml_document& document, std::string& text,
                 const char* listName, bool& empty) {
  std::string bytes, problem;
  if (!ReadFileBytes(source, bytes, problem)) return false;
  empty = bytes.empty();
  std::optional<std::string> decoded = DecodeFileText(std::move(bytes));
  if (!decoded) return false;
  text = std::move(*decoded);
  try {
    ParseDocument(document, text, CTextSource(source.string(), nullptr));
  } catch (const CDataFileError&) {
    return false;
  }
  if (!FindTargetList(document, listName)) return false;
  // The parsed tree has no declaration; the written file gets the data file's one.
  pugi::xml_node declaration = document.prepend_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";
  return true;
}

void StartArchive(pugi::xml_document& document) {
  StartDocument(document);
  pugi::xml_node root = document.append_child("Horalog");
  root.append_attribute("ArchiveTasks") = "True";
  root.append_child("TaskList");
  root.append_child("EfficiencyList");
}

}  // namespace

bool AppendToArchive(const fs::path& file, const char* listName,
                     const std::function<void(pugi::xml_node)>& append, const CDateTime& now,
                     mode_t mode) {
  std::error_code ignored;
  fs::create_directories(file.parent_path(), ignored);
  const CDocumentMemoryWatch memory;
  pugi::xml_document document;
  std::string text;  // holds the values of the document read
  if (const std::optional<fs::path> source = ChooseSource(file)) {
    bool empty = false;
    if (!ReadArchive(*source, document, text, listName, empty)) {
      // Never replace entries that cannot be appended to: keep the file aside first.
      if (!empty && SetAside(*source, now, mode).empty()) return false;
      StartArchive(document);
    }
  } else {
    StartArchive(document);
  }
  append(FindTargetList(document, listName));
  if (memory.RanOut()) return false;  // entries would be missing from the archive
  return WriteDocumentFile(document, file, mode);
}
