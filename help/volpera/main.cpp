// volpera: one screen of the suite's printouts, until a key is pressed.
#include "help/information_screen.h"
#include "platform/host/standard_options.h"

int main(int argc, char** argv) {
  finovar::answerStandardOptions(argc, argv, {"volpera", "", "Ein Bildschirm mit Musterausdrucken der Suite; eine Taste beendet das\nProgramm, das Bild bleibt stehen.\n"});
  finovar::RealHost real;
  finovar::runVolpera(real.host());
  return real.exitStatus();
}
