#include "tools/sepa/payment.h"

#include <cmath>
#include <utility>

#include "banking/sepa_text.h"
#include "banking/stored_connection.h"
#include "platform/host/settings.h"

namespace finovar {

std::string trimmed(std::string_view field) {
  const std::size_t b = field.find_first_not_of(' '), e = field.find_last_not_of(' ');
  return b == std::string_view::npos ? "" : std::string(field.substr(b, e + 1 - b));
}

namespace {

// The non-empty parts, trimmed, joined by `separator`.
std::string joined(std::initializer_list<std::string_view> parts, const char* separator) {
  std::string out;
  for (const std::string_view p : parts) {
    const std::size_t b = p.find_first_not_of(' ');
    if (b == std::string_view::npos) continue;
    const std::string_view t = p.substr(b, p.find_last_not_of(' ') + 1 - b);
    if (!out.empty()) out += separator;
    out += t;
  }
  return out;
}

using Side = CheckedSide;

// The checked connection of one side, or why it cannot go.
Side sideOf(const std::string& code, const std::string& account, const char* whose, const BankData& banks) {
  Side s;
  const StoredConnection stored = readStoredConnection(code, account);
  if (!stored.ok()) {
    s.reason = std::string(whose) + ": " + stored.fault;
    return s;
  }
  const AccountFacts f = banks.facts(stored.connection, false);
  if (!f.deletion.empty()) {
    s.reason = std::string(whose) + ": " + f.deletion;
    return s;
  }
  if (!f.ibanRule.empty()) s.ruleBank = RuleBank{stored.connection.bankCode, f.ibanRule};
  switch (f.check) {
    case AccountCheck::Passt:
      break;
    case AccountCheck::VerfahrenUnbekannt:
      s.notes.push_back(std::string(whose) + ": Kontonummer " + stored.connection.accountNo + " ungeprüft (" +
                        std::string(accountCheckText(f.check)) + ")");
      break;
    case AccountCheck::PasstNicht:
    case AccountCheck::BankUnbekannt:
      s.reason = std::string(whose) + ": Kontonummer " + stored.connection.accountNo + ", Bankleitzahl " +
                 stored.connection.bankCode + ": " + std::string(accountCheckText(f.check));
      return s;
  }
  s.iban = f.iban;
  s.bic = f.bic;
  return s;
}

constexpr std::size_t kMostCachedSides = 4096;

const Side& cachedSideOf(const std::string& code, const std::string& account, const char* whose,
                         const BankData& banks, SideCache& cache) {
  std::string key = whose;
  key += '\0';
  key += code;
  key += '\0';
  key += account;
  if (const auto it = cache.find(key); it != cache.end()) return it->second;
  return cache.emplace(std::move(key), sideOf(code, account, whose, banks)).first->second;
}

}  // namespace

StoredPayment storedTransfer(const TransferRecord& r, Edition edition) {
  StoredPayment s{r.ownName,     r.ownBankCode, r.ownAccountNo, r.partyName, r.partyBankCode,
                  r.partyAccountNo, r.transferDate,   r.amount,          ""};
  if (edition == Edition::Extended) {
    s.remittance =
        joined({joined({r.documentNo1, r.documentExtra1}, " "), joined({r.documentNo2, r.documentExtra2}, " "),
                joined({r.documentNo3, r.documentExtra3}, " "), r.remark},
               ", ");
  } else {
    s.remittance = joined({r.textLine1, r.textLine2}, " ");
  }
  return s;
}

StoredPayment storedDebit(const DebitRecord& r) {
  return {r.ownName, r.ownBankCode, r.ownAccountNo,
          r.partyName,    r.partyBankCode,    r.partyAccountNo,
          r.debitDate,    r.amount,           joined({r.textLine1, r.textLine2, r.textLine3, r.textLine4}, " ")};
}

Conversion conversionOf(std::optional<Currency> given) { return {given ? given : currencySetting()}; }

Checked checkPayment(const StoredPayment& s, long long number, const Conversion& conversion, const BankData& banks,
                     const SepaVersion& version, SideCache* cache) {
  Checked c;
  const bool transfer = version.kind == PaymentKind::Transfer;
  Payment p;
  p.number = number;
  p.ownName = sepaText(s.ownName, version.nameLength);
  p.otherName = sepaText(s.otherName, version.nameLength);
  const std::optional<Date> date = parseDisplayDate(trimmed(s.date));
  const std::optional<long long> cents = centsOf(static_cast<double>(s.amount));
  if (!std::isfinite(s.amount)) {
    c.reason = "der Betrag ist keine Zahl";
  } else if (!cents) {
    c.reason = "der Betrag ist zu groß";
  } else if (*cents <= 0) {
    c.reason = "der Betrag ist nicht größer als 0";
  } else if (!date) {
    c.reason = "das Datum \"" + trimmed(s.date) + "\" ist kein Tag";
  } else if (p.ownName.empty()) {
    c.reason = transfer ? "kein Name des Auftraggebers" : "kein Name des Gläubigers";
  } else if (p.otherName.empty()) {
    c.reason = transfer ? "kein Name des Empfängers" : "kein Name des Zahlungspflichtigen";
  }
  if (!c.reason.empty()) return c;
  const char* const otherWhose = transfer ? "Empfänger" : "Zahlungspflichtiger";
  Side ownChecked, otherChecked;
  if (cache && cache->size() + 2 > kMostCachedSides) cache->clear();  // room for both sides
  const Side& own = cache ? cachedSideOf(s.ownBankCode, s.ownAccountNo, "eigenes Konto", banks, *cache)
                          : (ownChecked = sideOf(s.ownBankCode, s.ownAccountNo, "eigenes Konto", banks));
  const Side& other = cache ? cachedSideOf(s.otherBankCode, s.otherAccountNo, otherWhose, banks, *cache)
                            : (otherChecked = sideOf(s.otherBankCode, s.otherAccountNo, otherWhose, banks));
  c.notes = own.notes;
  c.notes.insert(c.notes.end(), other.notes.begin(), other.notes.end());
  for (const Side* side : {&own, &other})
    if (side->ruleBank) c.ruleBanks.push_back(*side->ruleBank);
  if (!own.reason.empty() || !other.reason.empty()) {
    c.reason = own.reason.empty() ? other.reason : own.reason;
    return c;
  }
  p.date = *date;
  p.ownIban = own.iban;
  p.ownBic = own.bic;
  p.otherIban = other.iban;
  p.otherBic = other.bic;
  p.currency = conversion.wholeFile.value_or(currencyOfDate(*date));
  p.storedCents = *cents;
  p.euroCents = p.currency == Currency::DM ? euroCentsFromDm(*cents) : *cents;
  if (p.euroCents <= 0) {
    c.reason = "der Betrag ist in Euro nicht größer als 0";
    return c;
  }
  p.remittance = sepaText(s.remittance, version.remittanceLength);
  c.payment = std::move(p);
  return c;
}

}  // namespace finovar
