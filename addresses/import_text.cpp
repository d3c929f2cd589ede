#include "addresses/import_text.h"

#include "platform/terminal/cp437.h"

namespace finovar {
namespace {

bool looksLikeText(std::string_view s) {
  std::size_t controls = 0;
  for (const char c : s) {
    const auto b = static_cast<unsigned char>(c);
    if (b == 0) return false;
    if (b < 32 && b != '\t' && b != '\n' && b != '\r' && b != '\f' && b != 0x1A) ++controls;
  }
  return controls * 100 <= s.size();
}

bool plainLetter(unsigned char b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }
// The accented letters of CP437 (Ç to Ü, á to Ñ) and its ß.
bool cp437Letter(unsigned char b) { return (b >= 0x80 && b <= 0x9A) || (b >= 0xA0 && b <= 0xA5) || b == 0xE1; }
// The letters of Latin-1 (À to ÿ without × and ÷); in CP437 these are lines,
// boxes and Greek.
bool latin1Letter(unsigned char b) { return b >= 0xC0 && b != 0xD7 && b != 0xF7; }

// Only bytes beside a plain letter count: a word's umlaut is beside one, a
// line of box characters is not.
bool readsAsLatin1(std::string_view s) {
  long latin1 = 0, pc = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) continue;
    const bool inWord = (i > 0 && plainLetter(static_cast<unsigned char>(s[i - 1]))) ||
                        (i + 1 < s.size() && plainLetter(static_cast<unsigned char>(s[i + 1])));
    if (!inWord) continue;
    latin1 += latin1Letter(b);
    pc += cp437Letter(b);
  }
  return latin1 > pc;
}

std::string cp437FromLatin1(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (const char c : s) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out += c;
    } else {
      const auto code = unicodeToCp437(static_cast<char32_t>(b));
      out += code ? static_cast<char>(*code) : '?';
    }
  }
  return out;
}

}  // namespace

std::optional<std::string> cp437FromImportedText(std::string_view bytes) {
  if (!looksLikeText(bytes)) return std::nullopt;
  if (isValidUtf8(bytes)) {
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    return cp437(bytes);
  }
  return readsAsLatin1(bytes) ? cp437FromLatin1(bytes) : std::string(bytes);
}

}  // namespace finovar
