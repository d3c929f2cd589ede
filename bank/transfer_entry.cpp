// Transfer entry: own account, payee (browsed by record number), the
// transfer fields, then store, print or start anew.
#include <string>

#include "bank/account_choice.h"
#include "bank/accounts.h"
#include "bank/bank_masks.h"
#include "bank/functions.h"
#include "bank/store_choice.h"
#include "bank/transfer_fields.h"
#include "bank/transfer_forms.h"
#include "bank/transfer_screen.h"
#include "program/record_io.h"
#include "platform/terminal/cp437.h"

namespace finovar {
namespace {

enum class Step { OwnAccount, Payee, Fields, Choice, Menu };

struct EntryState {
  std::shared_ptr<RecordFile> users, payees, transfers;
  UserAccount sender;
  PayeeAccount payee;
  long long transferNo = 0;
  bool stored = false;
};

Step askOwnAccount(BankProgram& p, EntryState& s) {
  s.payees.reset();
  s.users.reset();
  p.host.files.closeAll();
  s.users = openDataFile(p, kUserAccountFile, userAccountLayout().length());
  if (!s.users) return Step::Menu;
  static const OwnAccountQuestion question = {
      " Von welchen Ihrer Konten soll Überwiesen werden ? Nummer eingeben .", "242220110007"};
  switch (finovar::askOwnAccount(p, *s.users, question, s.sender)) {
    case OwnAccountEnd::Escape:
      return Step::Menu;
    case OwnAccountEnd::Back:
      return Step::OwnAccount;
    case OwnAccountEnd::Taken:
      break;
  }
  showSenderArea(p.host.video, s.sender.accountNo, s.sender.bankName.substr(0, 17), s.sender.city.substr(0, 13));
  return Step::Payee;
}

void showPayee(BankProgram& p, const PayeeAccount& a) {
  showPayeeArea(p.host.video, a.name.substr(0, 23) + " " + a.city, a.bankCode, a.accountNo,
                a.bankName.substr(0, 20) + a.bankPlace.substr(0, 15), a.agreement.substr(0, 22), 31);
}

Step askPayee(BankProgram& p, EntryState& s) {
  s.payees = openDataFile(p, kPayeeAccountFile, payeeAccountLayout().length());
  if (!s.payees) return Step::Menu;
  s.transfers.reset();
  const PayeeQuestion question = {"           Empfänger dieser Überweisung ? ▌ Name eingeben.   ",
                                  "* Tut mir Leid, diesen Empfänger kenne ich leider nicht. ",
                                  [&](const PayeeAccount& a) { showPayee(p, a); }};
  switch (finovar::askPayee(p, *s.payees, question, s.payee)) {
    case PayeeEnd::Taken:
      return Step::Fields;
    case PayeeEnd::Back:
      return Step::OwnAccount;
    case PayeeEnd::EscapeInName:
    case PayeeEnd::EscapeInBrowse:
      break;
  }
  return Step::Menu;
}

Step askFields(BankProgram& p, EntryState& s) {
  s.transfers = openDataFile(p, transferFileName(p.edition, p.dataYear), transferRecordLength(p.edition));
  if (!s.transfers) return Step::Menu;
  s.transferNo = newRecordNumber(p, *s.transfers);
  if (s.transferNo == 0) return Step::Menu;
  s.stored = false;
  p.setMessageRow(24);
  switch (askTransferFields(p, transferEntryFields(p.edition), p.transferValues, true)) {
    case SequenceEnd::Abandoned:
      return Step::Menu;
    case SequenceEnd::BackFromFirst:
      return Step::Payee;
    case SequenceEnd::Completed:
      break;
  }
  return Step::Choice;
}

Step choose(BankProgram& p, EntryState& s) {
  StoreChoice choice;
  choice.beforeStoring = " ▌ (S)peichern ▌ (N)eu  ▐ Esc= Ende  ▌";
  choice.afterStoring = "* ▌ (N)eu  ▌ (D)rucken ▐ Esc= Ende  ▌";
  choice.store = [&] {
    const TransferRecord record = makeTransferRecord(s.sender, s.payee, p.transferValues);
    const std::string bytes = transferLayout(p.edition).encode(record);
    // The first S appends (the number taken at this moment); another S
    // stores the same transfer again in its place.
    const bool stored = s.stored ? storeRecord(p, *s.transfers, s.transferNo, bytes)
                                 : (s.transferNo = appendRecord(p, *s.transfers, bytes)) != 0;
    if (stored) s.stored = true;
    return stored;
  };
  choice.print = [&] {
    if (p.edition == Edition::Extended) {
      printTransferForm(p, enteredTransferForm(p.transferValues, s.sender, s.payee, p.currency));
    } else if (s.stored) {
      const TransferRecord record = makeTransferRecord(s.sender, s.payee, p.transferValues);
      printTransferForm(p, storedTransferForm(p.edition, record, TransferPrint::Single, p.currency));
    } else {
      return false;  // the standard edition prints the stored transfer only
    }
    return true;
  };
  if (askStoreChoice(p, choice) == StoreChoiceEnd::New) return Step::OwnAccount;
  s.users.reset();
  return Step::Menu;
}

}  // namespace

Next enterTransfers(BankProgram& p) {
  showFunctionScreen(p, BankMask::Transfer);
  EntryState s;
  Step step = Step::OwnAccount;
  for (;;) {
    switch (step) {
      case Step::OwnAccount:
        step = askOwnAccount(p, s);
        break;
      case Step::Payee:
        step = askPayee(p, s);
        break;
      case Step::Fields:
        step = askFields(p, s);
        break;
      case Step::Choice:
        step = choose(p, s);
        break;
      case Step::Menu:
        return Next::ReturnToMenu;
    }
  }
}

}  // namespace finovar
