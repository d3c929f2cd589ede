#include "tools/export/csv_export.h"

#include <cctype>

namespace finovar {

namespace {

// The text in double quotes, each quote in it doubled.
std::string quoted(std::string_view utf8) {
  std::string out = "\"";
  for (char c : utf8) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

}  // namespace

std::string csvField(std::string_view utf8) {
  if (utf8.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(utf8);
  return quoted(utf8);
}

std::string exportedText(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return utf8FromCp437(end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1));
}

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

std::string textCell(std::string_view cp437Text, const CsvOptions& options) {
  const std::string text = exportedText(cp437Text);
  if (options.raw || !looksLikeFormula(text)) return csvField(text);
  return quoted("'" + text);
}

bool nextRecord(RecordSource& in, std::size_t length, long long n, std::string& record, int& damaged,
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

}  // namespace finovar
