// dormix: the address manager.
#include "addresses/address_manager.h"
#include "platform/standard_options.h"

int main(int argc, char** argv) {
  finovar::answerStandardOptions(argc, argv,
                                 {"dormix", "",
                                  "Die Adressverwaltung von FINOVAR: Adressen und Termine anlegen, suchen,\n"
                                  "ändern, auflisten und drucken. Führt dormix.dat und TERMIN.JJ.\n"});
  finovar::RealHost real;
  finovar::runAddressManager(real.host());
  return 0;
}
