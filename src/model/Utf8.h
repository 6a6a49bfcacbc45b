#pragma once
// UTF-8, the encoding of every text the model holds: one decoder and one encoder for the
// model (case folding) and the data file (encodings, cleaning).
#include <cstddef>
#include <string>
#include <string_view>

// What DecodeUtf8 gives for a broken sequence; no code point has this value.
inline constexpr char32_t InvalidUtf8 = 0xFFFFFFFF;

// Decodes the sequence at text[i] (i < text.size()) and moves i past it. A broken sequence
// (a stray continuation byte, a lead byte that no sequence starts with, a sequence cut
// short, an overlong form, a code point beyond U+10FFFF) gives InvalidUtf8 and moves one
// byte. Surrogates written as three bytes are broken too, unless allowed (an XML parser
// writes character references to them that way).
char32_t DecodeUtf8(std::string_view text, size_t& i, bool allowSurrogates = false);

// Appends the code point's UTF-8 form; c must be at most U+10FFFF.
void AppendUtf8(std::string& out, char32_t c);
