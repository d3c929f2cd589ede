#include "printing/form_writer.h"

namespace finovar {

void FormWriter::endLine() {
  bytes_ += "\r\n";
  ++line_;
  column_ = 1;
}

FormWriter& FormWriter::line(int n) {
  while (line_ < n) endLine();
  return *this;
}

FormWriter& FormWriter::at(int column, std::string_view text) {
  if (column > column_) {
    bytes_.append(static_cast<std::size_t>(column - column_), ' ');
    column_ = column;
  }
  // Text never drives the printer: a control byte stored in a data field
  // (ESC, form feed, CR, LF, DEL) is printed as a blank, so the form keeps
  // its lines and the printer its settings. Codes go through code().
  for (char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    bytes_ += byte < 32 || byte == 127 ? ' ' : ch;
  }
  column_ += static_cast<int>(text.size());
  return *this;
}

FormWriter& FormWriter::code(std::string_view bytes) {
  bytes_ += bytes;
  return *this;
}

FormWriter& FormWriter::pad() {
  endLine();
  while (line_ <= length_) endLine();
  return *this;
}

std::string fitted(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

}  // namespace finovar
