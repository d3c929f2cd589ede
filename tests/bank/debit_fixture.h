#pragma once
// The direct-debit scenarios: one user account (42, creditor block "J"),
// four payers, helpers for the key scripts of both editions and for the
// debit file.
#include <fstream>
#include <sstream>
#include <string>

#include "bank/accounts.h"
#include "bank/debit_record.h"
#include "bank_fixture.h"
#include "platform/terminal/cp437.h"

namespace finovar::testing {

inline constexpr const char* kEnterDebits = "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}";
inline constexpr const char* kShowDebits = "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}";
inline constexpr Edition kEditions[] = {Edition::Standard, Edition::Extended};

class Debits : public BankRun {
 protected:
  void SetUp() override {
    BankRun::SetUp();
    append("benutzer.dat", userAccountLayout().encode({"Meyer, Hans", "Hauptstr. 1", "5300", "Bonn",
                                                        "Sparkasse Bonn", "Bonn", "12", "42", "38050000", "J"}));
    for (const char* name : {"Holzbau Nord", "Holzbau Nordheim", "Huber", "Zander"})
      append("Konto.dat", payeeAccountLayout().encode({name, "Weg 1", "8000", "Muenchen", "1", "Volksbank",
                                                       "Muenchen", "1", "777", "70090100", "Kd.-Nr. 5"}));
  }
  void append(const std::string& name, const std::string& bytes) {
    std::ofstream(dataDir / name, std::ios::binary | std::ios::app) << bytes;
  }
  std::string fileBytes(const std::string& name) const {
    std::ifstream in(dataDir / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string debitFile(Edition e, const char* year = "90") const { return fileBytes(debitFileName(e, year)); }
  DebitRecord debit(Edition e, int n, const char* year = "90") const {
    return debitLayout().decode(debitFile(e, year).substr((n - 1) * 490, 490));
  }
  // Stored debits of 1990 for these payers and amounts.
  void storeDebits(Edition e, std::initializer_list<std::pair<const char*, float>> payersAndAmounts) {
    int n = 0;
    for (const auto& [payer, amount] : payersAndAmounts) {
      DebitRecord r;
      r.ownName = "Meyer, Hans";
      r.ownBankPlace = "Bonn";
      r.ownAccountNo = "42";
      r.partyName = payer;
      r.partyCity = "Muenchen";
      r.partyBankCode = "70090100";
      r.partyAccountNo = "777";
      r.partyBankName = "Volksbank";
      r.partyBankPlace = "Muenchen";
      r.textLine1 = "Text eins " + std::to_string(++n);
      r.textLine2 = "Text zwei";
      r.debitDate = "01.02.1990";
      r.amount = amount;
      r.printOwnAccount = "N";
      append(debitFileName(e, "90"), debitLayout().encode(r));
    }
  }
  // The fields of a new debit in the edition's order: the date, the
  // edition's text lines (two or four), the amount.
  static std::string fields(Edition e, const std::string& date, const std::string& amount) {
    std::string keys = date;
    const int lines = e == Edition::Extended ? 4 : 2;
    for (int i = 1; i <= lines; ++i) keys += "Zeile " + std::to_string(i) + "{Enter}";
    return keys + amount + "{Enter}";
  }
  bool toned(double hz) const {
    for (const Tone& t : host->speaker.tones)
      if (t.hz == hz) return true;
    return false;
  }
  // Whether any screen since the start showed `utf8` at row `r`.
  bool shown(int r, const std::string& utf8) const {
    for (const VideoMemory& v : host->terminal.history())
      if (utf8FromCp437(v.text(r)).find(utf8) != std::string::npos) return true;
    return false;
  }
  bool onRow(int r, const std::string& utf8) const { return row(r).find(utf8) != std::string::npos; }
};

}  // namespace finovar::testing
