#pragma once
// The bytes of a text file another program wrote, turned into CP437: UTF-8
// (a byte order mark at the start dropped), Latin-1 (ISO 8859-1, as
// Windows and Unix programs write German) or CP437 (from a PC), told apart
// as platform/terminal/text_encoding.h does.
#include <optional>
#include <string>
#include <string_view>

namespace finovar {

// nullopt when the bytes are no text (a NUL byte, or too many control
// bytes). A file that mixes two sets is read in the one that most of it
// fits.
std::optional<std::string> cp437FromImportedText(std::string_view bytes);

}  // namespace finovar
