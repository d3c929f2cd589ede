// finovar-export: a record file of the suite as CSV on standard output.
#include <unistd.h>

#include <iostream>
#include <memory>
#include <string>

#include "banking/bank_data.h"
#include "banking/tool_bank_data.h"
#include "platform/terminal/cp437.h"
#include "platform/host/clock.h"
#include "platform/host/error_text.h"
#include "platform/files/regular_file.h"
#include "platform/host/standard_options.h"
#include "tools/export/record_kinds.h"

int main(int argc, char** argv) {
  finovar::answerStandardOptions(
      argc, argv,
      {"finovar-export", "DATEI [--art ART] [--roh]",
       "Schreibt eine Satzdatei der Suite als CSV (UTF-8, mit Kopfzeile) auf die\n"
       "Standardausgabe: Texte ohne Auffüllung, Beträge mit zwei Nachkommastellen und\n"
       "Punkt, Daten wie gespeichert. Die Art folgt aus dem Dateinamen (benutzer.dat,\n"
       "Konto.dat, NUEBER.90, ...) oder wird mit --art genannt. Ein beschädigter Satz\n"
       "wird mit seiner Nummer auf der Fehlerausgabe gemeldet und ausgelassen.\n"
       "\n"
       "Ein Text, der mit =, +, -, @, einem Tabulator oder Wagenrücklauf beginnt,\n"
       "würde in einer Tabellenkalkulation als Formel ausgeführt: er erhält ein\n"
       "Hochkomma davor und steht in Anführungszeichen (\"'=SUMME(A1)\"). Beträge und\n"
       "Zahlen mit Vorzeichen bleiben Zahlen. --roh schreibt die Texte unverändert.\n"
       "\n"
       "benutzer.dat und Konto.dat erhalten die Spalten IBAN, BIC und AccountCheck (das\n"
       "Ergebnis der Kontoprüfung nach dem Verfahren der Bank). Mit der\n"
       "Bankleitzahlendatei der Bundesbank in FINOVAR_BANKDATEN nennt AccountCheck auch\n"
       "eine gelöschte Bankleitzahl mit ihrer Nachfolgerin und die eigene IBAN-Regel\n"
       "einer Bank; sonst folgt die IBAN der Standardregel, einige Banken bilden IBANs\n"
       "nach eigenen Regeln, die Bank bestätigt die IBAN. Ohne Bankleitzahlendatei\n"
       "bleibt die Spalte BIC leer.\n"
       "\n"
       "DATEI muss eine gewöhnliche Datei sein; ein Verzeichnis, ein Gerät oder eine\n"
       "Pipe wird abgewiesen (Status 1).\n"});
  std::string file, kindName;
  finovar::CsvOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--art" && i + 1 < argc) {
      kindName = argv[++i];
    } else if (a.rfind("--art=", 0) == 0) {
      kindName = a.substr(6);
    } else if (a == "--roh") {
      options.raw = true;
    } else if (file.empty()) {
      file = a;
    }
  }
  const auto kinds = [] {
    std::string all;
    for (const finovar::RecordKind& k : finovar::recordKinds()) all += std::string(all.empty() ? "" : ", ") + k.name;
    return all;
  };
  if (file.empty()) {
    std::cerr << "finovar-export: welche Datei? Aufruf: finovar-export DATEI [--art ART] [--roh]\n";
    return 2;
  }
  const finovar::RecordKind* kind = kindName.empty() ? finovar::kindOfFile(file) : finovar::kindNamed(kindName);
  if (!kind) {
    std::cerr << "finovar-export: " << (kindName.empty() ? "die Art von " + file + " ist unbekannt"
                                                         : "unbekannte Art " + kindName)
              << ". Arten: " << kinds() << "\n";
    return 2;
  }
  std::string why;
  const int fd = finovar::openRegularFile(file, why);
  if (fd < 0) {
    std::cerr << "finovar-export: " << file << ": " << finovar::utf8FromCp437(why) << "\n";
    return 1;
  }
  std::unique_ptr<finovar::BankData> banks;
  if (kind->accounts) {
    banks = finovar::bankDataOfTool("finovar-export", std::cerr);
    if (!banks) {
      std::cerr << "Nichts ausgegeben.\n";
      return 2;
    }
    std::cerr << banks->sourceText(finovar::SystemClock(".").today());
    options.banks = banks.get();
  }
  finovar::RecordSource in(fd);
  kind->write(in, std::cout, std::cerr, options);
  ::close(fd);
  std::cout.flush();
  if (in.error() != 0) {
    std::cerr << "finovar-export: " << file << ": "
              << finovar::utf8FromCp437(finovar::errorText(in.error(), finovar::ErrorContext::UsingFile)) << "\n";
    return 1;
  }
  return std::cout ? 0 : 1;
}
