#pragma once
// The yearly cheque file ("SCHECK." + year, 300 bytes a record) and its
// record: the kind of cheque (one of three marks is "X"), its number, the
// date of issue, the account and bank, the payee and place, the amount and
// four lines of reason. Record n is cheque n.
#include <string>
#include <string_view>

#include "records/record_layout.h"

namespace finovar {

struct ChequeRecord {
  std::string euroChequeMark, cashChequeMark, vrChequeMark;  // "X" or blank
  std::string chequeNo, issueDate, accountNo, bank, payeeName, place;
  float amount = 0;
  std::string reasonLine1, reasonLine2, reasonLine3, reasonLine4;
};

inline constexpr int kChequeRecordLength = 300;

const RecordLayout<ChequeRecord>& chequeLayout();

// "SCHECK.90" for the two-digit year.
std::string chequeFileName(std::string_view dataYear);

// The record's bytes; the last 12, which the program never writes, are taken
// from `previous` when it is given (a change keeps them), else blanks.
std::string encodeCheque(const ChequeRecord& r, std::string_view previous = {});

}  // namespace finovar
