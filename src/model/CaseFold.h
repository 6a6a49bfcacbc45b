#pragma once
// Case-insensitive comparison of UTF-8 texts with Unicode's simple case folding (every
// mapping of status C and S in CaseFolding.txt, made into CaseFoldingTable.inc by
// scripts/make-case-folding), so that "work" matches "Work", "ÉTÉ" matches "été"
// and "ᲗᲑᲘᲚᲘᲡᲘ" matches "თბილისი".
// One code point folds to exactly one: "ß" does not match "ss", and the Turkish "İ" and
// "ı" fold only to themselves. Bytes that are not valid UTF-8 are compared as themselves.
#include <string>
#include <string_view>

// The text's code points, each replaced by its case folding (mostly the lower-case
// letter; Cherokee folds to its upper-case letters).
std::u32string FoldCase(std::string_view utf8);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
