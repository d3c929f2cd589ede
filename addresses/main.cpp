// dormix: the address manager's stand-in.
#include "addresses/address_manager.h"

int main() {
  finovar::RealHost real;
  finovar::runAddressManager(real.host());
  return 0;
}
