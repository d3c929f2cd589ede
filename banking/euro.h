#pragma once
// Amounts for a bank of today: whole cents. A record dated before 2002
// holds Deutsche Mark, converted at the fixed rate of 1.95583 DM for one
// euro and rounded to the cent; from 2002 on the amount is euro.
#include <optional>
#include <string>

#include "platform/host/clock.h"
#include "platform/host/currency.h"

namespace finovar {

inline constexpr long long kDmPerEuroTimes100000 = 195583;

// The stored amount (a single) in whole cents of its own currency, rounded
// as every screen and form rounds it (exactCents): nullopt when it is no
// number or beyond what a payment can hold.
std::optional<long long> centsOf(double amount);

// DM cents as euro cents, and back, each rounded half away from zero.
long long euroCentsFromDm(long long dmCents);
long long dmCentsFromEuro(long long euroCents);

// The currency of a record dated `d`: DM before 01.01.2002.
Currency currencyOfDate(const Date& d);

// "51.13": the amount for the bank's file.
std::string centsForBank(long long cents);
// "1.234,56": the amount for people.
std::string centsForPeople(long long cents);

// The most a payment file may carry in one amount (999,999,999.99).
inline constexpr long long kMaxPaymentCents = 99999999999LL;

}  // namespace finovar
