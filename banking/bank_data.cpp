#include "banking/bank_data.h"

#include <ktoblzcheck.h>

#include "platform/terminal/cp437.h"

namespace finovar {

std::string_view accountCheckText(AccountCheck c) {
  switch (c) {
    case AccountCheck::Passt: return "passt";
    case AccountCheck::PasstNicht: return "passt nicht zur Bankleitzahl";
    case AccountCheck::BankUnbekannt: return "Bankleitzahl unbekannt";
    case AccountCheck::VerfahrenUnbekannt: return "Prüfverfahren unbekannt";
  }
  return "";
}

std::string bankTextUtf8(std::string_view text, std::string_view encoding) {
  const std::size_t end = text.find_last_not_of(' ');
  text = end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
  const bool utf8 = encoding == "UTF-8" || encoding == "utf-8" || encoding == "UTF8";
  std::string out;
  if (utf8) {
    // Taken over as it is, invalid sequences dropped.
    while (!text.empty()) {
      const Utf8Step step = decodeUtf8(text);
      if (step.used == 0) break;
      if (step.ch) appendUtf8(out, *step.ch);
      text.remove_prefix(step.used);
    }
    return out;
  }
  for (char c : text) appendUtf8(out, static_cast<unsigned char>(c));
  return out;
}

std::unique_ptr<BankData> BankData::installed(std::string& problem) {
  problem.clear();
  std::optional<BicTable> bics;
  const std::filesystem::path dir = AccountNumberCheck::bankdata_dir();
  if (const std::optional<std::filesystem::path> file = newestBankCodeFile(dir)) {
    bics = BicTable::read(*file, problem);
  } else {
    problem = "Im Ordner " + dir.string() + " liegt keine Bankleitzahlendatei (blz_*.txt).";
  }
  return std::make_unique<BankData>(bics ? std::move(*bics) : BicTable());
}

BankData::BankData(BicTable bics) : check_(std::make_unique<AccountNumberCheck>()), bics_(std::move(bics)) {}

BankData::~BankData() = default;

AccountCheck BankData::check(const BankConnection& c) const {
  switch (check_->check(c.bankCode, c.accountNo)) {
    case AccountNumberCheck::OK: return AccountCheck::Passt;
    case AccountNumberCheck::ERROR: return AccountCheck::PasstNicht;
    case AccountNumberCheck::UNKNOWN: return AccountCheck::VerfahrenUnbekannt;
    case AccountNumberCheck::BANK_NOT_KNOWN: return AccountCheck::BankUnbekannt;
  }
  return AccountCheck::VerfahrenUnbekannt;
}

std::optional<BankInfo> BankData::bank(std::string_view bankCode) const {
  try {
    const AccountNumberCheck::Record& r = check_->findBank(std::string(bankCode));
    const char* encoding = AccountNumberCheck::stringEncoding();
    return BankInfo{bankTextUtf8(r.bankName, encoding ? encoding : ""),
                    bankTextUtf8(r.location, encoding ? encoding : "")};
  } catch (...) {
    // The library throws when it does not know the bank code.
    return std::nullopt;
  }
}

AccountFacts BankData::facts(const BankConnection& c, bool withBank) const {
  AccountFacts f;
  const std::optional<std::string> iban = germanIban(c);
  if (!iban) return f;
  f.iban = *iban;
  f.check = check(c);
  f.bic = std::string(bic(c.bankCode));
  if (withBank) f.bank = bank(c.bankCode);
  return f;
}

}  // namespace finovar
