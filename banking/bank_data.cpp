#include "banking/bank_data.h"

#include <ktoblzcheck.h>
#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <iostream>
#include <streambuf>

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

namespace {

// "20.04.2020"
std::string displayDayOf(const Date& d) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", d.day % 100, d.month % 100, d.year % 10000);
  return buf;
}

// The local day a file was last changed.
std::optional<Date> modificationDay(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  std::tm local{};
  if (!localtime_r(&st.st_mtime, &local)) return std::nullopt;
  return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace

std::unique_ptr<BankData> BankData::installed(std::string& problem) {
  problem.clear();
  std::optional<BicTable> bics;
  std::optional<Date> asOf;
  const std::filesystem::path dir = AccountNumberCheck::bankdata_dir();
  if (const std::optional<std::filesystem::path> file = newestBankCodeFile(dir)) {
    bics = BicTable::read(*file, problem);
    asOf = dateInFileName(file->filename().string());
  } else {
    problem = "Im Ordner " + dir.string() + " liegt keine Bankleitzahlendatei (blz_*.txt).";
  }
  auto data = std::make_unique<BankData>(bics ? std::move(*bics) : BicTable());
  data->source_.asOf = asOf;
  return data;
}

std::unique_ptr<BankData> BankData::fromBankCodeFile(const std::filesystem::path& path, std::string& problem) {
  std::optional<BankCodeTable> table = BankCodeTable::read(path, problem);
  if (!table) return nullptr;
  auto data = std::make_unique<BankData>(BicTable());
  data->ibanRules_ = table->holdsIbanRules();
  data->file_ = std::make_unique<BankCodeTable>(std::move(*table));
  data->source_ = {path.string(), dateInFileName(path.filename().string()), true};
  if (!data->source_.asOf) data->source_.asOf = modificationDay(path);
  return data;
}

BankData::BankData(BicTable bics)
    : check_(std::make_unique<AccountNumberCheck>()), bics_(std::move(bics)), source_{"ktoblzcheck", {}, false} {}

BankData::~BankData() = default;

std::string_view BankData::bic(std::string_view bankCode) const {
  if (!file_) return bics_.find(bankCode);
  const BankCodeRecord* r = file_->find(bankCode);
  return r ? std::string_view(r->bic) : std::string_view();
}

AccountCheck BankData::check(const BankConnection& c) const {
  AccountNumberCheck::Result result;
  if (file_) {
    // The file's method, applied by the library without its own data.
    const BankCodeRecord* r = file_->find(c.bankCode);
    if (!r) return AccountCheck::BankUnbekannt;
    // A method newer than the library is UNKNOWN, told by the tools in
    // German; the library's own English line about it is dropped.
    struct Quiet : std::streambuf {
      std::streambuf* const before = std::cerr.rdbuf(this);
      ~Quiet() override { std::cerr.rdbuf(before); }
      int_type overflow(int_type ch) override { return traits_type::not_eof(ch); }
    } quiet;
    result = check_->check(c.bankCode, c.accountNo, r->method);
  } else {
    result = check_->check(c.bankCode, c.accountNo);
  }
  switch (result) {
    case AccountNumberCheck::OK: return AccountCheck::Passt;
    case AccountNumberCheck::ERROR: return AccountCheck::PasstNicht;
    case AccountNumberCheck::UNKNOWN: return AccountCheck::VerfahrenUnbekannt;
    case AccountNumberCheck::BANK_NOT_KNOWN: return AccountCheck::BankUnbekannt;
  }
  return AccountCheck::VerfahrenUnbekannt;
}

std::optional<BankInfo> BankData::bank(std::string_view bankCode) const {
  if (file_) {
    const BankCodeRecord* r = file_->find(bankCode);
    if (!r) return std::nullopt;
    return BankInfo{r->name, r->place};
  }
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
  f.deletion = deletionText(c.bankCode);
  f.ibanRule = ownIbanRule(c.bankCode);
  return f;
}

std::string BankData::deletionText(std::string_view bankCode) const {
  const BankCodeRecord* r = file_ ? file_->find(bankCode) : nullptr;
  if (!r || !r->deleted) return "";
  return "Bankleitzahl " + r->code + " wird gelöscht" +
         (r->successor.empty() ? std::string(", ohne Nachfolgerin") : ", Nachfolgerin " + r->successor);
}

std::string BankData::ownIbanRule(std::string_view bankCode) const {
  const BankCodeRecord* r = file_ ? file_->find(bankCode) : nullptr;
  if (!r || r->ibanRule.empty() || r->ibanRule == kStandardIbanRule) return "";
  return r->ibanRule;
}

std::string ibanRuleNotice(std::string_view bankCode, std::string_view rule) {
  return "die Bank " + std::string(bankCode) + " bildet manche IBANs nach eigener Regel " + std::string(rule) +
         ": die IBAN vor dem Senden bestätigen lassen";
}

std::string BankData::sourceText(const Date& today) const {
  std::string text = "Bankdaten: " + source_.name;
  if (source_.asOf) text += ", Stand " + displayDayOf(*source_.asOf);
  text += "\n";
  // A damaged file: its banks would be unknown without a word why.
  if (const std::size_t n = file_ ? file_->unreadableLines() : 0; n == 1)
    text += "Zeile " + std::to_string(file_->firstUnreadableLine()) +
            " der Datei hat nicht die Form der Bundesbank und gilt nicht; ihre Bank ist unbekannt.\n";
  else if (n > 1)
    text += std::to_string(n) + " Zeilen der Datei haben nicht die Form der Bundesbank und gelten nicht (die "
            "erste ist Zeile " + std::to_string(file_->firstUnreadableLine()) + "); ihre Banken sind unbekannt.\n";
  if (!source_.asOf || Date{source_.asOf->year + 1, source_.asOf->month, source_.asOf->day} < today)
    text += std::string(source_.asOf ? "Die Bankdaten sind älter als ein Jahr"
                                     : "Der Stand der Bankdaten ist unbekannt") +
            "; Banken schließen sich zusammen,\nBankleitzahlen und BICs ändern sich. Die aktuelle "
            "Bankleitzahlendatei gibt es bei\nder Deutschen Bundesbank (Bankleitzahlen, Download der "
            "Textfassung); die\nEinstellung FINOVAR_BANKDATEN=DATEI nennt sie.\n";
  return text;
}

}  // namespace finovar
