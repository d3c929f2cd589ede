#include "tools/girocode/code_details.h"

#include <algorithm>
#include <cstdio>

#include "banking/euro.h"
#include "banking/iban.h"

namespace finovar {

namespace {

std::string displayDate(const Date& d) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", d.day, d.month, d.year);
  return text;
}

// The bytes of the first UTF-8 character of `s` from `at`.
std::size_t characterLength(const std::string& s, std::size_t at) {
  std::size_t n = 1;
  while (at + n < s.size() && (static_cast<unsigned char>(s[at + n]) & 0xC0) == 0x80) ++n;
  return n;
}

}  // namespace

std::size_t columnsOf(const std::string& utf8) {
  return static_cast<std::size_t>(std::count_if(
      utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string codeHeading(const TransferCode& code, std::size_t index, std::size_t total, const std::string& file) {
  const std::size_t slash = file.find_last_of('/');
  return "Überweisung " + std::to_string(index + 1) + " von " + std::to_string(total) + " · Satz " +
         std::to_string(code.payment.number) + " aus " + (slash == std::string::npos ? file : file.substr(slash + 1));
}

std::vector<DetailLine> codeDetails(const TransferCode& code) {
  const Payment& p = code.payment;
  std::string amount = centsForPeople(p.euroCents) + " EUR";
  if (p.currency == Currency::DM) amount += " (gespeichert " + centsForPeople(p.storedCents) + " DM)";
  std::vector<DetailLine> lines = {
      {"Empfänger", p.otherName},
      {"IBAN", ibanForPrint(p.otherIban)},
      {"BIC", p.otherBic.empty() ? "keiner (die IBAN genügt)" : p.otherBic},
      {"Betrag", amount},
      {"Verwendungszweck", p.remittance.empty() ? "keiner" : p.remittance},
      {"Datum", displayDate(p.date)},
      {"Auftraggeber", p.ownName},
      {"von Konto", ibanForPrint(p.ownIban)},
  };
  return lines;
}

std::vector<std::string> wrapWords(const std::string& text, const std::function<bool(const std::string&)>& fits) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (text[pos] == ' ') {
      ++pos;
      continue;
    }
    std::size_t end = text.find(' ', pos);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(pos, end - pos);
    pos = end;
    const std::string joined = line.empty() ? word : line + " " + word;
    if (fits(joined)) {
      line = joined;
      continue;
    }
    if (!line.empty()) lines.push_back(line);
    line.clear();
    // A word longer than a line: as much as fits on each line.
    while (!word.empty() && !fits(word)) {
      std::size_t cut = 0;
      while (cut < word.size()) {
        const std::size_t next = cut + characterLength(word, cut);
        if (!fits(word.substr(0, next))) break;
        cut = next;
      }
      if (cut == 0) cut = characterLength(word, 0);
      lines.push_back(word.substr(0, cut));
      word.erase(0, cut);
    }
    line = word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace finovar
