// quimbel: the help program of the bank program ("/B": monochrome).
#include "help/bank_help.h"
#include "platform/host/standard_options.h"

int main(int argc, char** argv) {
  finovar::answerStandardOptions(argc, argv, {"quimbel", "[/B]", "Die Hilfe des Bankprogramms: zählt die gespeicherten Sätze und zeigt vierzehn\nHilfefenster, jedes bis zu einem Tastendruck. /B zeigt sie schwarzweiß.\n"});
  finovar::RealHost real;
  finovar::runQuimbel(real.host(), std::vector<std::string>(argv + 1, argv + argc), finovar::editionSettingGiven());
  return real.exitStatus();
}
