// quimbel: the help program of the bank program ("/B": monochrome).
#include "help/bank_help.h"

int main(int argc, char** argv) {
  finovar::RealHost real;
  finovar::runQuimbel(real.host(), std::vector<std::string>(argv + 1, argv + argc), finovar::editionSettingGiven());
  return 0;
}
