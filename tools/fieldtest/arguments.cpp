/*
 * Turns the command line into a list of field requests plus the keys and the help wish, or stops
 * at the first mistake with a message. The arguments are read once from left to right: a
 * descriptor opens a field, the options after it fill that field, and "--" makes the next word a
 * descriptor again. Options for colours, cursor and message line end up, like --cell, as pairs of
 * number and value in the field's cells, in the order given.
 */
#include "tools/fieldtest/arguments.h"

#include <cerrno>
#include <cstdlib>

namespace finovar::fieldtest {

const char* const kUsage =
    "Aufruf: fieldtest [--keys TASTEN] FELD [-- FELD ...]\n"
    "\n"
    "Liest ein oder mehrere Felder nacheinander mit dem Eingabemodul, im selben\n"
    "EntryBlock (Einstellungen, gespeicherter Text, F7/F8, Lautsprecher bleiben\n"
    "von Feld zu Feld). Nach dem letzten Feld wird das Terminal zurückgegeben und\n"
    "je Aufruf eine Zeile geschrieben: exitCode, content, valueSingle, valueDouble\n"
    "und die Meldezeile, wie sie bei der Rückkehr stand.\n"
    "\n"
    "FELD ist ein FieldDescriptor (Ziffern; \"\" zeigt nur die Meldung) mit:\n"
    "  --content TEXT     alter Wert des Feldes (sonst leer)\n"
    "  --message TEXT     Meldung für die Meldezeile\n"
    "  --low Z, --high Z  lowChar / highChar (Typ 0)\n"
    "  --min N, --max N   minValue / maxValue\n"
    "  --row N            Meldezeile (Zelle 19; 0 = keine; Vorgabe 24)\n"
    "  --normal VG,HG     normale Farben (Zellen 17, 18)\n"
    "  --edit VG,HG       Farben beim Tippen (Zellen 15, 16)\n"
    "  --cursor 0|1       Cursor beim Warten (Zelle 14; Vorgabe 1)\n"
    "  --cell N=W         beliebige Zelle 0 bis 21\n"
    "Einstellungen gelten ab ihrem Feld und bleiben für die folgenden.\n"
    "\n"
    "--keys TASTEN läuft ohne Terminal mit den Tasten als Text, z. B.\n"
    "\"12{Enter}\" ({Esc} {Up} {Down} {F1}..{F10} {Home} {CtrlEnd} ...), und\n"
    "schreibt danach auch den Bildschirm.\n"
    "\n"
    "Beispiel: fieldtest 213207260107 --content Alt -- 245715100027 --min 0 --max 100\n";

namespace {

// True when the whole text is one number: "12" passes, "12x" and "" do not. out may be overwritten
// even on failure.
bool readNumber(const std::string& text, double& out) {
  if (text.empty()) return false;
  // strtod reports a value out of range through errno but does not reset it on success, so an old
  // error has to be cleared first.
  errno = 0;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return errno == 0 && end == text.c_str() + text.size();
}

// Split at the first comma, and both halves must be numbers: "7,1" gives 7 and 1, "7," fails.
bool readPair(const std::string& text, double& a, double& b) {
  const std::size_t comma = text.find(',');
  return comma != std::string::npos && readNumber(text.substr(0, comma), a) &&
         readNumber(text.substr(comma + 1), b);
}

}  // namespace

Parsed parseArguments(const std::vector<std::string>& args) {
  Parsed p;
  Arguments& a = p.arguments;
  // True at the start and after "--". Once it is false a field exists, which a.fields.back() below
  // relies on.
  bool expectDescriptor = true;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      a.help = true;
      return p;
    }
    if (arg == "--") {
      if (expectDescriptor) return {a, "Feld ohne FieldDescriptor vor \"--\""};
      expectDescriptor = true;
      continue;
    }
    // Accepted before the first field; as an option further on it ends in one of the error returns
    // below.
    if (arg == "--keys" && a.fields.empty() && expectDescriptor) {
      if (i + 1 >= args.size()) return {a, "--keys ohne Tasten"};
      a.keys = args[++i];
      continue;
    }
    if (expectDescriptor) {
      // Catches a forgotten descriptor, so that the option after it is not stored as one. An empty
      // word passes.
      if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) return {a, "FieldDescriptor erwartet statt " + arg};
      a.fields.push_back(FieldRequest{});
      a.fields.back().descriptor = arg;
      expectDescriptor = false;
      continue;
    }
    FieldRequest& f = a.fields.back();
    if (i + 1 >= args.size()) return {a, arg + " ohne Wert"};
    // Taken as it stands, even "--" or "--help", because the index moves past it.
    const std::string& value = args[++i];
    double x = 0, y = 0;
    if (arg == "--content") {
      f.content = value;
    } else if (arg == "--message") {
      f.message = value;
    } else if (arg == "--low") {
      f.lowChar = value;
    } else if (arg == "--high") {
      f.highChar = value;
    } else if (arg == "--min" && readNumber(value, x)) {
      // A text that is no number makes the condition false, so --min abc falls through to the last
      // branch and is reported there.
      f.minValue = x;
    } else if (arg == "--max" && readNumber(value, x)) {
      f.maxValue = x;
    } else if (arg == "--row" && readNumber(value, x)) {
      f.cells.push_back({19, static_cast<float>(x)});
    } else if (arg == "--cursor" && readNumber(value, x)) {
      f.cells.push_back({14, static_cast<float>(x)});
    } else if (arg == "--normal" && readPair(value, x, y)) {
      f.cells.push_back({17, static_cast<float>(x)});
      f.cells.push_back({18, static_cast<float>(y)});
    } else if (arg == "--edit" && readPair(value, x, y)) {
      f.cells.push_back({15, static_cast<float>(x)});
      f.cells.push_back({16, static_cast<float>(y)});
    } else if (arg == "--cell") {
      const std::size_t eq = value.find('=');
      double n = 0;
      // N must be whole and in range: 19=0 passes, 22=0 and 1.5=0 do not.
      if (eq == std::string::npos || !readNumber(value.substr(0, eq), n) || n < 0 || n > 21 ||
          n != static_cast<int>(n) || !readNumber(value.substr(eq + 1), x))
        return {a, "--cell erwartet N=W mit N von 0 bis 21, nicht " + value};
      f.cells.push_back({static_cast<int>(n), static_cast<float>(x)});
    } else {
      return {a, "unbekannte oder falsche Angabe: " + arg + " " + value};
    }
  }
  if (!a.help && a.fields.empty()) return {a, "kein Feld angegeben"};
  // A "--" as the last argument leaves a descriptor still awaited.
  if (expectDescriptor && !a.fields.empty()) return {a, "Feld ohne FieldDescriptor nach \"--\""};
  return p;
}

}  // namespace finovar::fieldtest
