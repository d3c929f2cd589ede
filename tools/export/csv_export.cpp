#include "tools/export/csv_export.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "platform/terminal/cp437.h"
#include "printing/amount_text.h"

namespace finovar {

namespace {

constexpr std::size_t kFlushAt = 64 * 1024;

// The codes that show as a blank (0, the blank itself and 255): the
// padding of a field, whichever of them the program that wrote it used.
bool showsBlank(char c) { return c == ' ' || c == '\0' || c == '\xFF'; }

// The text without its padding: the blanks after it, and before it in a number form.
std::string_view unpadded(std::string_view text, bool rightAligned) {
  std::size_t end = text.size();
  // Eight blanks at a time first: most of a field's padding is blanks.
  constexpr std::string_view kEightBlanks = "        ";
  while (end >= 8 && text.substr(end - 8, 8) == kEightBlanks) end -= 8;
  while (end > 0 && showsBlank(text[end - 1])) --end;
  std::size_t begin = 0;
  if (rightAligned)
    while (begin < end && showsBlank(text[begin])) ++begin;
  return text.substr(begin, end - begin);
}

// The glyphs of the code page as one word each: the UTF-8 bytes in the low
// three bytes, their count in bits 24 to 27, bit 28 for the comma and the
// quote (a cell holding one is quoted).
struct GlyphWords {
  std::uint32_t word[256];
  GlyphWords() {
    const std::array<Utf8Glyph, 256>& glyphs = utf8Glyphs();
    for (int c = 0; c < 256; ++c) {
      const Utf8Glyph& g = glyphs[static_cast<std::size_t>(c)];
      std::uint32_t w = 0;
      std::memcpy(&w, g.bytes, sizeof g.bytes);
      w |= static_cast<std::uint32_t>(g.length) << 24;
      if (c == ',' || c == '"') w |= 1u << 28;
      word[c] = w;
    }
  }
};

const GlyphWords& glyphWords() {
  static const GlyphWords words;
  return words;
}

bool mayBeFormula(char first) { return first == '=' || first == '+' || first == '-' || first == '@'; }

// A field holding one of these is quoted.
bool needsQuotes(std::string_view utf8) {
  return std::any_of(utf8.begin(), utf8.end(), [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; });
}

}  // namespace

CsvOut::CsvOut(std::ostream& out) : out_(out), buffer_(2 * kFlushAt, '\0') {}

char* CsvOut::room(std::size_t n) {
  if (size_ + n > buffer_.size()) buffer_.resize(std::max(2 * buffer_.size(), size_ + n));
  return buffer_.data() + size_;
}

void CsvOut::append(std::string_view csv) {
  std::memcpy(room(csv.size()), csv.data(), csv.size());
  size_ += csv.size();
}

void CsvOut::field(std::string_view utf8) {
  if (needsQuotes(utf8)) {
    append(csvField(utf8));
  } else {
    append(utf8);
  }
}

void CsvOut::text(std::string_view stored, bool rightAligned, const CsvOptions& options) {
  const std::string_view t = unpadded(stored, rightAligned);
  const std::uint32_t* words = glyphWords().word;
  // Each code as its glyph's word: four bytes stored, as many kept as the
  // glyph has (the room for the fourth is there).
  char* const start = room(3 * t.size() + 1);
  char* p = start;
  std::uint32_t quoteMarks = 0;
  for (char c : t) {
    const std::uint32_t w = words[static_cast<unsigned char>(c)];
    std::memcpy(p, &w, 4);
    p += (w >> 24) & 0xF;
    quoteMarks |= w;
  }
  // Tab and carriage return stand as glyphs in UTF-8, so only these four
  // can begin a formula in the cell.
  const bool guard = !options.raw && !t.empty() && mayBeFormula(t.front()) && looksLikeFormula(t);
  if (!guard && !(quoteMarks & (1u << 28))) {
    size_ += static_cast<std::size_t>(p - start);
    return;
  }
  // Quoted, each quote doubled: made again, the rare way.
  std::string cell = guard ? "\"'" : "\"";
  for (char c : t) {
    const Utf8Glyph& g = utf8Glyphs()[static_cast<unsigned char>(c)];
    if (c == '"') cell += '"';
    cell.append(g.bytes, g.length);
  }
  cell += '"';
  append(cell);
}

bool CsvOut::cell(std::string_view record, const CsvColumn& column, const CsvOptions& options) {
  if (column.holds == CsvColumn::Holds::Text) {
    text(record.substr(column.offset, column.width), column.rightAligned, options);
    return true;
  }
  const double v = column.holds == CsvColumn::Holds::Single ? static_cast<double>(getSingle(record, column.offset))
                                                            : getDouble(record, column.offset);
  if (!std::isfinite(v)) return false;
  append(exportedAmount(v));
  return true;
}

void CsvOut::endRow() {
  append("\r\n");
  rowStart_ = size_;
  if (size_ >= kFlushAt) flush();
}

bool CsvOut::flush() {
  if (rowStart_ > 0 && out_) out_.write(buffer_.data(), static_cast<std::streamsize>(rowStart_));
  std::memmove(buffer_.data(), buffer_.data() + rowStart_, size_ - rowStart_);
  size_ -= rowStart_;
  rowStart_ = 0;
  return good();
}

std::string csvField(std::string_view utf8) {
  if (!needsQuotes(utf8)) return std::string(utf8);
  std::string out = "\"";
  for (char c : utf8) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string exportedText(std::string_view text, bool rightAligned) {
  return utf8FromCp437(unpadded(text, rightAligned));
}

bool isBlankText(std::string_view text) { return unpadded(text, false).empty(); }

std::string exportedAmount(double value) {
  if (!std::isfinite(value)) return "";
  std::string t = amountText(value, 1);
  const std::size_t first = t.find_first_not_of(' ');
  return first == std::string::npos ? t : t.substr(first);
}

bool looksLikeFormula(std::string_view utf8) {
  if (utf8.empty() || std::string_view("=+-@\t\r").find(utf8.front()) == std::string_view::npos) return false;
  // A sign, digits, and at most one decimal point or comma with digits after it.
  std::size_t i = 1, digits = 0;
  for (; i < utf8.size() && std::isdigit(static_cast<unsigned char>(utf8[i])); ++i) ++digits;
  if (i < utf8.size() && (utf8[i] == '.' || utf8[i] == ',') && digits > 0) {
    const std::size_t point = ++i;
    while (i < utf8.size() && std::isdigit(static_cast<unsigned char>(utf8[i]))) ++i;
    if (i == point) return true;
  }
  const bool number = (utf8.front() == '+' || utf8.front() == '-') && digits > 0 && i == utf8.size();
  return !number;
}

bool nextRecord(RecordSource& in, std::size_t length, long long n, std::string_view& record, int& damaged,
                std::ostream& err) {
  switch (in.next(length, record)) {
    case RecordSource::Next::Record: return true;
    case RecordSource::Next::Partial:
      err << "Satz " << n << ": unvollständig (" << record.size() << " von " << length << " Bytes), ausgelassen\n";
      ++damaged;
      return false;
    case RecordSource::Next::End:
    case RecordSource::Next::Failed: break;
  }
  return false;
}

int writeCsv(const std::vector<CsvColumn>& columns, std::size_t length, RecordSource& in, std::ostream& out,
             std::ostream& err, const CsvOptions& options, const ExtraColumns* extra) {
  CsvOut csv(out);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) csv.comma();
    csv.field(columns[i].name);
  }
  if (extra) {
    csv.comma();
    csv.append(extra->header);
  }
  csv.endRow();
  int damaged = 0;
  std::string_view record;
  for (long long n = 1; csv.good() && nextRecord(in, length, n, record, damaged, err); ++n) {
    bool good = true;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (i > 0) csv.comma();
      if (!csv.cell(record, columns[i], options) && good) {
        err << "Satz " << n << ": " << columns[i].name << " ist keine Zahl, ausgelassen\n";
        good = false;
      }
    }
    if (!good) {
      csv.dropRow();
      ++damaged;
      continue;
    }
    if (extra) {
      csv.comma();
      extra->cells(record, csv);
    }
    csv.endRow();
  }
  csv.flush();
  return damaged;
}

}  // namespace finovar
