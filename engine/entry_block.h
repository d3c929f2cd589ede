#pragma once
// The block through which a program and the field entry engine talk. A
// program holds one for its whole run; the engine reads and writes it in
// place. Strings are CP437 bytes.
#include <array>
#include <cstddef>
#include <string>

namespace finovar {

// The control cells with a fixed meaning, by their number in `cells`.
enum class BlockCell : std::size_t {
  DisplayMode = 1,  // 1 to 10 are filled from the descriptor
  FieldType = 2,
  Column = 3,
  Row = 4,
  Length = 5,
  Minimum = 6,
  Decimals = 7,
  LeaveKeys = 8,
  Options = 9,
  ExtraKeys = 10,
  CursorShown = 14,       // 1: the cursor is shown while a key is awaited
  EditForeground = 15,    // colours of a field being typed; both 0: left as they are
  EditBackground = 16,
  NormalForeground = 17,  // colours of a field before and after typing; both 0: left as they are
  NormalBackground = 18,
  MessageRow = 19,        // row of the message line; 0: none
  KeyWait = 20,           // set to 0 before every key wait
  FieldScratch = 21,      // set to 0 at the start of every field, free between calls
};

// How a field was left (`exitCode`). Codes above these arrive as they are.
enum class ExitCode : int {
  Taken = 0,      // Enter, or the last position typed: the value entered
  Duplicate = 1,  // F1, Down, PgDn: the previous value taken over
  Back = 2,       // F2, Up, PgUp
  Escape = 3,     // ESC
  F10 = 4,        // the extra keys, when the descriptor allows them
  F2Key = 6,
  F5 = 7,
  F6 = 8,
  F9 = 9,
  F4Key = 10,
};

struct EntryBlock {
  std::string descriptor;  // the field descriptor of the next field; empty = only show `message`
  std::string content;     // in: the field's current value; out: the value entered
  float valueSingle = 0;   // out: numeric value of `content` (when shorter than 39 characters)
  double valueDouble = 0;  // out: numeric value of `content`
  int exitCode = 0;        // out: how the field was left
  // Control cells: 1 to 10 come from the descriptor; 14 cursor shown, 15/16
  // edit colours, 17/18 normal colours, 19 message row, 20 and 21 reset by
  // the engine.
  std::array<float, 22> cells{};
  float& cell(BlockCell c) { return cells[static_cast<std::size_t>(c)]; }
  float cell(BlockCell c) const { return cells[static_cast<std::size_t>(c)]; }
  ExitCode exit() const { return static_cast<ExitCode>(exitCode); }
  void setExit(ExitCode code) { exitCode = static_cast<int>(code); }
  std::string keyHelpLine;     // function-key summary of help page 1
  std::string dupKeyLabel;     // " (F1/↓) "
  std::string backKeyLabel;    // " (F2/↑) "
  std::string helpKeyLabel;    // " (F3/?) "
  std::string message;         // text for the message line; emptied once shown
  std::string blankFill;       // 79 blanks
  std::string lineFill;        // 79 × "─"
  std::string dotFill;         // 79 dots
  std::string lowChar = "A";   // allowed characters of a type-0 field, from
  std::string highChar = "Z";  // ... to
  double minValue = 0;         // range of the numeric value; both 0 = no range check
  double maxValue = 0;
  std::string messagePrefix;  // "Eingabe "
  std::string waitText;       // "Bitte warten "
  std::string downArrow;      // character 25
  std::string upArrow;        // character 24
  int messageForeground = 7;  // colour override of the message line
  int messageBackground = 0;
  std::string notPossibleText;  // "nicht möglich   "
  std::string yearText;         // last two digits of the year
  std::string todayText;        // DD.MM.YYYY
};

}  // namespace finovar
