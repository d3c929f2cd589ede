// tambro: the launcher of the suite.
#include "launcher/launcher.h"
#include "platform/host/standard_options.h"

int main(int argc, char** argv) {
  finovar::answerStandardOptions(argc, argv, {"tambro", "", "Der Einstieg in FINOVAR: prüft die Programmdateien, zeigt die Titelbilder und\nstartet das Bankprogramm tambro1. Eine Taste während eines Bildes bricht ab.\n"});
  finovar::RealHost real;
  const finovar::LauncherEnd end = finovar::StartSuite(real.host());
  const bool failed = end == finovar::LauncherEnd::MissingFile || end == finovar::LauncherEnd::StartFailed;
  return real.exitStatus(failed ? 1 : 0);
}
