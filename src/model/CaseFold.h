#pragma once
// Case-insensitive comparison of UTF-8 texts with Unicode simple case folding, so that
// "work" matches "Work" and "ÉTÉ" matches "été". Bytes that are not valid UTF-8 are
// compared as themselves.
#include <string>
#include <string_view>

// The text's code points with upper-case letters folded to lower case.
std::u32string FoldCase(std::string_view utf8);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
