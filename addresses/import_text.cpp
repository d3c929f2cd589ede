#include "addresses/import_text.h"

#include "platform/terminal/cp437.h"
#include "platform/terminal/text_encoding.h"

namespace finovar {
namespace {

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
  const EncodingVerdict verdict = detectEncoding(bytes);
  if (!verdict.encoding) return std::nullopt;
  switch (*verdict.encoding) {
    case TextEncoding::Utf8:
      if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
      return cp437(bytes);
    case TextEncoding::Windows1252:
      return cp437FromLatin1(bytes);
    case TextEncoding::Cp437:
      break;
  }
  return std::string(bytes);
}

}  // namespace finovar
