// finovar-demo: fills an empty data directory with demo data of this year.
#include <iostream>

#include "platform/host/clock.h"
#include "platform/host/settings.h"
#include "platform/host/standard_options.h"
#include "tools/demo/demo_data.h"

int main(int argc, char** argv) {
  finovar::answerStandardOptions(argc, argv,
                                 {"finovar-demo", "[VERZEICHNIS]",
                                  "Legt in einem leeren Datenverzeichnis (Vorgabe: das aktuelle) Beispieldaten\n"
                                  "des laufenden Jahres an, damit Listen und Formulare gleich zu sehen sind\n"
                                  "(JJ: die beiden letzten Ziffern des Jahres):\n"
                                  "  benutzer.dat          eigene Konten\n"
                                  "  Konto.dat             Empfänger und Zahlungspflichtige\n"
                                  "  NUEBER.JJ, UEBER.JJ   Überweisungen (Standard- und erweiterte Ausgabe)\n"
                                  "  NLAST.JJ, LAST.JJ     Lastschriften (Standard- und erweiterte Ausgabe)\n"
                                  "  KUERZ.JJ              Rechnungskürzungen\n"
                                  "  SCHECK.JJ             Scheckausgang\n"
                                  "  GARVEL.DAT            Bürgschaften\n"
                                  "  dormix.dat            Adressen\n"
                                  "  TERMIN.JJ             Termine\n"
                                  "Ein Verzeichnis, das es nicht gibt, wird angelegt; in eines, in dem schon\n"
                                  "Dateien liegen, schreibt es nichts (Namen mit einem Punkt vorn zählen nicht).\n"});
  finovar::requireReadableSettings();
  const std::filesystem::path dir = argc > 1 ? argv[1] : ".";
  finovar::SystemClock clock(dir);
  std::string why;
  if (!finovar::writeDemoData(dir, clock.today().year, why)) {
    std::cerr << "finovar-demo: keine Beispieldaten angelegt: " << why << "\n";
    return 1;
  }
  std::cout << "Beispieldaten in " << dir.string() << " angelegt.\n";
  return 0;
}
