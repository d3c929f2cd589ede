// TIPPLOR: the resident pop-up calculator. Started once, it runs the user's
// shell (or the command after "--") under its watch; Alt-C pops the
// calculator up over whatever runs there, ESC puts the screen back.
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "calculator/calculator.h"
#include "calculator/calculator_popup.h"
#include "platform/resident/resident.h"
#include "platform/host/standard_options.h"

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  using namespace finovar;
  // The options before "--" are tipplor's; what follows is the command's own.
  int own = 1;
  while (own < argc && std::strcmp(argv[own], "--") != 0) ++own;
  answerStandardOptions(own, argv,
                        {"tipplor", "[-- BEFEHL [ARGUMENT...]]",
                         "Der Taschenrechner, der mit Alt-C über jedem Programm des Terminals erscheint;\n"
                         "ESC stellt den Bildschirm wieder her. Startet die Shell (SHELL) oder den Befehl\n"
                         "nach -- und bleibt, bis sie endet; ihr Exit-Status ist der von tipplor.\n"});
  ResidentOptions options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) {
      options.command.assign(argv + i + 1, argv + argc);
      break;
    }
    std::fprintf(stderr, "Aufruf: tipplor [OPTION] [-- BEFEHL [ARGUMENT...]]  (mehr mit tipplor --help)\n");
    return 2;
  }
  options.notice = "TIPPLOR Taschenrechner - Aktivierung mit Alt-C";

  Installation result;
  std::unique_ptr<Resident> resident = Resident::install(options, result);
  switch (result) {
    case Installation::Installed:
      break;
    case Installation::AlreadyResident:
      std::printf("TIPPLOR ist bereits resident - Aktivierung mit Alt-C\n");
      return 1;
    case Installation::NoTerminal:
      std::fprintf(stderr, "TIPPLOR braucht ein Terminal.\n");
      return 1;
    case Installation::NoMemory:
      std::printf("\nKeine Speicherzuwesung möglich. Abbruch\n");
      return 1;
  }
  calculator::Calculator state;
  calculator::CalculatorPopUp popUp(
      state, resident->colours() ? calculator::kColourPalette : calculator::kMonoPalette);
  return resident->run(popUp);
}
