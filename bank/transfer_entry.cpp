// Transfer entry: own account, payee (browsed by record number), the
// transfer fields, then store, print or start anew.
#include <string>

#include "bank/accounts.h"
#include "bank/bank_masks.h"
#include "bank/functions.h"
#include "engine/record_io.h"
#include "bank/transfer_fields.h"
#include "bank/transfer_forms.h"
#include "bank/transfer_screen.h"
#include "platform/cp437.h"
#include "platform/number_text.h"
#include "screen/beep.h"

namespace finovar {
namespace {

constexpr std::size_t kPayeeKeyLength = 6;

enum class Step { OwnAccount, Payee, Fields, Choice, Menu };

struct EntryState {
  std::shared_ptr<RecordFile> users, payees, transfers;
  UserAccount sender;
  PayeeAccount payee;
  long long payeeNo = 0;
  long long transferNo = 0;
  bool stored = false;
};

Step askOwnAccount(BankProgram& p, EntryState& s) {
  s.payees.reset();
  s.users.reset();
  p.host.files.closeAll();
  s.users = openDataFile(p, kUserAccountFile, userAccountLayout().length());
  if (!s.users) return Step::Menu;
  for (;;) {
    p.setMessageRow(24);
    p.eb.message = cp437(" Von welchen Ihrer Konten soll Überwiesen werden ? Nummer eingeben .");
    const ExitCode code = p.field("242220110007", " 0");
    if (code == ExitCode::Escape) return Step::Menu;
    if (code == ExitCode::Back) return Step::OwnAccount;
    const Found<UserAccount> found = findUserAccount(*s.users, textValue(p.eb.content));
    if (tellReadError(p, found.status)) continue;
    if (!found.number) {
      p.say("* Tut mir Leid, diese Kontonummer ist mir leider nicht bekannt.");
      p.host.pause(3000);
      continue;
    }
    s.sender = found.record;
    showSenderArea(p.host.video, s.sender.accountNo, s.sender.bankName.substr(0, 17), s.sender.city.substr(0, 13));
    return Step::Payee;
  }
}

void showPayee(BankProgram& p, const PayeeAccount& a) {
  showPayeeArea(p.host.video, a.name.substr(0, 23) + " " + a.city, a.bankCode, a.accountNo,
                a.bankName.substr(0, 20) + a.bankPlace.substr(0, 15), a.agreement.substr(0, 22), 31);
}

Step askPayee(BankProgram& p, EntryState& s) {
  s.payees = openDataFile(p, kPayeeAccountFile, payeeAccountLayout().length());
  if (!s.payees) return Step::Menu;
  s.transfers.reset();
  for (;;) {
    p.eb.message = cp437("           Empfänger dieser Überweisung ? ▌ Name eingeben.   ");
    const ExitCode code = p.field("211107260007", " ");
    if (code == ExitCode::Escape) return Step::Menu;
    if (code == ExitCode::Back) return Step::OwnAccount;
    const Found<PayeeAccount> found = findPayee(*s.payees, p.eb.content, kPayeeKeyLength);
    if (tellReadError(p, found.status)) continue;
    if (!found.number) {
      p.say(cp437("* Tut mir Leid, diesen Empfänger kenne ich leider nicht. "));
      p.host.pause(3000);
      continue;
    }
    s.payeeNo = found.number;
    s.payee = found.record;
    // Browse the register by record number until a payee is taken.
    showPayee(p, s.payee);
    p.say(cp437("        ▌ (V)or  ▌ (Z)urück  ▌ (N)ehmen  ▌ Esc= Ende  ▌           "));
    for (;;) {
      const Key k = p.host.keyboard.wait();
      if (k == keys::Esc) return Step::Menu;
      if (k.ch == 'N' || k.ch == 'n') return Step::Fields;
      if (k.ch == 'V' || k.ch == 'v') {
        if (s.payeeNo >= s.payees->count()) {
          beep(p.host);
          continue;
        }
        s.payee = readPayee(*s.payees, ++s.payeeNo);
        showPayee(p, s.payee);
      }
      if (k.ch == 'Z' || k.ch == 'z') {
        if (s.payeeNo <= 1) {
          beep(p.host);
        } else {
          --s.payeeNo;
        }
        s.payee = readPayee(*s.payees, s.payeeNo);
        showPayee(p, s.payee);
      }
    }
  }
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
  const std::string beforeStoring = cp437(" ▌ (S)peichern ▌ (N)eu  ▐ Esc= Ende  ▌");
  p.say(beforeStoring);
  for (;;) {
    const Key k = p.host.keyboard.wait();
    if (k == keys::Esc) {
      s.users.reset();
      return Step::Menu;
    }
    if (k.ch == 'N' || k.ch == 'n') return Step::OwnAccount;
    const bool store = k.ch == 'S' || k.ch == 's';
    const bool print = k.ch == 'D' || k.ch == 'd';
    if (store) {
      const TransferRecord record = makeTransferRecord(s.sender, s.payee, p.transferValues);
      const std::string bytes = transferLayout(p.edition).encode(record);
      // The first S appends (the number taken at this moment); another S
      // stores the same transfer again in its place.
      const bool stored = s.stored ? storeRecord(p, *s.transfers, s.transferNo, bytes)
                                   : (s.transferNo = appendRecord(p, *s.transfers, bytes)) != 0;
      if (!stored) {
        p.say(beforeStoring);  // nothing was stored: offer storing again
        continue;
      }
      s.stored = true;
    } else if (print) {
      if (p.edition == Edition::Extended) {
        printTransferForm(p, enteredTransferForm(p.transferValues, s.sender, s.payee));
      } else if (s.stored) {
        const TransferRecord record = makeTransferRecord(s.sender, s.payee, p.transferValues);
        printTransferForm(p, storedTransferForm(p.edition, record, TransferPrint::Single));
      } else {
        continue;  // the standard edition prints the stored transfer only
      }
    } else {
      continue;
    }
    p.say(cp437("* ▌ (N)eu  ▌ (D)rucken ▐ Esc= Ende  ▌"));
  }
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
