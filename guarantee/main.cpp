// garvel: the guarantee register.
#include "guarantee/garvel_program.h"
#include "platform/host/standard_options.h"

int main(int argc, char** argv) {
  finovar::answerStandardOptions(argc, argv, {"garvel", "", "Das Bürgschaftsregister: Bürgschaften anlegen, suchen, ändern, auflisten und\nnach Rückgabejahr drucken. Führt GARVEL.DAT im Datenverzeichnis.\n"});
  finovar::RealHost real(finovar::DataDirectoryUse::Exclusive);
  finovar::runGarvel(real.host());
  return real.exitStatus();
}
