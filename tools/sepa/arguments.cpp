#include "tools/sepa/arguments.h"

#include <charconv>

#include "engine/start_values.h"
#include "tools/sepa/payment.h"

namespace finovar {

namespace {

std::optional<long long> recordNumber(std::string_view s) {
  long long v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || v < 1) return std::nullopt;
  return v;
}

// The options followed by a value.
bool takesValue(std::string_view name) {
  for (const char* o : {"-o", "--ausgabe", "--art", "--version", "--waehrung", "--saetze", "--von", "--bis",
                        "--ausfuehrung", "--mandate", "--mandatsdatum", "--sequenz"})
    if (name == o) return true;
  return false;
}

// "5-9", "5-", "-9" or "7".
bool readRange(std::string_view s, long long& first, long long& last) {
  const std::size_t dash = s.find('-');
  if (dash == std::string_view::npos) {
    const auto n = recordNumber(s);
    if (!n) return false;
    first = last = *n;
    return true;
  }
  const std::string_view a = s.substr(0, dash), b = s.substr(dash + 1);
  if (a.empty() && b.empty()) return false;
  const auto from = a.empty() ? std::optional<long long>(1) : recordNumber(a);
  const auto to = b.empty() ? std::optional<long long>(0) : recordNumber(b);
  if (!from || !to || (*to != 0 && *to < *from)) return false;
  first = *from;
  last = *to;
  return true;
}

std::string shellWord(const std::string& w) {
  if (!w.empty() && w.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._-/+,:=") ==
                        std::string::npos)
    return w;
  std::string quoted = "'";
  for (char c : w) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

std::string commandLineOf(const SepaArguments& a, bool debit) {
  const auto date = [](const Date& d) { return displayDate(d); };
  std::string line = shellWord(a.input);
  if (!a.output.empty()) line += " -o " + shellWord(a.output);
  if (!a.kind.empty()) line += " --art " + shellWord(a.kind);
  if (!a.version.empty()) line += " --version " + shellWord(a.version);
  if (a.currency) line += std::string(" --waehrung ") + (*a.currency == Currency::DM ? "DM" : "EUR");
  if (a.firstRecord != 1 || a.lastRecord != 0)
    line += " --saetze " + (a.firstRecord != 1 ? std::to_string(a.firstRecord) : "") + "-" +
            (a.lastRecord != 0 ? std::to_string(a.lastRecord) : "");
  if (a.from) line += " --von " + date(*a.from);
  if (a.to) line += " --bis " + date(*a.to);
  if (a.execution) line += " --ausfuehrung " + date(*a.execution);
  if (!a.mandatesFile.empty()) line += " --mandate " + shellWord(a.mandatesFile);
  if (a.mandateDate) line += " --mandatsdatum " + date(*a.mandateDate);
  else if (debit && a.mandatesFile.empty()) line += " --mandatsdatum TT.MM.JJJJ";
  if (a.sequence != "RCUR") line += " --sequenz " + a.sequence;
  if (a.standardRuleOnly) line += " --nur-standardregel";
  if (a.checkOnly) line += " --pruefen";
  return line;
}

bool inDateSpan(const SepaArguments& a, const std::string& dateText) {
  const std::optional<Date> d = parseDisplayDate(trimmed(dateText));
  return !d || ((!a.from || *d >= *a.from) && (!a.to || *d <= *a.to));
}

bool namesMessageVersion(const std::vector<std::string>& args, std::size_t at) {
  if (args[at].rfind("--version=", 0) == 0) return true;
  if (args[at] != "--version" || at + 1 >= args.size()) return false;
  // Any word but an option after it is meant as the message version, also
  // one that does not exist: that is told as a wrong call, not answered with
  // the program's version and status 0.
  const std::string& next = args[at + 1];
  return !next.empty() && next[0] != '-';
}

std::optional<SepaArguments> parseSepaArguments(const std::vector<std::string>& args, std::string& problem) {
  SepaArguments a;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i], value;
    const std::size_t eq = name.find('=');
    const bool option = name.size() > 1 && name[0] == '-';
    if (option && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    const auto takeValue = [&]() -> bool {
      if (eq != std::string::npos) return true;
      if (i + 1 >= args.size()) {
        problem = name + " braucht einen Wert";
        return false;
      }
      value = args[++i];
      return true;
    };
    const auto date = [&](std::optional<Date>& into) {
      into = parseDisplayDate(value);
      if (!into) problem = name + " " + value + ": kein Tag; erwartet wird TT.MM.JJJJ";
      return into.has_value();
    };
    if (!option) {
      if (!a.input.empty()) {
        problem = "nur eine Datei: " + a.input + " oder " + name + "?";
        return std::nullopt;
      }
      a.input = name;
    } else if (name == "--pruefen") {
      a.checkOnly = true;
    } else if (name == "--nur-standardregel") {
      a.standardRuleOnly = true;
    } else if (!takesValue(name)) {
      problem = "unbekannte Angabe " + name;
      return std::nullopt;
    } else if (!takeValue()) {
      return std::nullopt;
    } else if (name == "-o" || name == "--ausgabe") {
      a.output = value;
    } else if (name == "--art") {
      a.kind = value;
    } else if (name == "--version") {
      a.version = value;
    } else if (name == "--waehrung") {
      if (value == "DM") a.currency = Currency::DM;
      else if (value == "EUR") a.currency = Currency::EUR;
      else {
        problem = "--waehrung " + value + ": erwartet wird DM oder EUR";
        return std::nullopt;
      }
    } else if (name == "--saetze") {
      if (!readRange(value, a.firstRecord, a.lastRecord)) {
        problem = "--saetze " + value + ": erwartet wird VON-BIS, VON-, -BIS oder eine Nummer (ab 1)";
        return std::nullopt;
      }
    } else if (name == "--von") {
      if (!date(a.from)) return std::nullopt;
    } else if (name == "--bis") {
      if (!date(a.to)) return std::nullopt;
    } else if (name == "--ausfuehrung") {
      if (!date(a.execution)) return std::nullopt;
    } else if (name == "--mandate") {
      a.mandatesFile = value;
    } else if (name == "--mandatsdatum") {
      if (!date(a.mandateDate)) return std::nullopt;
    } else if (name == "--sequenz") {
      if (value != "FRST" && value != "RCUR" && value != "OOFF" && value != "FNAL") {
        problem = "--sequenz " + value + ": erwartet wird FRST, RCUR, OOFF oder FNAL";
        return std::nullopt;
      }
      a.sequence = value;
    }
  }
  if (a.input.empty()) {
    problem = "welche Datei?";
    return std::nullopt;
  }
  if (a.output.empty() && !a.checkOnly) {
    problem = "wohin? -o AUSGABE.xml fehlt (oder --pruefen, um nur zu prüfen)";
    return std::nullopt;
  }
  if (a.output == "-") {
    problem = "-o - (die Standardausgabe) geht nicht: die Datei wird ganz oder gar nicht geschrieben; "
              "bitte einen Dateinamen";
    return std::nullopt;
  }
  if (a.from && a.to && *a.to < *a.from) {
    problem = "--bis liegt vor --von";
    return std::nullopt;
  }
  return a;
}

}  // namespace finovar
