// rospel: the help program of the address manager ("/B": monochrome).
#include "help/address_help.h"
#include "platform/host/standard_options.h"

int main(int argc, char** argv) {
  finovar::answerStandardOptions(argc, argv, {"rospel", "[/B]", "Die Hilfe der Adressverwaltung: zählt Adressen und Termine und zeigt zehn\nHilfefenster, jedes bis zu einem Tastendruck. /B zeigt sie schwarzweiß.\n"});
  finovar::RealHost real;
  finovar::runRospel(real.host(), std::vector<std::string>(argv + 1, argv + argc));
  return real.exitStatus();
}
