#pragma once
// A CSV file as rows of cells, read one row at a time, for a file that comes
// from anywhere: UTF-8 (with or without the byte-order mark), Windows-1252 /
// Latin-1 or the PC's code page 437, told apart before the first row
// (platform/terminal/text_encoding.h); fields separated by commas or by
// semicolons (the one the first line holds more of); a field in double
// quotes may hold the separator, line breaks and "" for a quote. Lines end
// with CR LF or LF. The cells come out in CP437, the programs' own
// character set; a character CP437 lacks is a fault of its row.
//
// Memory stays within the bounds of one row, however long the file.
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/text_encoding.h"

namespace finovar {

struct CsvRow {
  long long line = 0;              // the line of the file the row begins on
  std::vector<std::string> cells;  // CP437
  std::string fault;               // German (UTF-8): why the row cannot be read; empty when it can
};

// Bounds that keep a hostile file from taking the machine's memory: the
// cells of a row beyond the first kMaxCsvCells and the bytes of a cell
// beyond kMaxCsvFieldBytes are not kept (the row is at fault).
inline constexpr std::size_t kMaxCsvCells = 64;
inline constexpr std::size_t kMaxCsvFieldBytes = 4096;

// A header cell as column names are compared: letters small, blanks left
// out ("Name der Bank" is "nameder bank" is "NAMEDERBANK").
std::string csvColumnKey(std::string_view cp437Text);
// The first column of `header` (cells in CP437) that has one of the names
// (UTF-8), as compared above; npos when there is none.
std::size_t csvColumn(const CsvRow& header, std::initializer_list<std::string_view> names);

class CsvReader {
 public:
  // The CSV file at `path`, a regular file. nullptr and a German message
  // (UTF-8) in `why` when it cannot be opened or read.
  static std::unique_ptr<CsvReader> openFile(const std::string& path, std::string& why);
  // CSV bytes held in memory.
  static std::unique_ptr<CsvReader> fromBytes(std::string bytes);
  virtual ~CsvReader();

  // The character set the rows are read in; a file that mixes two or is no
  // text is to be refused by the caller (see EncodingVerdict).
  const EncodingVerdict& encoding() const { return verdict_; }
  // Why the file is refused, to follow its name ("ist keine Textdatei (Zeile
  // 3: …)", "mischt zwei Zeichenkodierungen: …"); empty when it is read.
  std::string encodingRefusal() const;
  char separator() const { return separator_; }
  // The number of lines the file holds (a last one without its end included).
  long long lines() const { return lines_; }

  // The next row (empty lines left out); false after the last. A read
  // error of the file ends the rows with a fault (see readFault()).
  bool next(CsvRow& row);
  // German (UTF-8): why the file could not be read to its end; empty when it was.
  const std::string& readFault() const { return readFault_; }

 protected:
  CsvReader() = default;
  // The next bytes of the file into `block`; false at the end (or on a read
  // error, told in readFault_).
  virtual bool refill(std::string& block) = 0;
  // Back to the first byte, for the second pass.
  virtual bool rewind() = 0;
  // The first pass: the character set and the separator.
  void survey();
  std::string readFault_;

 private:
  int peek();
  int get();
  void readCell(std::string& cell, CsvRow& row, long long& line);
  void convert(std::string& cell, std::string& fault) const;

  EncodingVerdict verdict_;
  char separator_ = ',';
  long long lines_ = 0;
  std::string block_;
  std::size_t at_ = 0;
  bool ended_ = false;
  long long line_ = 1;
  std::string raw_;  // a cell as the file holds it
};

}  // namespace finovar
