#pragma once
// The delivered screens kept as readable UTF-8 text and the CP437 files the
// programs read.
//
// A mask (80-byte records, one per screen row, characters only) is kept as
// its rows, one line each; short lines are padded with blanks to 80.
//
// A picture (one screen image: the byte 253, three little-endian words
// segment, offset, length, then 2000 cells of character and attribute) is
// kept as three sections:
//
//   [text]        25 lines of up to 80 characters
//   [attributes]  25 lines, one legend letter per cell (short lines: '.')
//   [legend]      lines "<letter> <attribute as two hex digits>"
//
// The letter '.' means attribute 07 unless the legend says otherwise.
#include <cstdint>
#include <string>
#include <string_view>

namespace finovar::masktext {

struct Result {
  bool ok = true;
  std::string error;  // what is wrong, with the line number
  std::string bytes;  // the converted file
};

Result maskFromText(std::string_view utf8);
Result textFromMask(std::string_view bytes);
Result pictureFromText(std::string_view utf8);
Result textFromPicture(std::string_view bytes);

}  // namespace finovar::masktext
