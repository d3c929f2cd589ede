#pragma once
// The currency of the suite's amounts: Deutsche Mark up to 2001, euro from
// 01.01.2002 on. The screens, lists and printouts name it after each amount.
#include <string_view>

namespace finovar {

enum class Currency { DM, EUR };

// The currency of the amounts of `year` (four digits): DM before 2002.
constexpr Currency currencyOfYear(int year) { return year < 2002 ? Currency::DM : Currency::EUR; }

// Its name as the screens and forms write it.
constexpr std::string_view currencyName(Currency c) { return c == Currency::EUR ? "EUR" : "DM"; }

}  // namespace finovar
