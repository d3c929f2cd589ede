#pragma once
// The PC's code page 437 and its Unicode glyphs. Inside the programs every
// text is CP437 bytes; conversion happens only at the terminal and for the
// UTF-8 literals in the source.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace finovar {

// The glyph a cell with this code shows. Codes 1 to 31 and 127 are the PC's
// pictures (arrows, card suits, ...), never control characters; 0 and 255
// show as a blank.
char32_t cp437ToUnicode(std::uint8_t code);

// The code of a Unicode character, if code page 437 has it.
std::optional<std::uint8_t> unicodeToCp437(char32_t ch);

// UTF-8 text to CP437 bytes; characters the code page lacks become '?'.
std::string cp437(std::string_view utf8);

// CP437 bytes to UTF-8 (every byte shown as its glyph).
std::string utf8FromCp437(std::string_view bytes);

// The UTF-8 form of every code's glyph, made once, for turning many texts:
// the bytes of code c are utf8Glyphs()[c].bytes, utf8Glyphs()[c].length of
// them (1 to 3: every glyph lies in the Basic Multilingual Plane).
struct Utf8Glyph {
  char bytes[3];
  std::uint8_t length;
};
const std::array<Utf8Glyph, 256>& utf8Glyphs();

// Decodes one UTF-8 sequence from the front of `in`. Returns the character
// and the bytes used; nullopt with used == 0 when more bytes are needed, and
// nullopt with used > 0 for an invalid sequence that is to be dropped.
struct Utf8Step {
  std::optional<char32_t> ch;
  std::size_t used = 0;
};
Utf8Step decodeUtf8(std::string_view in);

// True when all of `bytes` is valid UTF-8 (no sequence cut off at the end).
bool isValidUtf8(std::string_view bytes);

// Appends the UTF-8 form of ch; a value that is no character (a surrogate,
// or beyond U+10FFFF) as the replacement character U+FFFD.
void appendUtf8(std::string& out, char32_t ch);

}  // namespace finovar
