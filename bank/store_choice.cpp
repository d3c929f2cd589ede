#include "bank/store_choice.h"

#include "platform/terminal/cp437.h"

namespace finovar {

StoreChoiceEnd askStoreChoice(BankProgram& p, const StoreChoice& c) {
  const std::string beforeStoring = cp437(c.beforeStoring);
  p.say(beforeStoring);
  for (;;) {
    const Key k = p.host.keyboard.wait();
    if (k == keys::Esc) return StoreChoiceEnd::Leave;
    if (k.ch == 'N' || k.ch == 'n') return StoreChoiceEnd::New;
    if (k.ch == 'S' || k.ch == 's') {
      if (!c.store()) {
        p.say(beforeStoring);
        continue;
      }
    } else if (k.ch == 'D' || k.ch == 'd') {
      if (!c.print()) continue;
    } else {
      continue;
    }
    p.say(cp437(c.afterStoring));
  }
}

}  // namespace finovar
