#pragma once
// The date a bank is asked to carry out a payment on. A transfer goes on
// the next bank day after today at the earliest; a direct debit (core
// scheme) must reach the bank a bank day before it is collected, so its
// earliest collection is the second bank day after today. A wanted date
// that is earlier or no bank day moves to the first bank day on or after
// the earliest.
#include <string>

#include "platform/host/clock.h"
#include "tools/sepa/sepa_versions.h"

namespace finovar {

Date earliestPaymentDate(PaymentKind kind, const Date& today);

struct RequestedDate {
  Date date;
  std::string why;  // German, empty when the wanted date stands: "liegt zurück", …
};

RequestedDate requestedDate(const Date& wanted, const Date& earliest, const Date& today);

// "Satz 3: 15.01.1995 liegt zurück, ausgeführt am 05.01.2027" (debits:
// "eingezogen am").
std::string movedDateText(const std::string& who, const Date& wanted, const RequestedDate& moved, PaymentKind kind);

}  // namespace finovar
