// volpera: one screen of the suite's printouts, until a key is pressed.
#include "help/information_screen.h"

int main() {
  finovar::RealHost real;
  finovar::runVolpera(real.host());
  return 0;
}
