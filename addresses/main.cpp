// dormix: the address manager.
#include "addresses/dormix_program.h"
#include "platform/host/standard_options.h"

int main(int argc, char** argv) {
  finovar::answerStandardOptions(argc, argv,
                                 {"dormix", "",
                                  "Die Adressverwaltung von FINOVAR: Adressen und Termine anlegen, suchen,\n"
                                  "ändern, auflisten und drucken. Führt dormix.dat und TERMIN.JJ.\n"});
  finovar::RealHost real(finovar::DataDirectoryUse::Exclusive);
  finovar::runDormix(real.host());
  return real.exitStatus();
}
