#include "bank/transfer_record.h"

namespace finovar {

namespace {

using T = TransferRecord;

// The account fields are the same in both editions.
constexpr AccountFieldNames kAccountFields = {
    "SenderName",      "SenderStreet",    "SenderPostCode", "SenderCity",     "SenderBankName",
    "SenderBankPlace", "SenderAccountNo", "SenderBankCode", "PayeeName",      "PayeeCity",
    "PayeeBankCode",   "PayeeAccountNo",  "PayeeBankName",  "PayeeBankPlace"};

}  // namespace

const RecordLayout<TransferRecord>& transferLayout(Edition edition) {
  static const RecordLayout<TransferRecord> extended(accountFieldsThen<T>(kAccountFields, {
      {"DocumentNo1", 15, &T::documentNo1},
      {"DocumentExtra1", 10, &T::documentExtra1},
      {"DocumentNo2", 15, &T::documentNo2},
      {"DocumentExtra2", 10, &T::documentExtra2},
      {"DocumentNo3", 15, &T::documentNo3},
      {"DocumentExtra3", 10, &T::documentExtra3},
      {"TransferDate", 10, &T::transferDate},
      {"Amount", 10, &T::amount},
      {"Remark", 26, &T::remark},
      {"PayeeAgreement", 22, &T::payeeAgreement},
      {"PrintOwnAccount", 4, &T::printOwnAccount},
      {"filler", 3, Filler{}},
  }));
  static const RecordLayout<TransferRecord> standard(accountFieldsThen<T>(kAccountFields, {
      {"TextLine1", 40, &T::textLine1},
      {"TextLine2", 40, &T::textLine2},
      {"TransferDate", 10, &T::transferDate},
      {"Amount", 10, &T::amount},
      {"spare", 26, Filler{}},
      {"PayeeAgreement", 22, &T::payeeAgreement},
      {"PrintOwnAccount", 4, &T::printOwnAccount},
      {"filler", 20, Filler{}},
  }));
  return edition == Edition::Extended ? extended : standard;
}

std::string transferFileName(Edition edition, std::string_view dataYear) {
  return transferFilePrefix(edition) + std::string(dataYear);
}

TransferRecord makeTransferRecord(const UserAccount& sender, const PayeeAccount& payee,
                                  const TransferEntry& entry) {
  TransferRecord r;
  static_cast<PaymentAccounts&>(r) = paymentAccounts(sender, payee);
  applyEntry(r, entry);
  r.payeeAgreement = payee.agreement.substr(0, 22);
  return r;
}

// The members a transfer's entry and its record have in common.
#define FINOVAR_TRANSFER_ENTRY_MEMBERS(X)                                                           \
  X(documentNo1) X(documentExtra1) X(documentNo2) X(documentExtra2) X(documentNo3) X(documentExtra3) \
  X(textLine1) X(textLine2) X(transferDate) X(amount) X(remark)

TransferEntry entryOf(const TransferRecord& r) {
  TransferEntry e;
#define FINOVAR_COPY(m) e.m = r.m;
  FINOVAR_TRANSFER_ENTRY_MEMBERS(FINOVAR_COPY)
#undef FINOVAR_COPY
  return e;
}

void applyEntry(TransferRecord& r, const TransferEntry& e) {
#define FINOVAR_COPY(m) r.m = e.m;
  FINOVAR_TRANSFER_ENTRY_MEMBERS(FINOVAR_COPY)
#undef FINOVAR_COPY
}

}  // namespace finovar
