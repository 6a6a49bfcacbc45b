#pragma once
// A user's text (a task's name, its category, its description) where the program shows it
// whole: in the tray hint, the tray menu, the balloons, a window's caption and what a screen
// reader says. Such a place shows a few dozen characters at most, while a text read from the
// data file may hold millions; only its beginning is ever looked at, so that what is built
// from it every second costs the same whatever the text's length. The rows draw only what
// fits their width and cut the text themselves (QtRowRenderer).
//
// A shown name is also a text of its own: the characters that set the direction of the text
// around them (embeddings, overrides and isolates) are left out, so that a name cannot show
// its letters in another order than they have, and the name is wrapped in an isolate, so that
// a name in a right-to-left script does not move the words and figures around it. Only what
// is shown changes; the name stays as it is. Standard C++ only.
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

// Whether the character sets the direction of the text after it: an embedding or override
// (U+202A..U+202E: LRE, RLE, PDF, LRO, RLO) or an isolate (U+2066..U+2069: LRI, RLI, FSI,
// PDI). The marks (U+200E, U+200F, U+061C) are not: they move no letter, only the neutral
// characters beside them, and right-to-left names need them.
bool IsBidiControl(char32_t c);

// The text without its bidi controls (IsBidiControl); everything else, broken sequences
// too, byte for byte.
std::string WithoutBidiControls(std::string_view text);

// The text without its bidi controls between FIRST STRONG ISOLATE (U+2068) and POP
// DIRECTIONAL ISOLATE (U+2069): it takes its direction from its first letter and leaves the
// text around it alone.
std::string Isolated(std::string_view text);

// A name where it is seen (the tray, the balloons, a caption): its ShownBeginning with
// ShownNameCharacters, Isolated.
std::string ShownName(std::string_view name);

// A name where it is heard (what a screen reader says): its ShownBeginning with
// ShownNameCharacters, without bidi controls; speech has no order on the screen to keep.
std::string SpokenName(std::string_view name);
