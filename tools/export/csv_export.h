#pragma once
// A record file of the suite as CSV for a spreadsheet: UTF-8, a header row
// of the field names, one row per record, texts without their padding,
// amounts with two decimals and a point, dates as stored. A record that is
// damaged (an amount that is no number, a part of a record at the end) is
// told on the error stream with its number and left out, never guessed.
// A text that a spreadsheet would run as a formula is written so that it
// shows as the text it is (see CsvOut::text); amounts are never changed.
//
// The rows are made from the record's bytes as read, field by field, into
// one output buffer, so that a large file costs little more than reading it.
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "records/record_layout.h"
#include "tools/export/record_source.h"

namespace finovar {

class BankData;

struct CsvOptions {
  // The texts exactly as stored, formulas and all (--roh).
  bool raw = false;
  // The banks' data for the IBAN, BIC and account check of the account
  // files; without it only the IBAN is given.
  const BankData* banks = nullptr;
};

// One column of the CSV: a field of the record and where it stands.
struct CsvColumn {
  enum class Holds { Text, Single, Double };
  const char* name;
  Holds holds;
  std::size_t offset, width;
  // A text in number form: the number stands at the right, blanks before it.
  bool rightAligned = false;
};

// The columns of a layout's fields (fillers left out), its record starting
// at `base` within the bytes; the fields named in `rightAligned` hold
// numbers in number form.
template <typename Record>
std::vector<CsvColumn> csvColumns(const RecordLayout<Record>& layout, std::size_t base = 0,
                                  const std::vector<std::string_view>& rightAligned = {}) {
  std::vector<CsvColumn> columns;
  std::size_t offset = base;
  for (const auto& f : layout.fields()) {
    const auto width = static_cast<std::size_t>(f.width);
    const CsvColumn::Holds holds = std::visit(
        [](auto member) {
          using M = decltype(member);
          if constexpr (std::is_same_v<M, float Record::*>) return CsvColumn::Holds::Single;
          if constexpr (std::is_same_v<M, double Record::*>) return CsvColumn::Holds::Double;
          return CsvColumn::Holds::Text;
        },
        f.member);
    if (!std::holds_alternative<Filler>(f.member)) {
      bool right = false;
      for (std::string_view name : rightAligned) right = right || name == f.name;
      columns.push_back({f.name, holds, offset, width, right});
    }
    offset += width;
  }
  return columns;
}

// The rows as they are made: one buffer, handed to the stream a large
// piece at a time, always at the end of a row.
class CsvOut {
 public:
  explicit CsvOut(std::ostream& out);
  ~CsvOut() { flush(); }
  CsvOut(const CsvOut&) = delete;
  CsvOut& operator=(const CsvOut&) = delete;

  // A stored text (CP437) as its cell: its padding off (the blanks after
  // it, and those before a number in number form), in UTF-8, quoted when it
  // holds a comma or a quote; unless `options.raw` a text that looks like a
  // formula behind an apostrophe and quoted, as the spreadsheet-safe CSV
  // writers do ("'=HYPERLINK(...)").
  void text(std::string_view cp437Text, bool rightAligned, const CsvOptions& options);
  // A column's cell from the record's bytes; false for an amount that is no
  // number (the cell then stays empty).
  bool cell(std::string_view record, const CsvColumn& column, const CsvOptions& options);
  // UTF-8 as one field, quoted where needed.
  void field(std::string_view utf8);
  // Bytes that are already CSV (cells and their commas).
  void append(std::string_view csv);
  void comma() { append(","); }
  // The row begun since the last end, for repeating it.
  std::string_view row() const { return {buffer_.data() + rowStart_, size_ - rowStart_}; }
  void endRow();
  // Forgets the row begun since the last end.
  void dropRow() { size_ = rowStart_; }
  // Hands what is made to the stream; false when the stream failed.
  bool flush();
  bool good() const { return static_cast<bool>(out_); }

 private:
  // Room for `n` more bytes at size_.
  char* room(std::size_t n);
  std::ostream& out_;
  std::string buffer_;
  std::size_t size_ = 0, rowStart_ = 0;
};

// Columns a kind of record adds after its fields: their header cells and,
// for each record's bytes, their cells.
struct ExtraColumns {
  std::string header;
  std::function<void(std::string_view record, CsvOut& out)> cells;
};

// One CSV field, quoted when it holds a comma, a quote or a line break.
std::string csvField(std::string_view utf8);
// A stored text without its padding (see CsvOut::text), CP437 turned into UTF-8.
std::string exportedText(std::string_view cp437Text, bool rightAligned = false);
// True when a stored text is only padding.
bool isBlankText(std::string_view cp437Text);
// True for a text a spreadsheet takes as a formula: it begins with "=",
// "+", "-", "@", a tab or a carriage return, and is not a plain number
// with its sign ("-12", "+3,50").
bool looksLikeFormula(std::string_view utf8);
// An amount: two decimals and a point, no padding.
std::string exportedAmount(double value);
// The next record (number n) as `record`; false at the end, after a read
// error (the source tells it), and after a part of a record at the end,
// which is told as left out and counted in `damaged`.
bool nextRecord(RecordSource& in, std::size_t length, long long n, std::string_view& record, int& damaged,
                std::ostream& err);

// The CSV of the records of `in`, each `length` bytes: the header, then a
// row for each record. The number of damaged records.
int writeCsv(const std::vector<CsvColumn>& columns, std::size_t length, RecordSource& in, std::ostream& out,
             std::ostream& err, const CsvOptions& options, const ExtraColumns* extra = nullptr);

}  // namespace finovar
