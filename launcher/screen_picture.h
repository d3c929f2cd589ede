#pragma once
// A title picture ("BANKBild.", "Adrbild."): one full text screen as the
// delivered file holds it, a 7-byte header (the byte 253, then the words
// segment, offset and length, little-endian) followed by 2000 cells of
// character and attribute, row by row from the top left.
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/host.h"

namespace finovar {

inline constexpr int kPictureHeader = 7;
inline constexpr int kPictureCells = VideoMemory::kRows * VideoMemory::kCols;
inline constexpr int kPictureBytes = kPictureCells * 2;
// The buffer a picture is loaded into: 2001 words.
inline constexpr int kPictureBuffer = 4002;

struct ScreenPicture {
  std::vector<Cell> cells = std::vector<Cell>(kPictureCells, Cell{});  // blank: as a cleared screen
  bool loaded = false;
  const Cell& at(int row, int col) const {
    return cells[static_cast<std::size_t>((row - 1) * VideoMemory::kCols + (col - 1))];
  }
};

// The picture from the bytes of its file; blank (not loaded) when the file
// is not a whole picture: no header byte 253, a length that does not fit the
// buffer or does not cover the screen, or fewer bytes than the screen needs.
ScreenPicture pictureFromBytes(std::string_view bytes);

// Loads a delivered picture (data directory first, then beside the
// programs); a missing or unreadable one is blank.
ScreenPicture loadPicture(Host& host, std::string_view name);

}  // namespace finovar
