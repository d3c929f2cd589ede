#include "bank/debit_record.h"

namespace finovar {

namespace {
using D = DebitRecord;
std::string firstOf(const std::string& text, std::size_t n) { return text.substr(0, n); }
}  // namespace

const RecordLayout<DebitRecord>& debitLayout() {
  static const RecordLayout<DebitRecord> layout = {
      {"CreditorName", 26, &D::creditorName},
      {"CreditorStreet", 20, &D::creditorStreet},
      {"CreditorPostCode", 4, &D::creditorPostCode},
      {"CreditorCity", 20, &D::creditorCity},
      {"CreditorBankName", 20, &D::creditorBankName},
      {"CreditorPlace", 20, &D::creditorPlace},
      {"CreditorAccountNo", 12, &D::creditorAccountNo},
      {"CreditorBankCode", 10, &D::creditorBankCode},
      {"PayerName", 26, &D::payerName},
      {"PayerCity", 20, &D::payerCity},
      {"PayerBankCode", 12, &D::payerBankCode},
      {"PayerAccountNo", 10, &D::payerAccountNo},
      {"PayerBankName", 20, &D::payerBankName},
      {"PayerBankPlace", 20, &D::payerBankPlace},
      {"TextLine1", 40, &D::textLine1},
      {"TextLine2", 40, &D::textLine2},
      {"TextLine3", 40, &D::textLine3},
      {"DebitDate", 10, &D::debitDate},
      {"Amount", 10, &D::amount},
      {"TextLine4", 40, &D::textLine4},
      {"PrintOwnAccount", 4, &D::printOwnAccount},
      {"unused", 66, Filler{}},
  };
  return layout;
}

std::string debitFileName(Edition edition, std::string_view dataYear) {
  return debitFilePrefix(edition) + std::string(dataYear);
}

DebitRecord makeDebitRecord(const UserAccount& creditor, const PayeeAccount& payer, const DebitEntry& entry) {
  DebitRecord r;
  r.creditorName = creditor.name;
  r.creditorStreet = firstOf(creditor.street, 20);
  r.creditorPostCode = creditor.postCode;
  r.creditorCity = firstOf(creditor.city, 20);
  r.creditorBankName = firstOf(creditor.bankName, 17);
  r.creditorPlace = firstOf(creditor.city, 15);
  r.creditorAccountNo = creditor.accountNo;
  r.creditorBankCode = creditor.bankCode;
  r.payerName = payer.name;
  r.payerCity = payer.city;
  r.payerBankCode = payer.bankCode;
  r.payerAccountNo = payer.accountNo;
  r.payerBankName = payer.bankName;
  r.payerBankPlace = payer.bankPlace;
  applyEntry(r, entry);
  r.printOwnAccount = creditor.printOwnAccount;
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
