#include "bank/account_choice.h"

#include "program/record_io.h"
#include "platform/terminal/cp437.h"
#include "platform/host/number_text.h"
#include "screen/beep.h"

namespace finovar {

OwnAccountEnd askOwnAccount(BankProgram& p, RecordFile& users, const OwnAccountQuestion& q, UserAccount& chosen) {
  for (;;) {
    p.setMessageRow(24);
    p.eb.message = cp437(q.message);
    const ExitCode code = p.field(q.descriptor, " 0");
    if (code == ExitCode::Escape) return OwnAccountEnd::Escape;
    if (code == ExitCode::Back) return OwnAccountEnd::Back;
    const Found<UserAccount> found = findUserAccount(users, textValue(p.eb.content));
    if (tellReadError(p, found.status)) continue;
    if (!found.number) {
      p.say("* Tut mir Leid, diese Kontonummer ist mir leider nicht bekannt.");
      p.host.pause(3000);
      continue;
    }
    chosen = found.record;
    return OwnAccountEnd::Taken;
  }
}

PayeeEnd askPayee(BankProgram& p, RecordFile& payees, const PayeeQuestion& q, PayeeAccount& chosen) {
  for (;;) {
    p.eb.message = cp437(q.message);
    const ExitCode code = p.field("211107260007", " ");
    if (code == ExitCode::Escape) return PayeeEnd::EscapeInName;
    if (code == ExitCode::Back) return PayeeEnd::Back;
    const Found<PayeeAccount> found = findPayee(payees, p.eb.content, kPayeeKeyLength);
    if (tellReadError(p, found.status)) continue;
    if (!found.number) {
      p.say(cp437(q.notFound));
      p.host.pause(3000);
      continue;
    }
    long long n = found.number;
    chosen = found.record;
    q.show(chosen);
    p.say(cp437("        ▌ (V)or  ▌ (Z)urück  ▌ (N)ehmen  ▌ Esc= Ende  ▌           "));
    for (;;) {
      const Key k = p.host.keyboard.wait();
      if (k == keys::Esc) return PayeeEnd::EscapeInBrowse;
      if (k.ch == 'N' || k.ch == 'n') return PayeeEnd::Taken;
      if (k.ch == 'V' || k.ch == 'v') {
        if (n >= payees.count()) {
          beep(p.host);  // the last payee stays shown
          continue;
        }
        chosen = readPayee(payees, ++n);
        q.show(chosen);
      }
      if (k.ch == 'Z' || k.ch == 'z') {
        if (n <= 1) {
          beep(p.host);
        } else {
          --n;
        }
        chosen = readPayee(payees, n);
        q.show(chosen);
      }
    }
  }
}

}  // namespace finovar
