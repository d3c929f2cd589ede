#include "bank/debit_record.h"

namespace finovar {

namespace {
using D = DebitRecord;

constexpr AccountFieldNames kAccountFields = {
    "CreditorName", "CreditorStreet", "CreditorPostCode", "CreditorCity", "CreditorBankName",
    "CreditorPlace", "CreditorAccountNo", "CreditorBankCode", "PayerName", "PayerCity",
    "PayerBankCode", "PayerAccountNo", "PayerBankName", "PayerBankPlace"};
}  // namespace

const RecordLayout<DebitRecord>& debitLayout() {
  static const RecordLayout<DebitRecord> layout(accountFieldsThen<D>(kAccountFields, {
      {"TextLine1", 40, &D::textLine1},
      {"TextLine2", 40, &D::textLine2},
      {"TextLine3", 40, &D::textLine3},
      {"DebitDate", 10, &D::debitDate},
      {"Amount", 10, &D::amount},
      {"TextLine4", 40, &D::textLine4},
      {"PrintOwnAccount", 4, &D::printOwnAccount},
      {"unused", 66, Filler{}},
  }));
  return layout;
}

std::string debitFileName(Edition edition, std::string_view dataYear) {
  return debitFilePrefix(edition) + std::string(dataYear);
}

DebitRecord makeDebitRecord(const UserAccount& creditor, const PayeeAccount& payer, const DebitEntry& entry) {
  DebitRecord r;
  static_cast<PaymentAccounts&>(r) = paymentAccounts(creditor, payer);
  applyEntry(r, entry);
  return r;
}

DebitEntry entryOf(const DebitRecord& r) {
  DebitEntry e;
  e.debitDate = r.debitDate;
  e.textLines[0] = r.textLine1;
  e.textLines[1] = r.textLine2;
  e.textLines[2] = r.textLine3;
  e.textLines[3] = r.textLine4;
  e.amount = r.amount;
  return e;
}

void applyEntry(DebitRecord& r, const DebitEntry& e) {
  r.debitDate = e.debitDate;
  r.textLine1 = e.textLines[0];
  r.textLine2 = e.textLines[1];
  r.textLine3 = e.textLines[2];
  r.textLine4 = e.textLines[3];
  r.amount = e.amount;
}

}  // namespace finovar
