#pragma once
// The German banks as today's payments need them: each account checked by
// its bank's check-digit method, the bank's name and place, and its BIC.
// The data come from the Bundesbank's bank-code file that the setting
// FINOVAR_BANKDATEN names (its check methods applied by Debian's
// libktoblzcheck), or else from the bank data Debian's ktoblzcheck package
// ships. The IBAN is computed by the standard rule; a few banks compute
// some IBANs by rules of their own: the current form of the Bundesbank's
// file names those banks, and without it every report says that the bank
// confirms the IBAN.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "banking/bank_code_file.h"
#include "banking/bic_file.h"
#include "banking/iban.h"

class AccountNumberCheck;

namespace finovar {

enum class AccountCheck { Passt, PasstNicht, BankUnbekannt, VerfahrenUnbekannt };

// "passt", "passt nicht zur Bankleitzahl", "Bankleitzahl unbekannt",
// "Prüfverfahren unbekannt".
std::string_view accountCheckText(AccountCheck c);

// The note every report that shows an IBAN carries.
inline constexpr std::string_view kIbanRuleNote =
    "IBAN nach der Standardregel berechnet; einige Banken bilden IBANs nach eigenen Regeln, "
    "die Bank bestätigt die IBAN.";

struct BankInfo {
  std::string name, place;  // UTF-8
};

// Everything known about one account: the items of a line of a report, of
// an export row or of an import check.
struct AccountFacts {
  AccountCheck check = AccountCheck::BankUnbekannt;
  std::string iban;  // standard rule, empty when the connection is malformed
  std::string bic;   // empty when the bank-code file has none
  std::optional<BankInfo> bank;
  std::string deletion;  // German, when the bank code is marked deleted (deletionText)
  std::string ibanRule;  // the bank's own IBAN rule, empty for the standard rule or when unknown
};

// Which bank data are in use and of which date.
struct BankDataSource {
  std::string name;          // "ktoblzcheck", or the file as FINOVAR_BANKDATEN names it
  std::optional<Date> asOf;  // from the file's name, else its modification date
  bool bundesbankFile = false;
};

class BankData {
 public:
  // The data Debian installed: the library's bank data and the newest
  // bank-code file in its data folder (the choice between them and the
  // file FINOVAR_BANKDATEN names is bankDataOfTool's). `problem` tells
  // (German) when that bank-code file is missing or unreadable; the checks
  // work without it, only the BICs are then unknown.
  static std::unique_ptr<BankData> installed(std::string& problem);
  // The data of a Bundesbank bank-code file; nullptr with a German
  // `problem` when it cannot be read or is none.
  static std::unique_ptr<BankData> fromBankCodeFile(const std::filesystem::path& path, std::string& problem);
  // The library's data with the BICs of the given table (for tests).
  explicit BankData(BicTable bics);
  ~BankData();
  BankData(const BankData&) = delete;
  BankData& operator=(const BankData&) = delete;

  AccountCheck check(const BankConnection& c) const;
  std::optional<BankInfo> bank(std::string_view bankCode) const;
  std::string_view bic(std::string_view bankCode) const;
  // The facts of one account; the bank's name and place (a look-up in the
  // library) only `withBank`: a payment and an export row do without them.
  AccountFacts facts(const BankConnection& c, bool withBank = true) const;

  // "Bankleitzahl 12345678 wird gelöscht, Nachfolgerin 87654321" (or
  // "…, ohne Nachfolgerin"); empty when the code is not marked deleted.
  std::string deletionText(std::string_view bankCode) const;
  // The bank's IBAN rule when it is not the standard one ("000503"); empty
  // for the standard rule and when the data do not hold the rules.
  std::string ownIbanRule(std::string_view bankCode) const;
  // Whether the data name each bank's IBAN rule.
  bool holdsIbanRules() const { return ibanRules_; }

  const BankDataSource& source() const { return source_; }
  // "Bankdaten: ktoblzcheck, Stand 20.04.2020", and a second line when the
  // data are older than a year on `today`; each line ends with "\n".
  std::string sourceText(const Date& today) const;

 private:
  std::unique_ptr<AccountNumberCheck> check_;
  BicTable bics_;
  std::unique_ptr<BankCodeTable> file_;  // the Bundesbank's file, when one is in use
  BankDataSource source_;
  bool ibanRules_ = false;
};

// "die Bank 87654321 bildet manche IBANs nach eigener Regel 000503: die IBAN
// vor dem Senden bestätigen lassen"
std::string ibanRuleNotice(std::string_view bankCode, std::string_view rule);

// The library's texts (Latin-1 unless it says otherwise) as UTF-8, their
// padding off.
std::string bankTextUtf8(std::string_view text, std::string_view encoding);

}  // namespace finovar
