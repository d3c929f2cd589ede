// What the banking library reads from outside, under any bytes: the bank-code
// file, stored bank connections, IBANs, creditor identifiers, texts for a
// SEPA file or a payment code. Each result keeps its promises: SEPA texts
// stay in the SEPA character set and within their length, an IBAN built is
// a valid one and splits back to the same connection, a payment code's
// payload has its eleven lines at the most and 331 bytes.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "banking/bank_code_file.h"
#include "banking/bic_file.h"
#include "banking/creditor_id.h"
#include "banking/euro.h"
#include "banking/iban.h"
#include "banking/payment_code.h"
#include "banking/sepa_text.h"
#include "banking/stored_connection.h"
#include "fuzz/fuzz_input.h"

using namespace finovar;

namespace {

bool inSepaSet(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view(" /-?:().,'+").find(c) != std::string_view::npos;
}

void requireSepa(const std::string& s, std::size_t most) {
  if (s.size() > most) std::abort();
  for (char c : s)
    if (!inSepaSet(c)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  const std::string a = in.text(40), b = in.text(40);
  const std::size_t most = static_cast<std::size_t>(in.number(0, 140));
  requireSepa(sepaText(a, most), most);
  const std::string ref = sepaReference(a, most);
  requireSepa(ref, most);
  if (ref.find_first_of(" /") != std::string::npos) std::abort();
  const StoredConnection c = readStoredConnection(a, b);
  if (c.ok()) {
    const auto iban = germanIban(c.connection);
    if (!iban || !ibanValid(*iban) || splitGermanIban(*iban) != c.connection) std::abort();
  }
  ibanValid(a);
  splitGermanIban(a);
  std::string problem;
  if (const auto id = checkCreditorId(a, problem); id && id->size() != 18) std::abort();
  float amount = 0;
  if (size >= sizeof amount) std::memcpy(&amount, data, sizeof amount);
  if (const auto cents = centsOf(amount)) {
    if (std::llabs(euroCentsFromDm(*cents)) > std::llabs(*cents)) std::abort();
    centsForPeople(*cents);
  }
  const std::string iban = c.ok() ? germanIban(c.connection).value_or(b) : b;
  if (const auto payload = paymentCodePayload({in.text(11), a, iban, in.number(0, 255) * 1000003LL, a + b}, problem)) {
    if (payload->size() > kPaymentCodeMostBytes || payload->rfind("BCD\n002\n1\nSCT\n", 0) != 0 ||
        std::count(payload->begin(), payload->end(), '\n') > 10)
      std::abort();
  }
  std::istringstream file(std::string(reinterpret_cast<const char*>(data), size));
  const BicTable t = BicTable::parse(file);
  if (const std::string_view bic = t.find(b.substr(0, 8)); !bic.empty() && !bicValid(bic)) std::abort();
  std::istringstream again(std::string(reinterpret_cast<const char*>(data), size));
  const BankCodeTable banks = BankCodeTable::parse(again);
  if (const BankCodeRecord* r = banks.find(b.substr(0, 8))) {
    if (!r->bic.empty() && !bicValid(r->bic)) std::abort();
    if (r->code.size() != 8 || r->method.size() != 2 || (!r->ibanRule.empty() && r->ibanRule.size() != 6)) std::abort();
  }
  return 0;
}
