// The floor under horalog-export: what any export of a data file costs at least. Reads the
// file, parses it with pugixml as the loader does, walks every element and attribute, and
// writes as many bytes as the export printed, with nothing else done.
//
//   export_floor FILE BYTES
//
// Run by bench/export-vs-timew.sh beside horalog-export and `timew export`.
#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Every element and attribute, touching each value so that none of the walk is skipped.
size_t Walk(const pugi::xml_node& node) {
  size_t seen = 0;
  for (const pugi::xml_node& child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    seen += 1;
    for (const pugi::xml_attribute& attribute : child.attributes())
      seen += std::strlen(attribute.value());
    seen += Walk(child);
  }
  return seen;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: export_floor FILE BYTES\n", stderr);
    return 2;
  }
  std::FILE* file = std::fopen(argv[1], "rb");
  if (!file) {
    std::perror(argv[1]);
    return 1;
  }
  std::fseek(file, 0, SEEK_END);
  std::vector<char> text(static_cast<size_t>(std::ftell(file)));
  std::rewind(file);
  const bool read = std::fread(text.data(), 1, text.size(), file) == text.size();
  std::fclose(file);
  if (!read) {
    std::perror(argv[1]);
    return 1;
  }

  pugi::xml_document document;
  if (!document.load_buffer_inplace(text.data(), text.size(), pugi::parse_default,
                                    pugi::encoding_utf8)) {
    std::fputs("export_floor: not well-formed\n", stderr);
    return 1;
  }
  const size_t seen = Walk(document);

  size_t left = std::strtoull(argv[2], nullptr, 10);
  std::vector<char> block(1 << 16, static_cast<char>('a' + seen % 26));
  while (left > 0) {
    const size_t now = left < block.size() ? left : block.size();
    if (std::fwrite(block.data(), 1, now, stdout) != now) return 1;
    left -= now;
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
