#pragma once
// What the import tests share: the installed bank data and a scratch data
// directory.
#include <memory>
#include <string>

#include "banking/bank_data.h"
#include "tests/scratch_dir.h"

namespace finovar {

inline const BankData& installedBanks() {
  static const std::unique_ptr<BankData> banks = [] {
    std::string problem;
    return BankData::installed(problem);
  }();
  return *banks;
}

class ImportDir : public ScratchDirTest {
 protected:
  ImportDir() : ScratchDirTest("finovar-import") {}
};

}  // namespace finovar
