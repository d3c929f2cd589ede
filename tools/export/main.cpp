// finovar-export: a record file of the suite as CSV on standard output.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/standard_options.h"
#include "tools/export/record_kinds.h"

// Settles file and kind from the arguments, reads the file whole and hands its bytes to the kind's
// writer. Exit status 2 means a wrong call, 1 a file that cannot be opened or output that failed,
// and 0 the rest, even when records were left out.
int main(int argc, char** argv) {
  finovar::answerStandardOptions(
      argc, argv,
      {"finovar-export", "DATEI [--art ART]",
       "Schreibt eine Satzdatei der Suite als CSV (UTF-8, mit Kopfzeile) auf die\n"
       "Standardausgabe: Texte ohne Auffüllung, Beträge mit zwei Nachkommastellen und\n"
       "Punkt, Daten wie gespeichert. Die Art folgt aus dem Dateinamen (benutzer.dat,\n"
       "Konto.dat, NUEBER.90, ...) oder wird mit --art genannt. Ein beschädigter Satz\n"
       "wird mit seiner Nummer auf der Fehlerausgabe gemeldet und ausgelassen.\n"});
  std::string file, kindName;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--art" && i + 1 < argc) {
      kindName = argv[++i];
    } else if (a.rfind("--art=", 0) == 0) {
      kindName = a.substr(6);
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
    std::cerr << "finovar-export: welche Datei? Aufruf: finovar-export DATEI [--art ART]\n";
    return 2;
  }
  // A kind named with --art wins over the file name, so a renamed file can still be exported.
  const finovar::RecordKind* kind = kindName.empty() ? finovar::kindOfFile(file) : finovar::kindNamed(kindName);
  if (!kind) {
    std::cerr << "finovar-export: " << (kindName.empty() ? "die Art von " + file + " ist unbekannt"
                                                         : "unbekannte Art " + kindName)
              << ". Arten: " << kinds() << "\n";
    return 2;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::cerr << "finovar-export: " << file << " ist nicht zu lesen\n";
    return 1;
  }
  std::stringstream bytes;
  // An empty file makes this insertion fail on bytes alone; str() is then empty and the writer
  // puts out just its header row.
  bytes << in.rdbuf();
  kind->write(bytes.str(), std::cout, std::cerr);
  // Flushed before the test, since a write error may show only once the buffer is emptied.
  std::cout.flush();
  return std::cout ? 0 : 1;
}
