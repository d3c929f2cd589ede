#pragma once
// The SEPA message versions the writer knows. One writer serves them all:
// what differs between versions and between transfers and debits is named
// here, a row per version.
#include <cstddef>
#include <string_view>
#include <vector>

namespace finovar {

enum class PaymentKind { Transfer, Debit };

struct SepaVersion {
  std::string_view code;         // for --version: "09"
  std::string_view message;      // "pain.001.001.09", also the namespace's end
  PaymentKind kind;
  std::string_view root;         // the message element under Document
  std::string_view method;       // PmtMtd
  std::string_view dateElement;  // the requested date of a payment group
  bool dateInDt;                 // the date wrapped in <Dt> (the 2019 messages)
  std::string_view bicElement;   // the BIC inside FinInstnId
  std::string_view ownParty;     // the user's side: Dbtr for transfers, Cdtr for debits
  std::string_view otherParty;   // the payee's or payer's side
  std::string_view transaction;  // one payment's element
  bool amountInAmt;              // InstdAmt wrapped in <Amt>
  std::size_t nameLength;        // Nm (the SEPA rules allow 70 in every version)
  std::size_t remittanceLength;  // Ustrd
  std::size_t idLength;          // MsgId, PmtInfId, EndToEndId, MndtId
};

const std::vector<SepaVersion>& sepaVersions();
// The default of a kind (transfers: pain.001.001.09, debits: pain.008.001.08).
const SepaVersion& defaultSepaVersion(PaymentKind kind);
// The version of a kind by its code ("03", "09", "08", "02", also the full
// message name); nullptr when there is none.
const SepaVersion* sepaVersionNamed(PaymentKind kind, std::string_view code);

inline constexpr std::string_view kSepaNamespacePrefix = "urn:iso:std:iso:20022:tech:xsd:";

}  // namespace finovar
