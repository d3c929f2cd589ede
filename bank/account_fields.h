#pragma once
// The bank connection fields that the own accounts and the payees share:
// the account number, which the look-ups read as a number, so it is made of
// digits and is at least 1, and the bank code of eight digits.
#include "engine/entry_sequence.h"

namespace finovar {

// A digits field (type 0, "0" to "9"): a letter or a blank is refused as it is typed.
inline constexpr EntryStep kAccountNoStep = {"203217100107", 0, 0, nullptr, "0", "9"};
// A number field that wants all eight positions.
inline constexpr EntryStep kBankCodeStep = {"243218080807"};

// After the engine returned from the account number: true when it is asked
// again. A value below 1 is asked again at once whatever the key (without a
// message); a value taken over that is not made of digits is refused with
// the message of the digits field, except on F2/Up and ESC.
bool askAccountNoAgain(EntrySession& p, ExitCode code);

// After the engine returned from the bank code: true when it is asked again
// because it is not eight digits (a value taken over with F1/Down), with the
// message the field gives; F2/Up and ESC always leave.
bool askBankCodeAgain(EntrySession& p, ExitCode code);

}  // namespace finovar
