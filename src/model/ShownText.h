#pragma once
// A user's text (a task's name, its category, its description) where the program shows it
// whole: in the tray hint, the tray menu, the balloons, a window's caption and what a screen
// reader says. Such a place shows a few dozen characters at most, while a text read from the
// data file may hold millions; only its beginning is ever looked at, so that what is built
// from it every second costs the same whatever the text's length. The rows draw only what
// fits their width and cut the text themselves (QtRowRenderer). Standard C++ only.
#include <cstddef>
#include <string>
#include <string_view>

// How many characters of a name a shown text takes: as many as the task editor lets the user
// type into a name.
inline constexpr size_t ShownNameCharacters = 64;

// The text itself when it has at most `most` characters, else its first `most` characters
// followed by "…" (U+2026). A character is a code point, or a single byte of a broken
// sequence as DecodeUtf8 reads it, so the cut never falls inside a sequence (a letter and its
// combining accent are two characters and may be parted). Reads no more than the first
// 4 × most + 4 bytes of the text.
std::string ShownBeginning(std::string_view text, size_t most);

// A name as a shown text takes it: ShownBeginning with ShownNameCharacters.
std::string ShownName(std::string_view name);
