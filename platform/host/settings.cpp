#include "platform/host/settings.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <stdlib.h>

namespace finovar {

namespace {

// An empty setting counts as unset, as in the shell's own habits.
const char* setting(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? v : nullptr;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string editionProgram(EditionSetting e) { return e == EditionSetting::Extended ? "kestil1" : "tambro1"; }

void shareEdition(EditionSetting e) { ::setenv("FINOVAR_EDITION", editionProgram(e).c_str(), 1); }

std::optional<double> readPauseScale(const std::string& setting) {
  // Digits with at most one decimal point (or comma), blanks around them: no
  // sign, no exponent, no hexadecimal, nothing after the number.
  const std::size_t from = setting.find_first_not_of(" \t");
  if (from == std::string::npos) return std::nullopt;
  const std::string text = setting.substr(from, setting.find_last_not_of(" \t") + 1 - from);
  std::size_t i = 0;
  double whole = 0, fraction = 0, unit = 1;
  bool digits = false, point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (isDigit(c)) {
      digits = true;
      if (point) {
        unit /= 10;
        fraction += (c - '0') * unit;
      } else {
        whole = whole * 10 + (c - '0');
        if (whole > kMaxPauseScale) return std::nullopt;
      }
    } else if ((c == '.' || c == ',') && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digits) return std::nullopt;
  const double value = whole + fraction;
  if (value > kMaxPauseScale) return std::nullopt;
  return value;
}

std::optional<int> readVatRate(const std::string& setting) {
  const std::size_t from = setting.find_first_not_of(" \t");
  if (from == std::string::npos) return std::nullopt;
  const std::string text = setting.substr(from, setting.find_last_not_of(" \t") + 1 - from);
  int hundredths = 0;
  int decimals = -1;  // -1: no point yet
  bool digits = false;
  for (const char c : text) {
    if (isDigit(c)) {
      if (decimals == 2) return std::nullopt;
      if (decimals >= 0) ++decimals;
      hundredths = hundredths * 10 + (c - '0');
      if (hundredths > 100 * 100) return std::nullopt;  // also keeps a long text from overflowing
      digits = true;
    } else if ((c == '.' || c == ',') && decimals < 0) {
      decimals = 0;
    } else {
      return std::nullopt;
    }
  }
  if (!digits) return std::nullopt;
  for (int d = std::max(decimals, 0); d < 2; ++d) hundredths *= 10;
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

std::optional<std::string> creditorIdSetting() {
  const char* v = setting("FINOVAR_GLAEUBIGER_ID");
  return v ? std::optional<std::string>(v) : std::nullopt;
}

std::optional<EditionSetting> editionSettingGiven() {
  const char* v = setting("FINOVAR_EDITION");
  return v ? readEdition(v) : std::nullopt;
}

}  // namespace finovar
