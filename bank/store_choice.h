#pragma once
// The choice after a payment has been entered: (S)peichern, (D)rucken,
// (N)eu or ESC, one key at a time, the same keys before and after storing.
#include <functional>

#include "bank/bank_program.h"

namespace finovar {

struct StoreChoice {
  const char* beforeStoring;  // UTF-8, the first choice line
  const char* afterStoring;   // UTF-8, shown after "S" or "D"
  // "S": true when stored; false shows the first line again (nothing stored).
  std::function<bool()> store;
  // "D": false when the key is to be ignored.
  std::function<bool()> print;
};

enum class StoreChoiceEnd { New, Leave };

StoreChoiceEnd askStoreChoice(BankProgram& p, const StoreChoice& c);

}  // namespace finovar
