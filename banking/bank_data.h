#pragma once
// The German banks as today's payments need them: each account checked by
// its bank's check-digit method (Debian's libktoblzcheck and the bank data
// it ships), the bank's name and place, and its BIC from the bank-code file
// of the same package. The IBAN is computed by the standard rule; a few
// banks compute some IBANs by rules of their own, which neither file holds,
// so every report says that the bank confirms the IBAN.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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
};

class BankData {
 public:
  // The data Debian installed: the library's bank data and the newest
  // bank-code file in its data folder. `problem` tells (German) when the
  // bank-code file is missing or unreadable; the checks work without it,
  // only the BICs are then unknown.
  static std::unique_ptr<BankData> installed(std::string& problem);
  // The library's data with the BICs of the given table (for tests).
  explicit BankData(BicTable bics);
  ~BankData();
  BankData(const BankData&) = delete;
  BankData& operator=(const BankData&) = delete;

  AccountCheck check(const BankConnection& c) const;
  std::optional<BankInfo> bank(std::string_view bankCode) const;
  std::string_view bic(std::string_view bankCode) const { return bics_.find(bankCode); }
  // The facts of one account; the bank's name and place (a look-up in the
  // library) only `withBank`: a payment and an export row do without them.
  AccountFacts facts(const BankConnection& c, bool withBank = true) const;

 private:
  std::unique_ptr<AccountNumberCheck> check_;
  BicTable bics_;
};

// The library's texts (Latin-1 unless it says otherwise) as UTF-8, their
// padding off.
std::string bankTextUtf8(std::string_view text, std::string_view encoding);

}  // namespace finovar
