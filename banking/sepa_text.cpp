#include "banking/sepa_text.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/terminal/cp437.h"

namespace finovar {

namespace {

bool inSepaSet(char32_t c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  switch (c) {
    case ' ': case '/': case '-': case '?': case ':': case '(': case ')': case '.': case ',': case '\'': case '+':
      return true;
    default:
      return false;
  }
}

// What a character of the code page stands for in the SEPA set.
std::string_view spelled(char32_t c) {
  switch (c) {
    case U'ä': return "ae";
    case U'ö': return "oe";
    case U'ü': return "ue";
    case U'Ä': return "Ae";
    case U'Ö': return "Oe";
    case U'Ü': return "Ue";
    case U'ß': return "ss";
    case U'&': return "+";
    case U'"': return "'";
    case U';': return ",";
    case U'_': return "-";
    case U'á': case U'à': case U'â': case U'å': case U'ª': return "a";
    case U'Å': return "A";
    case U'æ': return "ae";
    case U'Æ': return "Ae";
    case U'ç': return "c";
    case U'Ç': return "C";
    case U'é': case U'è': case U'ê': case U'ë': return "e";
    case U'É': return "E";
    case U'í': case U'ì': case U'î': case U'ï': return "i";
    case U'ñ': return "n";
    case U'Ñ': return "N";
    case U'ó': case U'ò': case U'ô': case U'º': return "o";
    case U'ú': case U'ù': case U'û': return "u";
    case U'ÿ': return "y";
    default: return " ";
  }
}

// What a byte of the code page becomes: one or two characters.
struct Piece {
  char text[2] = {};
  unsigned char length = 0;
  bool blank() const { return length == 1 && text[0] == ' '; }
};

// What each byte of the code page becomes, in a text or in a reference
// (where blanks and slashes are hyphens).
struct Pieces {
  std::array<Piece, 256> text, reference;
  Pieces() {
    for (int byte = 0; byte < 256; ++byte) {
      const char32_t c = cp437ToUnicode(static_cast<unsigned char>(byte));
      const std::string spelling = inSepaSet(c) ? std::string(1, static_cast<char>(c)) : std::string(spelled(c));
      Piece& t = text[byte];
      t.length = static_cast<unsigned char>(std::min(spelling.size(), sizeof t.text));  // every spelling fits
      for (std::size_t i = 0; i < t.length; ++i) t.text[i] = spelling[i];
      reference[byte] = t;
      for (std::size_t i = 0; i < t.length; ++i)
        if (t.text[i] == ' ' || t.text[i] == '/') reference[byte].text[i] = '-';
    }
  }
};

std::string converted(std::string_view cp437Text, std::size_t maxLength, bool reference) {
  static const Pieces pieces;
  const std::array<Piece, 256>& table = reference ? pieces.reference : pieces.text;
  const std::size_t end = cp437Text.find_last_not_of(' ');
  const std::size_t begin = cp437Text.find_first_not_of(' ');
  if (end == std::string_view::npos) return "";
  cp437Text = cp437Text.substr(begin, end + 1 - begin);
  std::string out;
  out.reserve(std::min(2 * cp437Text.size(), maxLength));
  for (char byte : cp437Text) {
    const Piece& piece = table[static_cast<unsigned char>(byte)];
    if (piece.blank() && (out.empty() || out.back() == ' ')) continue;
    if (out.size() + piece.length > maxLength) break;
    out.append(piece.text, piece.length);
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace

std::string sepaText(std::string_view cp437Text, std::size_t maxLength) {
  return converted(cp437Text, maxLength, false);
}

std::string sepaReference(std::string_view cp437Text, std::size_t maxLength) {
  return converted(cp437Text, maxLength, true);
}

}  // namespace finovar
