#include "platform/terminal/text_encoding.h"

#include "platform/terminal/cp437.h"

namespace finovar {

namespace {

bool plainLetter(unsigned char b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }
// The accented letters of CP437 (Ç to Ü, á to Ñ) and its ß.
bool cp437Letter(unsigned char b) { return (b >= 0x80 && b <= 0x9A) || (b >= 0xA0 && b <= 0xA5) || b == 0xE1; }
// The letters of Latin-1 (À to ÿ without × and ÷); in CP437 these are lines,
// boxes and Greek.
bool latin1Letter(unsigned char b) { return b >= 0xC0 && b != 0xD7 && b != 0xF7; }
bool unusedIn1252(unsigned char b) { return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D; }
// Control bytes a text file does not hold (tab, line and page ends and the
// DOS end-of-file mark it may).
bool strayControl(unsigned char b) {
  return b < 32 && b != '\t' && b != '\n' && b != '\r' && b != '\f' && b != 0x1A;
}

constexpr char32_t k1252[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

const char* encodingName(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Utf8:
      return "UTF-8";
    case TextEncoding::Windows1252:
      return "Windows-1252";
    case TextEncoding::Cp437:
      break;
  }
  return "CP437";
}

std::optional<char32_t> windows1252ToUnicode(std::uint8_t byte) {
  if (byte < 0x80 || byte >= 0xA0) return char32_t{byte};
  const char32_t ch = k1252[byte - 0x80];
  return ch ? std::optional<char32_t>(ch) : std::nullopt;
}

void EncodingDetector::feed(std::string_view bytes) {
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (holding_) judge(held_, b);
    held_ = b;
    holding_ = true;
  }
}

void EncodingDetector::judge(unsigned char b, unsigned char next) {
  ++size_;
  // UTF-8: a sequence is good once it is whole and decodes; a byte that
  // cannot begin or go on with one is bad.
  if (sequenceNeed_ > 0 && (b & 0xC0) == 0x80) {
    sequence_[sequenceLength_++] = b;
    if (--sequenceNeed_ == 0) {
      const Utf8Step step =
          decodeUtf8(std::string_view(reinterpret_cast<const char*>(sequence_), sequenceLength_));
      (step.ch ? lineUtf8_ : lineBadUtf8_) = true;
    }
  } else {
    if (sequenceNeed_ > 0) lineBadUtf8_ = true;  // cut short
    sequenceNeed_ = 0;
    if (b >= 0x80) {
      sequenceNeed_ = (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : 0;
      if (sequenceNeed_ == 0) lineBadUtf8_ = true;
      sequence_[0] = b;
      sequenceLength_ = 1;
    }
  }
  if (b >= 0x80) {
    // Only bytes beside a plain letter count: a word's umlaut is beside one,
    // a line of box characters is not.
    const bool after = plainLetter(before_), beforeOne = plainLetter(next);
    // Windows' apostrophe ("Peter’s", "Hans’"), not CP437's Æ behind a letter.
    const bool apostrophe = b == 0x92 && after;
    if (b == 0x93 && after && !beforeOne) {
      ++latin1_;  // Windows' closing quote, not CP437's ô that hardly ends a German word
    } else if (apostrophe) {
      ++latin1_;
      latin1Inside_ += beforeOne;
    } else if (b == 0x84 && beforeOne && !after) {
      // Windows' opening quote or CP437's ä beginning a word: either.
    } else if (after || beforeOne) {
      latin1_ += latin1Letter(b);
      pc_ += cp437Letter(b);
    }
    if (after && beforeOne && !apostrophe) {
      latin1Inside_ += latin1Letter(b);
      pcInside_ += cp437Letter(b);
    }
    if (unusedIn1252(b)) lineUnused1252_ = true;
  } else if (b == 0) {
    if (firstNulLine_ == 0) firstNulLine_ = line_;
  } else if (strayControl(b)) {
    ++controls_;
    if (firstControlLine_ == 0) firstControlLine_ = line_;
  }
  before_ = b;
  lineOpen_ = true;
  if (b == '\n') endLine();
}

void EncodingDetector::endLine() {
  if (sequenceNeed_ > 0) lineBadUtf8_ = true;
  sequenceNeed_ = 0;
  if (lineBadUtf8_ && badUtf8Lines_++ == 0) firstBadUtf8_ = line_;
  if (lineUtf8_ && utf8Lines_++ == 0) firstUtf8_ = line_;
  if (latin1Inside_ > pcInside_ && firstLatin1Line_ == 0) firstLatin1Line_ = line_;
  if ((pcInside_ > latin1Inside_ || lineUnused1252_) && firstPcLine_ == 0) firstPcLine_ = line_;
  lineBadUtf8_ = lineUtf8_ = lineUnused1252_ = false;
  latin1Inside_ = pcInside_ = 0;
  lineOpen_ = false;
  ++line_;
}

EncodingVerdict EncodingDetector::verdict() {
  if (holding_) judge(held_, '\n');
  holding_ = false;
  if (lineOpen_) endLine();
  EncodingVerdict v;
  if (firstNulLine_ != 0 || controls_ * 100 > size_) {
    v.misfitLine = firstNulLine_ != 0 ? firstNulLine_ : firstControlLine_;
    return v;
  }
  if (badUtf8Lines_ == 0) {
    v.encoding = TextEncoding::Utf8;
    return v;
  }
  const TextEncoding guess = latin1_ > pc_ ? TextEncoding::Windows1252 : TextEncoding::Cp437;
  v.encoding = guess;
  v.restOfFile = guess;
  if (utf8Lines_ > 0) {
    // The lines of the one set among those of the other: the fewer do not fit.
    const bool mostlyUtf8 = utf8Lines_ >= badUtf8Lines_;
    v.misfitLine = mostlyUtf8 ? firstBadUtf8_ : firstUtf8_;
    v.restOfFile = mostlyUtf8 ? TextEncoding::Utf8 : guess;
  } else {
    v.misfitLine = guess == TextEncoding::Windows1252 ? firstPcLine_ : firstLatin1Line_;
  }
  return v;
}

EncodingVerdict detectEncoding(std::string_view bytes) {
  EncodingDetector d;
  d.feed(bytes);
  return d.verdict();
}

}  // namespace finovar
