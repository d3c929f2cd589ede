#pragma once
// The block through which a program and the field entry engine talk. A
// program holds one for its whole run; the engine reads and writes it in
// place. Strings are CP437 bytes.
#include <array>
#include <string>

namespace finovar {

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
