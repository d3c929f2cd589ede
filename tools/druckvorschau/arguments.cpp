/*
 * Turns the command line into a PreviewArguments value without printing or ending the program.
 * Every early return carries an Action for main() to act on, with the reason in `wrong` for a bad
 * call; if the loop reaches its end, the result is a render job with its output name settled.
 */
#include "tools/druckvorschau/arguments.h"

#include <charconv>
#include <filesystem>

namespace finovar {

namespace {

// The whole text must be a number from 1 to 1000: "72" passes, while "9x", "+9" and an empty text
// do not. `lines` changes only on success.
bool parseLines(const std::string& text, int& lines) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 1 || value > 1000) return false;
  lines = value;
  return true;
}

PreviewArguments only(PreviewArguments::Action action, std::string why = {}) {
  PreviewArguments a;
  a.action = action;
  a.wrong = std::move(why);
  return a;
}

PreviewArguments wrong(std::string why) { return only(PreviewArguments::Action::Wrong, std::move(why)); }

}  // namespace

PreviewArguments parsePreviewArguments(const std::vector<std::string>& args) {
  PreviewArguments a;
  bool inputGiven = false;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // The value of an option: "-o X", "-oX", "--ausgabe=X" or "--ausgabe X".
    auto value = [&](std::string_view shortName, std::string_view longName, std::string& out) -> int {
      const std::string longEq = std::string(longName) + "=";
      if (arg == shortName || arg == longName) {
        if (i + 1 >= args.size()) return -1;
        out = args[++i];
        return 1;
      }
      if (arg.starts_with(longEq)) {
        out = arg.substr(longEq.size());
        return 1;
      }
      if (arg.size() > 2 && arg.starts_with(shortName)) {
        out = arg.substr(2);
        return 1;
      }
      return 0;
    };
    // A lone "-" is too short to be an option and falls through to the input name. After "--"
    // everything does, so a file called "-x" can be given.
    if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
      if (arg == "--") {
        optionsEnded = true;
        continue;
      }
      if (arg == "--help" || arg == "-h") return only(PreviewArguments::Action::Help);
      if (arg == "--version" || arg == "-V")
        return only(PreviewArguments::Action::Version);
      std::string text;
      int found = value("-o", "--ausgabe", text);
      if (found < 0) return wrong("Option »" + arg + "« braucht einen Dateinamen");
      if (found > 0) {
        if (text.empty()) return wrong("leerer Name der Ausgabedatei");
        a.output = text;
        continue;
      }
      found = value("-z", "--zeilen", text);
      if (found < 0) return wrong("Option »" + arg + "« braucht eine Zeilenzahl");
      if (found > 0) {
        if (!parseLines(text, a.formLines)) return wrong("ungültige Zeilenzahl »" + text + "«");
        continue;
      }
      if (arg.starts_with("--")) return wrong("unbekannte Option »" + arg + "«");
      return wrong("ungültige Option -- »" + arg.substr(1, 1) + "«");
    }
    if (inputGiven) return wrong("mehr als eine Eingabedatei angegeben");
    a.input = arg;
    inputGiven = true;
  }
  // Waits until all arguments are read, as the file may follow the options. Empty can only mean
  // that no -o was given, since an empty name was refused above.
  if (a.output.empty()) a.output = defaultOutput(a.input);
  return a;
}

std::string defaultOutput(const std::string& input) {
  if (input == "-") return "-";
  return std::filesystem::path(input).replace_extension(".pdf").string();
}

}  // namespace finovar
