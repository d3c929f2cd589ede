#pragma once
// A record file of the suite as CSV for a spreadsheet: UTF-8, a header row
// of the field names, one row per record, texts without their padding,
// amounts with two decimals and a point, dates as stored. A record that is
// damaged (an amount that is no number, a part of a record at the end) is
// told on the error stream with its number and left out, never guessed.
#include <cmath>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>

#include "platform/cp437.h"
#include "printing/amount_text.h"
#include "records/record_layout.h"

namespace finovar {

// One CSV field, quoted when it holds a comma, a quote or a line break.
std::string csvField(std::string_view utf8);
// A stored text: its padding off, CP437 turned into UTF-8.
std::string exportedText(std::string_view cp437Text);
// An amount: two decimals and a point, no padding.
std::string exportedAmount(double value);
// True, with record n told as left out, when the bytes from `at` hold only
// part of a record.
bool toldPartial(std::string_view bytes, std::size_t at, std::size_t length, long long n, std::ostream& err);

template <typename Record>
int writeCsv(const RecordLayout<Record>& layout, std::string_view bytes, std::ostream& out, std::ostream& err) {
  const auto length = static_cast<std::size_t>(layout.length());
  std::string header;
  for (const auto& f : layout.fields())
    if (!std::holds_alternative<Filler>(f.member)) header += (header.empty() ? "" : ",") + csvField(f.name);
  out << header << "\r\n";
  int damaged = 0;
  long long n = 0;
  for (std::size_t at = 0; at < bytes.size(); at += length) {
    ++n;
    if (toldPartial(bytes, at, length, n, err)) {
      ++damaged;
      break;
    }
    const Record r = layout.decode(bytes.substr(at, length));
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
                row += csvField(exportedText(r.*member));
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
    out << row << "\r\n";
  }
  return damaged;
}

}  // namespace finovar
