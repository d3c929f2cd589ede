// Direct-debit entry: the account to be credited, the payer (browsed by
// record number), date, text lines and amount, then store, print or start
// anew with the same date, texts and amount offered.
#include <string>

#include "bank/account_choice.h"
#include "bank/debit_fields.h"
#include "bank/debit_forms.h"
#include "bank/debit_record.h"
#include "bank/debit_screen.h"
#include "bank/functions.h"
#include "program/record_io.h"
#include "bank/store_choice.h"
#include "bank/transfer_forms.h"
#include "platform/terminal/cp437.h"

namespace finovar {
namespace {

enum class Step { Start, Account, Payer, Debit, Choice, Leave };

struct DebitState {
  std::shared_ptr<RecordFile> users, payees, debits;
  UserAccount creditor;
  PayeeAccount payer;
  DebitEntry entry;     // kept over "(N)eu"
  long long debitNo = 0;  // the number the file would give it; the number it got once stored
};

// True (and the user told, after a pause) when the file holds no record.
bool emptyFile(BankProgram& p, RecordFile& file, const char* message) {
  const long long count = file.count();
  if (tellReadError(p, file.lastStatus())) return true;
  if (count > 0) return false;
  p.say(cp437(message));
  p.host.pause(3000);
  return true;
}

Step askAccount(BankProgram& p, DebitState& s) {
  s.payees.reset();
  s.users.reset();
  s.users = openDataFile(p, kUserAccountFile, userAccountLayout().length());
  if (!s.users || emptyFile(p, *s.users, " Es sind noch keine Benutzerkonten anlegt worden.")) return Step::Leave;
  static const OwnAccountQuestion question = {" Auf welchem Konto soll die Gutschrift eingehen ?", "241020110007"};
  switch (askOwnAccount(p, *s.users, question, s.creditor)) {
    case OwnAccountEnd::Escape:
      return Step::Leave;
    case OwnAccountEnd::Back:
      return Step::Account;
    case OwnAccountEnd::Taken:
      break;
  }
  showCreditorAccount(p, s.creditor);
  return Step::Payer;
}

Step askPayer(BankProgram& p, DebitState& s) {
  s.payees = openDataFile(p, kPayeeAccountFile, payeeAccountLayout().length());
  if (!s.payees || emptyFile(p, *s.payees, "*Es sind noch keine Empfängerkonten angelegt worden.")) return Step::Leave;
  s.debits.reset();
  const PayeeQuestion question = {" Bitte geben Sie den Namen des Zahlungspflichtigen ein. ",
                                  "* Tut mir Leid, diesen Zahlungspflichtigen kenne ich leider nicht. ",
                                  [&](const PayeeAccount& a) { showPayerAccount(p, a); }};
  switch (askPayee(p, *s.payees, question, s.payer)) {
    case PayeeEnd::Taken:
      return Step::Debit;
    case PayeeEnd::Back:
      return Step::Account;
    case PayeeEnd::EscapeInName:
      return Step::Start;
    case PayeeEnd::EscapeInBrowse:
      break;
  }
  return Step::Leave;
}

Step askDebit(BankProgram& p, DebitState& s) {
  s.debits.reset();
  s.debits = openDataFile(p, debitFileName(p.edition, p.dataYear), kDebitRecordLength);
  if (!s.debits) return Step::Leave;
  s.debitNo = newRecordNumber(p, *s.debits);
  if (s.debitNo == 0) return Step::Leave;
  p.setMessageRow(24);
  switch (askDebitFields(p, DebitFieldUse::Entry, s.entry)) {
    case SequenceEnd::Abandoned:
      return Step::Leave;
    case SequenceEnd::BackFromFirst:
      return Step::Payer;
    case SequenceEnd::Completed:
      break;
  }
  return Step::Choice;
}

Step choose(BankProgram& p, DebitState& s) {
  StoreChoice choice;
  choice.beforeStoring = " ▌ (S)peichern ▌ (N)eu  ▐ Esc= Ende ▌";
  choice.afterStoring = "* ▌ (N)eu  ▌ (D)rucken ▐ Esc= Ende ▌";
  bool stored = false;
  choice.store = [&] {
    const std::string bytes = debitLayout().encode(makeDebitRecord(s.creditor, s.payer, s.entry));
    // The first S appends (the number taken at this moment); another S
    // stores the same debit again in its place.
    if (stored) return storeRecord(p, *s.debits, s.debitNo, bytes);
    s.debitNo = appendRecord(p, *s.debits, bytes);
    stored = s.debitNo != 0;
    return stored;
  };
  choice.print = [&] {
    // The debit on the screen, stored or not.
    const DebitRecord record = makeDebitRecord(s.creditor, s.payer, s.entry);
    printTransferForm(p, debitForm(p.edition, record, DebitPrint::Entered, p.currency));
    return true;
  };
  if (askStoreChoice(p, choice) == StoreChoiceEnd::Leave) return Step::Leave;
  p.host.files.closeAll();
  s.users.reset();
  s.payees.reset();
  s.debits.reset();
  return Step::Account;
}

}  // namespace

Next enterDebits(BankProgram& p) {
  DebitState s;
  Step step = Step::Start;
  for (;;) {
    switch (step) {
      case Step::Start:
        s.users.reset();
        s.payees.reset();
        s.debits.reset();
        showDebitEntryScreen(p);
        step = Step::Account;
        break;
      case Step::Account:
        step = askAccount(p, s);
        break;
      case Step::Payer:
        step = askPayer(p, s);
        break;
      case Step::Debit:
        step = askDebit(p, s);
        break;
      case Step::Choice:
        step = choose(p, s);
        break;
      case Step::Leave:
        p.host.files.closeAll();
        return Next::ReturnToMenu;
    }
  }
}

}  // namespace finovar
