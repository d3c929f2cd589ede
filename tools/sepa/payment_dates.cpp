#include "tools/sepa/payment_dates.h"

#include <algorithm>

#include "banking/bank_days.h"
#include "engine/start_values.h"

namespace finovar {

Date earliestPaymentDate(PaymentKind kind, const Date& today) {
  const Date first = nextBankDay(today);
  return kind == PaymentKind::Transfer ? first : nextBankDay(first);
}

RequestedDate requestedDate(const Date& wanted, const Date& earliest, const Date& today) {
  if (wanted >= earliest && isBankDay(wanted)) return {wanted, ""};
  const Date date = bankDayOnOrAfter(std::max(wanted, earliest));
  if (wanted < today) return {date, "liegt zurück"};
  if (wanted < earliest) return {date, "ist zu früh für die Bank"};
  return {date, "ist kein Bankarbeitstag"};
}

std::string movedDateText(const std::string& who, const Date& wanted, const RequestedDate& moved, PaymentKind kind) {
  return who + ": " + displayDate(wanted) + " " + moved.why +
         (kind == PaymentKind::Transfer ? ", ausgeführt am " : ", eingezogen am ") + displayDate(moved.date);
}

}  // namespace finovar
