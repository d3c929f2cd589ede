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
  bytes_ += text;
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
