// tambro1 and kestil1: the bank program in its standard and extended edition.
#include "bank/bank_program.h"
#include "platform/host/standard_options.h"

namespace {

constexpr bool kExtended = finovar::Edition::FINOVAR_EDITION == finovar::Edition::Extended;

}  // namespace

int main(int argc, char** argv) {
  finovar::answerStandardOptions(
      argc, argv,
      {kExtended ? "kestil1" : "tambro1", "",
       kExtended ? "Das Bankprogramm von FINOVAR, erweiterte Ausgabe: eigene Konten, Empfänger,\n"
                   "Überweisungen und Lastschriften mit mehr Text, Rechnungskürzungen,\n"
                   "Scheckausgang, Jahreswechsel; startet Bürgschaften, Adressen und die Hilfe.\n"
                 : "Das Bankprogramm von FINOVAR, Standardausgabe: eigene Konten, Empfänger,\n"
                   "Überweisungen, Lastschriften, Rechnungskürzungen, Scheckausgang,\n"
                   "Jahreswechsel; startet Bürgschaften, Adressen und die Hilfe.\n"});
  finovar::RealHost real(finovar::DataDirectoryUse::Exclusive);
  finovar::runBankProgram(real.host(), finovar::Edition::FINOVAR_EDITION);
  return real.exitStatus();
}
