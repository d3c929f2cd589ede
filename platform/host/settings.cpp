#include "platform/host/settings.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace finovar {

namespace {

// An empty setting counts as unset, as in the shell's own habits.
const char* setting(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? v : nullptr;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The digits before and after the decimal point (or comma) of a number
// written as the settings write one: digits with at most one point, blanks
// around them; no sign, no exponent, no hexadecimal, nothing after the
// number.
struct DecimalText {
  std::string_view whole, fraction;
};

std::optional<DecimalText> decimalText(std::string_view setting) {
  const std::size_t from = setting.find_first_not_of(" \t");
  if (from == std::string_view::npos) return std::nullopt;
  const std::string_view text = setting.substr(from, setting.find_last_not_of(" \t") + 1 - from);
  const std::size_t point = text.find_first_of(".,");
  DecimalText d{text.substr(0, point), point == std::string_view::npos ? std::string_view() : text.substr(point + 1)};
  const auto digitsOnly = [](std::string_view s) { return std::all_of(s.begin(), s.end(), isDigit); };
  if ((d.whole.empty() && d.fraction.empty()) || !digitsOnly(d.whole) || !digitsOnly(d.fraction))
    return std::nullopt;
  return d;
}

}  // namespace

std::string editionProgram(EditionSetting e) { return e == EditionSetting::Extended ? "kestil1" : "tambro1"; }

void shareEdition(EditionSetting e) { ::setenv("FINOVAR_EDITION", editionProgram(e).c_str(), 1); }

std::optional<double> readPauseScale(const std::string& setting) {
  const std::optional<DecimalText> text = decimalText(setting);
  if (!text) return std::nullopt;
  double whole = 0, fraction = 0, unit = 1;
  for (const char c : text->whole) {
    whole = whole * 10 + (c - '0');
    if (whole > kMaxPauseScale) return std::nullopt;
  }
  for (const char c : text->fraction) {
    unit /= 10;
    fraction += (c - '0') * unit;
  }
  const double value = whole + fraction;
  if (value > kMaxPauseScale) return std::nullopt;
  return value;
}

std::optional<int> readVatRate(const std::string& setting) {
  const std::optional<DecimalText> text = decimalText(setting);
  if (!text || text->fraction.size() > 2) return std::nullopt;
  int hundredths = 0;
  for (const std::string_view digits : {text->whole, text->fraction}) {
    for (const char c : digits) {
      hundredths = hundredths * 10 + (c - '0');
      if (hundredths > 100 * 100) return std::nullopt;  // also keeps a long text from overflowing
    }
  }
  for (std::size_t d = text->fraction.size(); d < 2; ++d) hundredths *= 10;
  if (hundredths > 100 * 100) return std::nullopt;
  return hundredths;
}

std::optional<EditionSetting> readEdition(const std::string& text) {
  std::string lower;
  for (char c : text) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  if (lower == "tambro1") return EditionSetting::Standard;
  if (lower == "kestil1") return EditionSetting::Extended;
  return std::nullopt;
}

std::optional<Currency> readCurrency(const std::string& setting) {
  const std::size_t from = setting.find_first_not_of(" \t");
  if (from == std::string::npos) return std::nullopt;
  std::string upper;
  for (const char c : setting.substr(from, setting.find_last_not_of(" \t") + 1 - from))
    upper += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  for (const Currency c : {Currency::DM, Currency::EUR})
    if (upper == currencyName(c)) return c;
  return std::nullopt;
}

std::optional<std::string> settingsProblem() {
  if (const char* v = setting("FINOVAR_DATE"); v && !parseIsoDate(v))
    return std::string("FINOVAR_DATE=\"") + v +
           "\" ist kein gültiges Datum.\nErwartet wird JJJJ-MM-TT, ein Tag, den es gibt, "
           "zum Beispiel 1990-06-15.";
  if (const char* v = setting("FINOVAR_PAUSE_SCALE"); v && !readPauseScale(v))
    return std::string("FINOVAR_PAUSE_SCALE=\"") + v +
           "\" ist keine gültige Zahl.\nErwartet wird eine Dezimalzahl von 0 bis 100, zum Beispiel 0, 1 oder 0.5.";
  if (const char* v = setting("FINOVAR_EDITION"); v && !readEdition(v))
    return std::string("FINOVAR_EDITION=\"") + v + "\" ist unbekannt.\nErwartet wird tambro1 oder kestil1.";
  if (const char* v = setting("FINOVAR_MWST"); v && !readVatRate(v))
    return std::string("FINOVAR_MWST=\"") + v +
           "\" ist kein Steuersatz.\nErwartet wird ein Prozentsatz von 0 bis 100 mit höchstens zwei "
           "Nachkommastellen,\nzum Beispiel 14, 16 oder 7,5.";
  if (const char* v = setting("FINOVAR_WAEHRUNG"); v && !readCurrency(v))
    return std::string("FINOVAR_WAEHRUNG=\"") + v +
           "\" ist keine bekannte Währung.\nErwartet wird DM oder EUR. Ohne die Einstellung gilt DM bis 2001, "
           "EUR ab 2002.";
  if (const char* v = setting("FINOVAR_BANKDATEN"); v && *v) {
    struct stat st {};
    if (::stat(v, &st) != 0 || !S_ISREG(st.st_mode) || ::access(v, R_OK) != 0)
      return std::string("FINOVAR_BANKDATEN=\"") + v +
             "\" ist keine lesbare Datei.\nErwartet wird die Bankleitzahlendatei der Deutschen Bundesbank "
             "(Textform, feste Spalten),\nzum Beispiel FINOVAR_BANKDATEN=$HOME/blz_20261209.txt.";
  }
  return std::nullopt;
}

void requireReadableSettings() {
  if (std::optional<std::string> problem = settingsProblem()) {
    std::fprintf(stderr, "Einstellung nicht lesbar: %s\n", problem->c_str());
    std::exit(2);
  }
}

std::optional<Date> dateSetting() {
  const char* v = setting("FINOVAR_DATE");
  return v ? parseIsoDate(v) : std::nullopt;
}

double pauseScaleSetting() {
  const char* v = setting("FINOVAR_PAUSE_SCALE");
  if (!v) return 1;
  return readPauseScale(v).value_or(1);
}

EditionSetting editionSetting() { return editionSettingGiven().value_or(EditionSetting::Standard); }

int vatRateSetting() {
  const char* v = setting("FINOVAR_MWST");
  return v ? readVatRate(v).value_or(kDefaultVatRate) : kDefaultVatRate;
}

std::optional<Currency> currencySetting() {
  const char* v = setting("FINOVAR_WAEHRUNG");
  return v ? readCurrency(v) : std::nullopt;
}

Currency shownCurrency(int year) { return currencySetting().value_or(currencyOfYear(year)); }

std::optional<std::string> creditorIdSetting() {
  const char* v = setting("FINOVAR_GLAEUBIGER_ID");
  return v ? std::optional<std::string>(v) : std::nullopt;
}

std::optional<std::string> bankDataSetting() {
  const char* v = setting("FINOVAR_BANKDATEN");
  return v ? std::optional<std::string>(v) : std::nullopt;
}

std::optional<EditionSetting> editionSettingGiven() {
  const char* v = setting("FINOVAR_EDITION");
  return v ? readEdition(v) : std::nullopt;
}

}  // namespace finovar
