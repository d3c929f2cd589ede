#include "bank/payment_accounts.h"

namespace finovar {

namespace {
std::string firstOf(const std::string& text, std::size_t n) { return text.substr(0, n); }
}  // namespace

PaymentAccounts paymentAccounts(const UserAccount& own, const PayeeAccount& party) {
  PaymentAccounts a;
  a.ownName = own.name;
  a.ownStreet = firstOf(own.street, 20);
  a.ownPostCode = own.postCode;
  a.ownCity = firstOf(own.city, 20);
  a.ownBankName = firstOf(own.bankName, 17);
  a.ownBankPlace = firstOf(own.city, 15);  // the files keep the holder's city as the bank's place
  a.ownAccountNo = own.accountNo;
  a.ownBankCode = own.bankCode;
  a.partyName = party.name;
  a.partyCity = party.city;
  a.partyBankCode = party.bankCode;
  a.partyAccountNo = party.accountNo;
  a.partyBankName = party.bankName;
  a.partyBankPlace = party.bankPlace;
  a.printOwnAccount = own.printOwnAccount;
  return a;
}

void printPartyLines(FormWriter& w, const PaymentAccounts& a, PartyWidths widths) {
  w.line(1).at(2, fitted(a.partyName, widths.name) + fitted(a.partyCity, widths.city))
      .at(45, fitted(a.partyBankCode, widths.bankCode));
  w.line(3).at(2, fitted(a.partyAccountNo, 10) + "   " + fitted(a.partyBankName, 20) + fitted(a.partyBankPlace, 20));
}

void printStandardPartyLines(FormWriter& w, const PaymentAccounts& a, PartyWidths widths, std::string_view place) {
  w.line(1).at(4, fitted(a.partyName, widths.name) + fitted(a.partyCity, widths.city));
  w.line(3).at(4, fitted(a.partyAccountNo, 10)).at(43, fitted(a.partyBankCode, widths.bankCode));
  w.line(5).at(4, fitted(a.partyBankName, 20) + fitted(place, 20));
}

std::string ownHolderText(const PaymentAccounts& a) {
  return fitted(a.ownName, 15) + fitted(a.ownStreet, 15) + fitted(a.ownPostCode, 4) + " " + fitted(a.ownCity, 15);
}

FormWriter& printStandardOwnLines(FormWriter& w, const PaymentAccounts& a) {
  w.line(13).at(4, ownHolderText(a));
  return w.line(15).at(4, fitted(a.ownAccountNo, 12));
}

}  // namespace finovar
