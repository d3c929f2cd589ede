// garvel: the guarantee register.
#include "guarantee/garvel_program.h"

int main() {
  finovar::RealHost real(finovar::DataDirectoryUse::Exclusive);
  finovar::runGarvel(real.host());
  return 0;
}
