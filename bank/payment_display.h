#pragma once
// What the display functions of the payment files share: the question for a
// running number, the list of one payee's or of all records with its total,
// and the range question of the printing. Transfers and direct debits use
// them with their own texts.
#include <functional>
#include <string>

#include "bank/bank_program.h"

namespace finovar {

// "Welche Lfd. ... wollen Sie einlesen": a number from 1 to `count`,
// offered as `current`. After a number was taken, `current` is it and
// "▒▒▒" stands over the field.
ExitCode askRunningNumber(BankProgram& p, const char* message, long long count, long long& current);

// One record as the list shows it.
struct ListLine {
  bool listed = false;  // false: the record is not in this list
  std::string text;     // from column 10, up to the amount
  float amount = 0;
};

struct PaymentListing {
  const char* heading;    // UTF-8, row 1, 80 characters
  const char* totalLine;  // UTF-8, row 21
  const char* closing;    // UTF-8, the closing message
  // The list of all direct debits: a key that is not ESC is followed by one
  // more key wait before the next line, and the closing key wait empties
  // the keyboard first.
  bool secondKeyWait = false;
  bool closingDropsKeys = true;
  bool escAborts = true;  // false: ESC after a line is a key like any other
  // Record n into `line`; false when it cannot be read (the list ends, the
  // user has been told).
  std::function<bool(long long n, ListLine& line)> lineOf;
};

// Clears the screen and lists records 1 to `count` one by one (each line
// its text, three blanks and the amount "######.## DM", or two blanks and
// "######.## EUR"),
// a key after each line (ESC ends early, the line on the screen not
// counted), then the total, the sum of the amounts as the lines show them.
// An amount that is no number (a damaged record) is listed as "*", one too
// large for its place as "zu groß"; one that cannot be counted is left out
// of the total; how many were left out is told
// at row 23.
// Closes all files at the end.
void listPayments(BankProgram& p, long long count, const PaymentListing& l);

struct RangeQuestion {
  const char* heading;          // UTF-8, at row 2, column 20
  const char* firstDescriptor;  // row 2, column 50
  const char* lastDescriptor;   // row 2, column 59
};

// The print range "von: ... bis: ...", each number from 1 to `count`, the
// last not below the first (a 100 Hz tone and asked again). `first` and
// `last` are offered and keep what was taken. False when left with ESC.
bool askRange(BankProgram& p, const RangeQuestion& q, long long count, long long& first, long long& last);

}  // namespace finovar
