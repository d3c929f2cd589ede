// finovar-sepa: a transfer or debit file as a SEPA file for a bank of today.
#include <iostream>
#include <string>
#include <vector>

#include "banking/bank_data.h"
#include "banking/tool_bank_data.h"
#include "platform/host/clock.h"
#include "platform/host/random_text.h"
#include "platform/host/settings.h"
#include "platform/host/standard_options.h"
#include "platform/host/time_of_day.h"
#include "tools/sepa/error_stream.h"
#include "tools/sepa/sepa_run.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // "--version 03" chooses the message version; "--version" alone is the
  // program's version, answered with --help below.
  std::vector<char*> standard = {argv[0]};
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (finovar::namesMessageVersion(args, i)) {
      if (args[i] == "--version") ++i;
      continue;
    }
    standard.push_back(argv[i + 1]);
  }
  finovar::answerStandardOptions(
      static_cast<int>(standard.size()), standard.data(),
      {"finovar-sepa",
       "DATEI -o AUSGABE.xml [--version 03|02] [--saetze VON-BIS]\n"
       "       [--von TT.MM.JJJJ] [--bis TT.MM.JJJJ] [--ausfuehrung TT.MM.JJJJ]\n"
       "       [--waehrung DM|EUR] [--art ART]\n"
       "       [--mandate DATEI.csv] [--mandatsdatum TT.MM.JJJJ] [--sequenz FRST|RCUR|OOFF|FNAL]\n"
       "       [--nur-standardregel] [--pruefen]",
       "Schreibt eine Überweisungs- oder Lastschriftdatei (UEBER.*, NUEBER.*, LAST.*, NLAST.*)\n"
       "als SEPA-Datei für die Bank. Fassungen: Überweisungen als pain.001.001.09 (Vorgabe,\n"
       "die Fassung der SEPA-Regelwerke seit 2023; --version 03: pain.001.001.03),\n"
       "Lastschriften (Basislastschrift) als pain.008.001.08 (Vorgabe, ebenso seit 2023;\n"
       "--version 02: pain.008.001.02). Die älteren Fassungen nur für Banken, die noch\n"
       "diese wollen; sie laufen aus.\n\n"
       "IBAN und BIC werden aus Kontonummer und Bankleitzahl gebildet, jedes Konto nach\n"
       "dem Prüfverfahren seiner Bank geprüft. Beträge von Sätzen vor dem 01.01.2002 sind\n"
       "DM und werden zum festen Kurs 1,95583 in Euro umgerechnet und auf den Cent\n"
       "gerundet, spätere sind Euro; --waehrung DM oder EUR gilt für die ganze Datei,\n"
       "ohne sie FINOVAR_WAEHRUNG, wenn gesetzt (die Währung, die die Programme für jedes\n"
       "Jahr nennen).\n\n"
       "Ausführungstag: das Datum des Satzes, wenn es ein Bankarbeitstag (TARGET2) nach\n"
       "heute ist, sonst der nächste mögliche: für Überweisungen frühestens der nächste\n"
       "Bankarbeitstag, für Lastschriften der zweite. Jeder verschobene Satz wird gemeldet.\n"
       "Je eigenes Konto, Tag und Sequenz ein Sammelauftrag.\n\n"
       "Lastschriften brauchen die Gläubiger-ID in FINOVAR_GLAEUBIGER_ID und je\n"
       "Zahlungspflichtigen ein Mandat: Referenz, Tag der Unterschrift und Sequenz aus der\n"
       "Mandatsliste (--mandate), sonst die Vereinbarung in Konto.dat (oder KONTO-Nummer),\n"
       "der Tag aus --mandatsdatum und die Sequenz aus --sequenz (Vorgabe RCUR).\n\n"
       "  -o DATEI            die SEPA-Datei (neu oder eine gewöhnliche Datei; sie wird\n"
       "                      erst ersetzt, wenn sie ganz geschrieben ist)\n"
       "  --art ART           die Art der Datei, wenn ihr Name sie nicht sagt: ueberweisungen,\n"
       "                      ueberweisungen-erweitert, lastschriften, lastschriften-erweitert\n"
       "  --saetze VON-BIS    nur diese Sätze (5-9, 5-, -9, 7)\n"
       "  --von, --bis        nur die Sätze dieser Tage\n"
       "  --ausfuehrung TAG   ein Ausführungstag (Lastschriften: Einzugstag) für alle Sätze\n"
       "  --mandate DATEI.csv die Mandatsliste: Spalten Mandatsreferenz, Unterschrieben am\n"
       "                      (oder Datum), Sequenz (frei), Name, Kontonummer und BLZ\n"
       "                      oder IBAN; Trennzeichen ; oder ,\n"
       "  --mandatsdatum TAG  Tag der Unterschrift der Mandate, die die Liste nicht nennt\n"
       "  --nur-standardregel Sätze bei Banken mit eigener IBAN-Regel auslassen\n"
       "  --pruefen           nur prüfen und melden, nichts schreiben\n\n"
       "Bankdaten: die Bankleitzahlendatei der Deutschen Bundesbank (bundesbank.de,\n"
       "Bankleitzahlen, Download der Textfassung) in FINOVAR_BANKDATEN, sonst die von\n"
       "ktoblzcheck; jeder Lauf nennt Quelle und Stand. Nur die Datei der Bundesbank nennt\n"
       "die Banken, die manche IBANs nach eigener Regel bilden; ohne sie folgt die IBAN der\n"
       "Standardregel, und die Bank bestätigt die IBAN.\n\n"
       "Ein Satz, der nicht zur Bank kann (Konto passt nicht, Bankleitzahl unbekannt oder\n"
       "gelöscht, Betrag keine Zahl oder nicht über 0, kein Name, kein Mandat), wird mit\n"
       "Nummer und Grund gemeldet und nicht übernommen. Die Fehlerausgabe endet mit Anzahl\n"
       "und Summe in Euro und DM. Rückgabewert: 0 alles übernommen, 1 Sätze ausgelassen\n"
       "oder nichts geschrieben, 2 falscher Aufruf oder fehlende Einstellung.\n"});
  std::string problem;
  const std::optional<finovar::SepaArguments> parsed = finovar::parseSepaArguments(args, problem);
  if (!parsed) {
    finovar::tellWrongCall("finovar-sepa", problem, "DATEI -o AUSGABE.xml");
    return 2;
  }
  finovar::requireReadableSettings();
  // The file the user named, or nothing: no file goes out on other data.
  const std::unique_ptr<finovar::BankData> banks = finovar::bankDataOfTool("finovar-sepa", std::cerr);
  if (!banks) {
    std::cerr << "Nichts geschrieben.\n";
    return 2;
  }
  const finovar::SystemClock clock(".");
  const finovar::SepaContext context{*banks, finovar::creditorIdSetting(), clock.today(), finovar::timeOfDayNow(),
                                        finovar::randomLettersAndDigits(8)};
  finovar::ErrorStream err;
  return finovar::runSepa(*parsed, context, err);
}
