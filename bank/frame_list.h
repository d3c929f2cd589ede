#pragma once
// The framed listings of deductions and cheques: a heading on row 1, a
// double frame from row 2 to row 24, the records one line each running
// upward through the frame (scrolling rows 3 to 23, the side bars of row 23
// drawn again), a key for each line, and the total of what was shown.
#include <functional>
#include <optional>
#include <string>

#include "bank/bank_program.h"
#include "platform/files/record_file.h"
#include "printing/amount_text.h"

namespace finovar {

struct FrameList {
  const char* heading;  // UTF-8, at row 1 from column 6 in 0 on 7
  int rightColumn;      // the frame's right bar; the left one stands in column 6
  int lineRow;          // where each record's line is written
  // false: the rows scroll before each record after the first (the line
  // waits on `lineRow`); true: after each key (the line moves up at once).
  bool scrollAfterKey;
};

// One record of the list: its line (CP437, written from column 10 in 15 on
// 0) and the amount it adds to the total, as the line shows it.
struct FrameListLine {
  std::string text;
  ShownSum amount;
};

// Clears the screen, draws heading and frame, shows the message that asks
// for a key on row 25 with its arrow, then lists records 1 to the count.
// `lineOf(bytes)` makes the line of a record. A record that cannot be read
// ends the list (the user told). Returns the total of the amounts as the
// lines show them, which includes the record on the screen when the list
// was left with ESC. The scroll window
// is the whole screen again afterwards.
ShownSum runFrameList(BankProgram& p, RecordFile& file, const FrameList& list,
                   const std::function<FrameListLine(std::string_view)>& lineOf);

// The side bars of the frame on `row` in 7 on 0.
void drawSideBars(VideoMemory& v, int row, int rightColumn);

// The list's end: message row 1, the closing message, a key, all files closed.
void closeFrameList(BankProgram& p);

}  // namespace finovar
