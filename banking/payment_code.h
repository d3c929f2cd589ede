#pragma once
// The payment code a banking app scans to fill in a credit transfer: its
// payload, version 002 in UTF-8, one line per field ended by a line feed
// (service tag BCD, version, character set 1, identification SCT, BIC,
// name, IBAN, amount, purpose, structured reference, remittance text). The
// empty fields at its end are left out; nothing follows the last one.
#include <cstddef>
#include <optional>
#include <string>

namespace finovar {

inline constexpr std::size_t kPaymentCodeNameLength = 70;
inline constexpr std::size_t kPaymentCodeRemittanceLength = 140;
inline constexpr std::size_t kPaymentCodeMostBytes = 331;

// What the code carries of a transfer (texts in UTF-8).
struct PaymentCodeFields {
  std::string bic;  // may be empty: the IBAN names the bank
  std::string name;
  std::string iban;
  long long euroCents = 0;
  std::string remittance;
};

// The payload, or nullopt with a German `problem` when a field cannot be
// carried: no name or one of more than 70 characters, an IBAN or BIC of
// the wrong form, an amount outside 0.01 to 999,999,999.99 euro, a text of
// more than 140 characters, a line feed or other control character in a
// field, or more than 331 bytes in all.
std::optional<std::string> paymentCodePayload(const PaymentCodeFields& fields, std::string& problem);

}  // namespace finovar
