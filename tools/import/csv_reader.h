#pragma once
// A CSV file as rows of cells, for a file that comes from anywhere: UTF-8
// (with or without the byte-order mark) or, when it is no valid UTF-8, the
// PC's code page 437; fields separated by commas or by semicolons (the one
// the first line holds more of); a field in double quotes may hold the
// separator, line breaks and "" for a quote. Lines end with CR LF or LF.
// The cells come out in CP437, the programs' own character set.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace finovar {

struct CsvRow {
  long long line = 0;               // the line of the file the row begins on
  std::vector<std::string> cells;   // CP437
  std::string fault;                // German (UTF-8): why the row cannot be read; empty when it can
};

struct CsvTable {
  std::vector<CsvRow> rows;  // empty lines left out
  char separator = ',';
  bool utf8 = true;  // false: read as CP437
};

// Bounds that keep a hostile file from taking the machine's memory.
inline constexpr std::size_t kMaxCsvBytes = 16u << 20;
inline constexpr std::size_t kMaxCsvCells = 64;

CsvTable readCsv(std::string_view bytes);

}  // namespace finovar
