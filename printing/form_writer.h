#pragma once
// The form writer: one printed form as the exact bytes for the printer.
//
// A form is a sequence of lines, each ended with CR LF. Text is placed from
// a column counted from 1, the columns before it on the line filled with
// blanks. Control codes are bytes of their own that occupy no column: text
// after them on the same line still starts in the column it is given. A form
// with a length is padded with empty lines to that many lines; codes written
// after pad() follow the last line without a line end.
//
//   FormWriter f(24);
//   f.code(printcode::TenPitch);
//   f.line(1).at(2, name).at(45, bankCode);
//   f.line(9).code(printcode::CondensedOn).at(2, agreement);
//   f.pad().code(printcode::EmphasisOff);
//
// Texts are CP437 bytes already; the writer counts one column per byte. A
// byte below 32 or 127 in a text is printed as a blank: only code() sends
// control bytes.
#include <string>
#include <string_view>

namespace finovar {

// The control codes the suite's forms use.
namespace printcode {
inline constexpr std::string_view TenPitch = "\033P";     // 10 characters per inch
inline constexpr std::string_view TwelvePitch = "\033M";  // 12 characters per inch
inline constexpr std::string_view EmphasisOn = "\033E";
inline constexpr std::string_view EmphasisOff = "\033F";
inline constexpr std::string_view CondensedOn = "\x0f";   // SI
inline constexpr std::string_view CondensedOff = "\x12";  // DC2
}  // namespace printcode

class FormWriter {
 public:
  // `length`: the number of lines pad() fills the form to (0: no padding).
  explicit FormWriter(int length = 0) : length_(length) {}

  // Makes line `n` (counted from 1) the current line, ending the lines
  // before it; codes written next stand between the lines. A line already
  // passed cannot be gone back to: the current line stays.
  FormWriter& line(int n);
  // Places `text` on the current line from `column`. Text never overwrites:
  // where the line already reaches that column the text follows directly.
  FormWriter& at(int column, std::string_view text);
  // Control bytes at the current place; they take no column.
  FormWriter& code(std::string_view bytes);
  // Ends the current line and adds empty lines up to the form's length.
  FormWriter& pad();

  int currentLine() const { return line_; }
  // The column the next text byte would stand in.
  int nextColumn() const { return column_; }
  const std::string& bytes() const { return bytes_; }

 private:
  void endLine();

  int length_;
  int line_ = 1;
  int column_ = 1;
  std::string bytes_;
};

// `text` cut or blank-padded to exactly `width` bytes: a record field as it
// is printed, whatever its stored length.
std::string fitted(std::string_view text, std::size_t width);

}  // namespace finovar
