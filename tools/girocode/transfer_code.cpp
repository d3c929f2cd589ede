#include "tools/girocode/transfer_code.h"

#include "banking/payment_code.h"

namespace finovar {

CodeOrReason transferCodeOf(const StoredPayment& stored, long long number, const Conversion& conversion,
                            const BankData& banks) {
  CodeOrReason r;
  Checked checked = checkPayment(stored, number, conversion, banks, defaultSepaVersion(PaymentKind::Transfer));
  r.notes = std::move(checked.notes);
  r.ruleBanks = std::move(checked.ruleBanks);
  if (!checked.payment) {
    r.reason = checked.reason;
    return r;
  }
  const Payment& p = *checked.payment;
  const std::optional<std::string> payload =
      paymentCodePayload({p.otherBic, p.otherName, p.otherIban, p.euroCents, p.remittance}, r.reason);
  if (!payload) return r;
  std::optional<QrSymbol> symbol = QrSymbol::of(*payload, r.reason);
  if (!symbol) return r;
  r.code = TransferCode{std::move(*checked.payment), *payload, std::move(*symbol)};
  return r;
}

}  // namespace finovar
