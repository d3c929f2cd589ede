/*
 * Turns one stored value at a time into CSV text and spots a record cut off at the end of the
 * bytes, for the loops that write the rows.
 */
#include "tools/export/csv_export.h"

namespace finovar {

std::string csvField(std::string_view utf8) {
  if (utf8.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(utf8);
  std::string quoted = "\"";
  for (char c : utf8) {
    // A quote inside the field is doubled: a"b becomes "a""b".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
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

bool toldPartial(std::string_view bytes, std::size_t at, std::size_t length, long long n, std::ostream& err) {
  // at must not lie past the end: the unsigned difference would wrap and pass for a full record.
  if (bytes.size() - at >= length) return false;
  err << "Satz " << n << ": unvollständig (" << bytes.size() - at << " von " << length << " Bytes), ausgelassen\n";
  return true;
}

}  // namespace finovar
