// tambro: the launcher of the suite.
#include "launcher/launcher.h"

int main() {
  finovar::RealHost real;
  return finovar::StartSuite(real.host()) == finovar::LauncherEnd::StartFailed ? 1 : 0;
}
