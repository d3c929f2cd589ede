#pragma once
// A record file of the suite as CSV for a spreadsheet: UTF-8, a header row
// of the field names, one row per record, texts without their padding,
// amounts with two decimals and a point, dates as stored. A record that is
// damaged (an amount that is no number, a part of a record at the end) is
// told on the error stream with its number and left out, never guessed.
// A text that a spreadsheet would run as a formula is written so that it
// shows as the text it is (see textCell); amounts are never changed.
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>

#include "platform/terminal/cp437.h"
#include "printing/amount_text.h"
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

// Columns a kind of record adds after its fields: their header cells and,
// for each record, their cells (each already a CSV field).
template <typename Record>
struct ExtraColumns {
  std::string header;
  std::function<std::string(const Record&)> cells;
};

// One CSV field, quoted when it holds a comma, a quote or a line break.
std::string csvField(std::string_view utf8);
// A stored text: its padding off, CP437 turned into UTF-8.
std::string exportedText(std::string_view cp437Text);
// True for a text a spreadsheet takes as a formula: it begins with "=",
// "+", "-", "@", a tab or a carriage return, and is not a plain number
// with its sign ("-12", "+3,50").
bool looksLikeFormula(std::string_view utf8);
// A stored text as its cell: exportedText, and unless `options.raw` a text
// that looks like a formula behind an apostrophe and quoted, as the
// spreadsheet-safe CSV writers do ("'=HYPERLINK(...)").
std::string textCell(std::string_view cp437Text, const CsvOptions& options);
// An amount: two decimals and a point, no padding.
std::string exportedAmount(double value);
// The next record (number n) into `record`; false at the end, after a read
// error (the source tells it), and after a part of a record at the end,
// which is told as left out and counted in `damaged`.
bool nextRecord(RecordSource& in, std::size_t length, long long n, std::string& record, int& damaged,
                std::ostream& err);

template <typename Record>
int writeCsv(const RecordLayout<Record>& layout, RecordSource& in, std::ostream& out, std::ostream& err,
             const CsvOptions& options, const ExtraColumns<Record>* extra = nullptr) {
  const auto length = static_cast<std::size_t>(layout.length());
  std::string header;
  for (const auto& f : layout.fields())
    if (!std::holds_alternative<Filler>(f.member)) header += (header.empty() ? "" : ",") + csvField(f.name);
  if (extra) header += "," + extra->header;
  out << header << "\r\n";
  int damaged = 0;
  std::string bytes;
  for (long long n = 1; out && nextRecord(in, length, n, bytes, damaged, err); ++n) {
    const Record r = layout.decode(bytes);
    std::string row;
    bool first = true, good = true;
    for (const auto& f : layout.fields()) {
      std::visit(
          [&](auto member) {
            using M = decltype(member);
            if constexpr (std::is_same_v<M, Filler>) {
              return;
            } else {
              if (!first) row += ',';
              first = false;
              if constexpr (std::is_same_v<M, std::string Record::*>) {
                row += textCell(r.*member, options);
              } else {
                const double v = static_cast<double>(r.*member);
                if (!std::isfinite(v)) {
                  if (good) err << "Satz " << n << ": " << f.name << " ist keine Zahl, ausgelassen\n";
                  good = false;
                }
                row += exportedAmount(v);
              }
            }
          },
          f.member);
    }
    if (!good) {
      ++damaged;
      continue;
    }
    if (extra) row += "," + extra->cells(r);
    out << row << "\r\n";
  }
  return damaged;
}

}  // namespace finovar
