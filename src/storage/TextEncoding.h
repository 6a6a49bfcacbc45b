#pragma once
// The text encodings of the data and archive files. Files are written as UTF-8 without a
// byte-order mark; they are read by their mark (UTF-16 LE, UTF-16 BE, UTF-8) and, without
// one, sequence by sequence: UTF-8 where the bytes are valid UTF-8, Windows-1252 (the code
// page in which the Windows program wrote them) for every other byte. The model holds UTF-8.
#include <optional>
#include <string>
#include <string_view>

// The file's text as UTF-8; none when the bytes cannot be decoded (UTF-16 of odd length).
// Broken sequences behind a byte-order mark become U+FFFD. Without a mark, each valid UTF-8
// sequence is kept and each other byte becomes its Windows-1252 character (the five bytes
// the code page leaves undefined become the C1 controls of the same number), so one stray
// byte in a UTF-8 file changes that byte alone. The price: a Windows-1252 text in which two
// or three characters in a row happen to form valid UTF-8 ("Ã¼", C3 BC) reads them as
// UTF-8 ("ü"); real text seldom has such pairs. Valid UTF-8 is handed back without a copy.
std::optional<std::string> DecodeFileText(std::string bytes);

bool IsValidUtf8(std::string_view text);

// Makes a text value fit for the model and for any XML 1.0 reader: broken UTF-8 becomes
// U+FFFD, and characters that XML 1.0 cannot carry (control characters other than tab,
// line feed and carriage return, surrogates, U+FFFE, U+FFFF) are dropped. A character
// reference such as &#1; or &#xD800; can bring them in.
void CleanText(std::string& text);
// Whether CleanText would leave the text as it is.
bool IsCleanText(std::string_view text);
