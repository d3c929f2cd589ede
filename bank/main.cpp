// tambro1 and kestil1: the bank program in its standard and extended edition.
#include "bank/bank_program.h"

int main() {
  finovar::RealHost real(finovar::DataDirectoryUse::Exclusive);
  finovar::runBankProgram(real.host(), finovar::Edition::FINOVAR_EDITION);
  return 0;
}
