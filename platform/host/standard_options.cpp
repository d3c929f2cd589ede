#include "platform/host/standard_options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace finovar {

namespace {

constexpr const char* kStoringProgram =
    "Das Datenverzeichnis ist das aktuelle Verzeichnis. Einstellungen: FINOVAR_DATE,\n"
    "FINOVAR_PAUSE_SCALE, FINOVAR_PRINTER, FINOVAR_TONE_LOG (siehe man finovar).\n";
constexpr const char* kBankProgram =
    "Das Datenverzeichnis ist das aktuelle Verzeichnis. Einstellungen: FINOVAR_DATE,\n"
    "FINOVAR_PAUSE_SCALE, FINOVAR_PRINTER, FINOVAR_TONE_LOG, FINOVAR_MWST,\n"
    "FINOVAR_WAEHRUNG (siehe man finovar). Die Beträge heißen DM in einem\n"
    "Arbeitsjahr bis 2001, EUR ab 2002; FINOVAR_WAEHRUNG=DM oder EUR gilt für jedes\n"
    "Jahr.\n";
constexpr const char* kGuaranteeRegister =
    "Das Datenverzeichnis ist das aktuelle Verzeichnis. Einstellungen: FINOVAR_DATE,\n"
    "FINOVAR_PAUSE_SCALE, FINOVAR_PRINTER, FINOVAR_TONE_LOG, FINOVAR_EDITION (die\n"
    "Ausgabe des Bankprogramms, zu der es zurückkehrt), FINOVAR_WAEHRUNG (siehe man\n"
    "finovar). Die Beträge heißen DM, wenn das Jahr der Systemzeit vor 2002 liegt,\n"
    "sonst EUR; FINOVAR_WAEHRUNG=DM oder EUR gilt für jedes Jahr.\n";
constexpr const char* kStartedByTheBankProgram =
    "Das Datenverzeichnis ist das aktuelle Verzeichnis. Einstellungen: FINOVAR_DATE,\n"
    "FINOVAR_PAUSE_SCALE, FINOVAR_PRINTER, FINOVAR_TONE_LOG, FINOVAR_EDITION (die\n"
    "Ausgabe des Bankprogramms, zu der es zurückkehrt; siehe man finovar).\n";
constexpr const char* kHelpProgram =
    "Gezählt werden die Dateien des aktuellen Verzeichnisses, die Jahresdateien des\n"
    "Jahres von FINOVAR_DATE (Vorgabe: heute). FINOVAR_EDITION sagt, welche Ausgabe\n"
    "des Bankprogramms gezählt wird (siehe man finovar).\n";

// What each program does with the current directory and which settings it
// reads, after its own description.
struct Surroundings {
  const char* program;
  const char* text;
} const kSurroundings[] = {
    {"finovar-sepa",
     "Das Datenverzeichnis ist das aktuelle Verzeichnis; Konto.dat liegt neben der Datei.\n"
     "Einstellungen: FINOVAR_GLAEUBIGER_ID (die Gläubiger-ID), FINOVAR_BANKDATEN (die\n"
     "Bankleitzahlendatei der Bundesbank), FINOVAR_DATE (heute; Vorgabe: das\n"
     "Systemdatum; siehe man finovar).\n"},
    {"tambro",
     "Die Programmdateien werden neben tambro gesucht, die Titelbilder zuerst im\n"
     "aktuellen Verzeichnis; dort, im Datenverzeichnis, arbeitet dann das\n"
     "Bankprogramm. Einstellung: FINOVAR_PAUSE_SCALE (siehe man finovar).\n"},
    {"tambro1", kBankProgram},
    {"kestil1", kBankProgram},
    {"garvel", kGuaranteeRegister},
    {"dormix", kStartedByTheBankProgram},
    {"quimbel", kHelpProgram},
    {"rospel", kHelpProgram},
    {"volpera", "Liest und schreibt keine Daten (siehe man finovar).\n"},
    {"tipplor",
     "Arbeitet in keinem Datenverzeichnis; die Shell oder der Befehl beginnt im\n"
     "aktuellen Verzeichnis (siehe man finovar).\n"},
    {"finovar-export",
     "Liest nur DATEI (mit oder ohne Verzeichnis davor) und schreibt nur auf die\n"
     "Standardausgabe. Beendigungsstatus: 0 wenn OK, 1 wenn DATEI nicht zu lesen\n"
     "oder die Ausgabe nicht zu schreiben ist, 2 bei falschem Aufruf oder einer\n"
     "unbrauchbaren Einstellung FINOVAR_BANKDATEN.\n"},
    {"finovar-import",
     "Das Datenverzeichnis ist das aktuelle Verzeichnis: dort werden Konto.dat und\n"
     "benutzer.dat gelesen und ergänzt, solange kein anderes Programm der Suite darin\n"
     "arbeitet. Einstellung: FINOVAR_BANKDATEN (die Bankleitzahlendatei der\n"
     "Bundesbank; siehe man finovar).\n"},
    {"finovar-demo",
     "VERZEICHNIS ist das Datenverzeichnis, das die Daten bekommt; das Jahr kommt aus\n"
     "FINOVAR_DATE (Vorgabe: heute). Beendigungsstatus: 0 wenn angelegt, 1 wenn\n"
     "nicht, 2 bei einer unlesbaren Einstellung.\n"},
};

const char* surroundingsOf(const char* program) {
  for (const Surroundings& s : kSurroundings)
    if (std::strcmp(s.program, program) == 0) return s.text;
  return kStoringProgram;
}

}  // namespace

void answerStandardOptions(int argc, char** argv, const ProgramInfo& info) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::printf("Aufruf: %s [OPTION]%s%s\n%s\n", info.name, *info.usage ? " " : "", info.usage, info.description);
      std::printf("%s\n", surroundingsOf(info.name));
      std::printf(
          "  --help     diese Hilfe anzeigen und beenden\n"
          "  --version  die Versionsangabe anzeigen und beenden\n\n"
          "Mehr dazu: man finovar\n");
      std::exit(0);
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("%s (FINOVAR) %s\n", info.name, FINOVAR_VERSION);
      std::exit(0);
    }
  }
}

void tellWrongCall(const char* name, const std::string& problem, const char* usage) {
  const bool question = !problem.empty() && problem.back() == '?';
  std::fprintf(stderr, "%s: %s%s Aufruf: %s %s (mehr: --help)\n", name, problem.c_str(), question ? "" : ".", name,
               usage);
}

}  // namespace finovar
