#pragma once
// The two accounts of a payment as the transfer and the direct-debit records
// hold them in their first 240 bytes: the user's own account (the sender of
// a transfer, the creditor of a debit) and the other party's (the payee of a
// transfer, the payer of a debit), copied from the account files when the
// payment is entered; and the lines the forms print of them.
//
// The records derive from PaymentAccounts, so that their layouts reach these
// members as their own.
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "bank/accounts.h"
#include "printing/form_writer.h"
#include "records/record_layout.h"

namespace finovar {

struct PaymentAccounts {
  std::string ownName, ownStreet, ownPostCode, ownCity, ownBankName, ownBankPlace, ownAccountNo, ownBankCode;
  std::string partyName, partyCity, partyBankCode, partyAccountNo, partyBankName, partyBankPlace;
  std::string printOwnAccount;  // the user account's flag: whether the forms carry the own account
};

// The accounts as a new payment takes them from the two master records.
PaymentAccounts paymentAccounts(const UserAccount& own, const PayeeAccount& party);

// The layout names of the fourteen account fields, in file order.
using AccountFieldNames = std::array<const char*, 14>;

// The fields of a payment layout: the fourteen account fields (240 bytes)
// under the record's own names, then the record's `rest`.
template <typename Record>
std::vector<LayoutField<Record>> accountFieldsThen(const AccountFieldNames& n,
                                                   std::initializer_list<LayoutField<Record>> rest) {
  using A = PaymentAccounts;
  std::vector<LayoutField<Record>> fields = {
      {n[0], 26, &A::ownName},
      {n[1], 20, &A::ownStreet},
      {n[2], 4, &A::ownPostCode},
      {n[3], 20, &A::ownCity},
      {n[4], 20, &A::ownBankName},
      {n[5], 20, &A::ownBankPlace},
      {n[6], 12, &A::ownAccountNo},
      {n[7], 10, &A::ownBankCode},
      {n[8], 26, &A::partyName},
      {n[9], 20, &A::partyCity},
      {n[10], 12, &A::partyBankCode},
      {n[11], 10, &A::partyAccountNo},
      {n[12], 20, &A::partyBankName},
      {n[13], 20, &A::partyBankPlace},
  };
  fields.insert(fields.end(), rest);
  return fields;
}

// The widths in which a form prints the party's name, city and bank code:
// they differ between the forms and between a payment printed from the
// master records and one printed from its file.
struct PartyWidths {
  std::size_t name, city, bankCode;
};

// The party on the forms of the extended edition: line 1 from column 2 its
// name and city, at column 45 its bank code; line 3 from column 2 its
// account number (10), three blanks, its bank name and bank place (20 each).
void printPartyLines(FormWriter& w, const PaymentAccounts& a, PartyWidths widths);

// The party on the forms of the standard edition, from column 4: line 1 its
// name and city; line 3 its account number (10), at column 43 its bank code;
// line 5 its bank name and `place` (20 each; the transfer form prints the
// city there, the debit form the bank place).
void printStandardPartyLines(FormWriter& w, const PaymentAccounts& a, PartyWidths widths, std::string_view place);

// The own account's holder as the forms print him: the first 15 characters
// of the name, 15 of the street, the postal code, a blank, 15 of the city.
std::string ownHolderText(const PaymentAccounts& a);

// The own account on the forms of the standard edition, from column 4: line
// 13 its holder, line 15 its account number (12). The writer stays on line
// 15 for the amount.
FormWriter& printStandardOwnLines(FormWriter& w, const PaymentAccounts& a);

}  // namespace finovar
