#pragma once
// The bank connection fields that the own accounts and the payees share:
// the account number, which the look-ups read as a number, so it is made of
// digits and is at least 1, and the bank code of eight digits.
#include <array>
#include <cstddef>
#include <string_view>

#include "program/entry_sequence.h"

namespace finovar {

// A digits field (type 0, "0" to "9"): a letter or a blank is refused as it is typed.
inline constexpr EntryStep kAccountNoStep = {"203217100107", 0, 0, nullptr, "0", "9"};
// A number field that wants all eight positions.
inline constexpr EntryStep kBankCodeStep = {"243218080807"};

// The fields of the own account's screen, in the order of its record.
inline constexpr std::array<EntryStep, 10> kUserAccountSteps = {{
    {"213207260107"},
    {"213208260107"},
    {"243209040407", 0, 9999},
    {"213210260107"},
    {"213214200107"},
    {"213215200107"},
    {"233216040107", 0, 9999},
    kAccountNoStep,
    kBankCodeStep,
    {"2053190101076", 0, 0, " Bei der letzten Eingabe wird alles abgespeichert .▐ Esc= Beenden ▐"},
}};
inline constexpr std::size_t kUserAccountNo = 7, kUserBankCode = 8, kUserPrintOwnAccount = 9;

// The fields of the payee's screen, in the order of its record.
inline constexpr std::array<EntryStep, 11> kPayeeAccountSteps = {{
    {"213207260107"},
    {"213208260107"},
    {"243209040407", 0, 9999},
    {"213210180107"},
    {"216510010107", 1, 2},
    {"213214200107"},
    {"213215200107"},
    {"233216040107", 0, 9999},
    kAccountNoStep,
    kBankCodeStep,
    {"21321923007"},
}};
inline constexpr std::size_t kPayeeName = 0, kPayeeAccountNo = 8, kPayeeBankCode = 9;

// An account number whose value is below 1 (empty, 0, no number) is never stored.
bool accountNoBelowOne(std::string_view content);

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
