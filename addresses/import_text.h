#pragma once
// The bytes of a text file another program wrote, turned into CP437: UTF-8
// (a byte order mark at the start dropped), Latin-1 (ISO 8859-1, as
// Windows and Unix programs write German) or CP437 (from a PC).
#include <optional>
#include <string>
#include <string_view>

namespace finovar {

// nullopt when the bytes are no text: a NUL byte, or more control bytes
// (other than tab, line and page ends and the DOS end-of-file mark) than one
// in a hundred. Bytes that are not valid UTF-8 are Latin-1 when more of
// their letters next to a plain letter are letters in Latin-1 than in CP437
// ("M\xFCller" against "M\x81ller"); CP437 otherwise.
std::optional<std::string> cp437FromImportedText(std::string_view bytes);

}  // namespace finovar
