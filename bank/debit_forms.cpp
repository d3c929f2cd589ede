#include "bank/debit_forms.h"

#include "bank/amount_place.h"
#include "printing/form_writer.h"

namespace finovar {
namespace {

// Widths of the payer's fields: the entry prints them as the payee register
// holds them, the stored form as the debit file holds them.
PartyWidths payerWidths(Edition edition, DebitPrint use) {
  if (use == DebitPrint::Entered) return {24, 18, 8};
  return {edition == Edition::Extended ? 22u : 24u, 20, 12};
}

std::string extendedForm(const DebitRecord& r, DebitPrint use, bool creditorBlock, Currency currency) {
  FormWriter f(kDebitFormLines);
  f.code(printcode::TenPitch).code(printcode::EmphasisOn);
  printPartyLines(f, r, payerWidths(Edition::Extended, use));
  f.line(6).at(2, fitted(r.textLine1, 40));
  f.line(7).at(2, fitted(r.textLine2, 40));
  amountOnForm(f.line(8).at(2, fitted(r.textLine3, 40)), 43, r.amount, currency, 0);  // one blank after the text
  f.line(9).code(printcode::CondensedOn).at(2, fitted(r.textLine4, 40));
  if (use == DebitPrint::Entered) {
    f.line(10).at(1, " ").code(printcode::CondensedOff);
  } else {
    f.line(11).code(printcode::CondensedOff);
  }
  if (creditorBlock) {
    f.code(printcode::TenPitch);
    // The entry prints the account number as the user register holds it (10
    // places), the stored form as the debit file does (12).
    const std::size_t accountWidth = use == DebitPrint::Entered ? 10 : 12;
    f.line(14).at(2, fitted(r.ownAccountNo, accountWidth) + fitted(r.ownName, 23) +
                         fitted(r.ownPostCode, 4) + " " + fitted(r.ownCity, 18));
  }
  f.pad();
  // The stored form closes emphasis only after a creditor block; the range
  // printing ends with ESC "F" in any case.
  if (use == DebitPrint::Entered || creditorBlock) f.code(printcode::EmphasisOff);
  return f.bytes();
}

std::string standardForm(const DebitRecord& r, DebitPrint use, bool creditorBlock, Currency currency) {
  FormWriter f(kDebitFormLines);
  f.code(printcode::TenPitch).at(1, "   ").code(printcode::EmphasisOn);
  printStandardPartyLines(f, r, payerWidths(Edition::Standard, use), r.partyBankPlace);
  amountOnForm(f.line(7), 43, r.amount, currency, 39);
  f.line(9).at(4, fitted(r.textLine1, 40));
  f.line(11).at(4, fitted(r.textLine2, 40));
  f.line(12).code(printcode::CondensedOn).at(1, " ").code(printcode::CondensedOff);
  if (creditorBlock) {
    f.code(printcode::TenPitch);
    amountOnForm(printStandardOwnLines(f, r), 30, r.amount, currency, 13);  // after the account number
  }
  f.pad().code(printcode::EmphasisOff);
  return f.bytes();
}

}  // namespace

bool printsCreditorBlock(Edition edition, const DebitRecord& r, DebitPrint use) {
  const char first = r.printOwnAccount.empty() ? ' ' : r.printOwnAccount.front();
  // The standard edition's stored form leaves the block out only for "N".
  if (edition == Edition::Standard && use == DebitPrint::Stored) return first != 'N';
  return first == 'J';
}

std::string debitForm(Edition edition, const DebitRecord& r, DebitPrint use, Currency currency) {
  const bool creditorBlock = printsCreditorBlock(edition, r, use);
  return edition == Edition::Extended ? extendedForm(r, use, creditorBlock, currency)
                                      : standardForm(r, use, creditorBlock, currency);
}

}  // namespace finovar
