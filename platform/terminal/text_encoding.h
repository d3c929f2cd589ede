#pragma once
// Which character set a text file another program wrote is in: UTF-8 (a
// byte-order mark allowed), Windows-1252 (the Latin-1 of Windows and Unix
// programs, with its letters and quotes in 0x80 to 0x9F) or the PC's
// code page 437. The file is read in pieces of any size; the verdict says
// the set and, for a file that mixes two or is no text, the first line
// that does not fit.
#include <cstdint>
#include <optional>
#include <string_view>

namespace finovar {

enum class TextEncoding { Utf8, Windows1252, Cp437 };

// "UTF-8", "Windows-1252", "CP437"
const char* encodingName(TextEncoding encoding);

// The character of a Windows-1252 byte; nullopt for the five bytes it leaves
// unused (0x81, 0x8D, 0x8F, 0x90, 0x9D).
std::optional<char32_t> windows1252ToUnicode(std::uint8_t byte);

struct EncodingVerdict {
  // The set the file is read in: UTF-8 when all of it is valid UTF-8; else
  // Windows-1252 when more of its letters next to a plain letter are letters
  // there than in CP437 ("M\xFCller" against "M\x81ller"; Windows' quotes
  // around a word and its apostrophe behind a letter count for it); else
  // CP437.
  // nullopt when the bytes are no text: a NUL byte, or more control bytes
  // (other than tab, line and page ends and the DOS end-of-file mark) than
  // one in a hundred.
  std::optional<TextEncoding> encoding;
  // When the file mixes two sets or is no text: the first line (1-based)
  // that does not fit the rest of the file, and the set the rest is in
  // (for a file that is no text, the first line with a NUL or control
  // byte). 0 when every line fits.
  long long misfitLine = 0;
  TextEncoding restOfFile = TextEncoding::Utf8;
  bool mixed() const { return misfitLine != 0; }
};

class EncodingDetector {
 public:
  // The next bytes of the file.
  void feed(std::string_view bytes);
  // After the last piece.
  EncodingVerdict verdict();

 private:
  void judge(unsigned char b, unsigned char next);
  void endLine();

  // A byte is judged once its neighbour after it is known.
  unsigned char held_ = 0;
  bool holding_ = false;
  unsigned char before_ = '\n';  // the byte before the held one
  unsigned long long size_ = 0, controls_ = 0;
  long long line_ = 1, firstNulLine_ = 0, firstControlLine_ = 0;
  bool lineOpen_ = false;  // the line being read holds a byte
  // A UTF-8 sequence being read.
  unsigned char sequence_[4] = {};
  std::size_t sequenceLength_ = 0, sequenceNeed_ = 0;
  // Evidence of the whole file: letters beside a plain letter.
  long long latin1_ = 0, pc_ = 0;
  // Of the line being read.
  bool lineBadUtf8_ = false, lineUtf8_ = false, lineUnused1252_ = false;
  long latin1Inside_ = 0, pcInside_ = 0;  // letters between two plain letters
  // Of the lines read.
  long long badUtf8Lines_ = 0, utf8Lines_ = 0, firstBadUtf8_ = 0, firstUtf8_ = 0;
  long long firstLatin1Line_ = 0, firstPcLine_ = 0;
};

// The verdict over all of `bytes`.
EncodingVerdict detectEncoding(std::string_view bytes);

}  // namespace finovar
