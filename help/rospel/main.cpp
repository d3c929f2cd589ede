// rospel: the help program of the address manager ("/B": monochrome).
#include "help/address_help.h"

int main(int argc, char** argv) {
  finovar::RealHost real;
  finovar::runRospel(real.host(), std::vector<std::string>(argv + 1, argv + argc));
  return 0;
}
