#include "banking/payment_code.h"

#include <algorithm>

#include "banking/bic_file.h"
#include "banking/euro.h"
#include "banking/iban.h"
#include "platform/terminal/cp437.h"

namespace finovar {

namespace {

// The characters of a UTF-8 text (the bytes that begin one).
std::size_t characters(const std::string& utf8) {
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool hasControl(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b < 0x20 || b == 0x7F;
  });
}

std::optional<std::string> refused(std::string& problem, std::string why) {
  problem = std::move(why);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> paymentCodePayload(const PaymentCodeFields& f, std::string& problem) {
  for (const std::string* text : {&f.bic, &f.name, &f.iban, &f.remittance}) {
    if (hasControl(*text)) return refused(problem, "ein Feld enthält Steuerzeichen");
    if (!isValidUtf8(*text)) return refused(problem, "ein Feld ist kein gültiges UTF-8");
  }
  if (f.name.empty()) return refused(problem, "kein Name des Empfängers");
  if (characters(f.name) > kPaymentCodeNameLength)
    return refused(problem, "der Name des Empfängers ist länger als 70 Zeichen");
  if (!ibanValid(f.iban)) return refused(problem, "\"" + f.iban + "\" ist keine IBAN");
  if (!f.bic.empty() && !bicValid(f.bic)) return refused(problem, "\"" + f.bic + "\" ist kein BIC");
  if (f.euroCents < 1 || f.euroCents > kMaxPaymentCents)
    return refused(problem, "der Betrag liegt nicht zwischen 0,01 und 999.999.999,99 EUR");
  if (characters(f.remittance) > kPaymentCodeRemittanceLength)
    return refused(problem, "der Verwendungszweck ist länger als 140 Zeichen");

  std::string payload = "BCD\n002\n1\nSCT\n" + f.bic + "\n" + f.name + "\n" + f.iban + "\nEUR" +
                        centsForBank(f.euroCents);
  // Purpose and structured reference stay empty.
  if (!f.remittance.empty()) payload += "\n\n\n" + f.remittance;
  if (payload.size() > kPaymentCodeMostBytes)
    return refused(problem, "der Code hätte " + std::to_string(payload.size()) + " Bytes, höchstens 331 gehen");
  return payload;
}

}  // namespace finovar
