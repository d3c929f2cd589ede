#pragma once
// The bank-code file the Deutsche Bundesbank publishes: a record a line, in
// fixed columns, Latin-1. Columns (1-based): bank code 1-8, feature 9 ('1'
// the bank's main record, '2' a branch), name 10-67, post code 68-72, place
// 73-107, short name 108-134, PAN 135-139, BIC 140-150, check method
// 151-152, record number 153-158, change mark 159 (A added, D deleted,
// U unchanged, M modified), deletion mark 160 ('1': the code will be
// deleted), successor's bank code 161-168, IBAN rule 169-174 (four digits
// of the rule, two of its version; only in the current form of the file,
// older files end after the successor). The file is read as untrusted
// input: a line that does not fit is passed over, lines and the file are
// bounded.
#include <filesystem>
#include <fstream>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/host/clock.h"

namespace finovar {

struct BankCodeRecord {
  std::string code;     // 8 digits
  bool main = false;    // the bank's main record
  std::string name, place;  // UTF-8, padding off
  std::string bic;      // empty when the record has none of a valid form
  std::string method;   // the check method, two characters ("09", "A4")
  bool deleted = false;     // marked for deletion (or deleted)
  std::string successor;    // 8 digits, empty when none is named
  std::string ibanRule;     // 6 digits, empty in an older file
};

// One line of the file (its line end taken off); nullopt when it does not
// have the form.
std::optional<BankCodeRecord> parseBankCodeLine(std::string_view line);

// Each line of the stream, at most kMaxBankCodeLine characters (longer ones
// are passed over, `passedOver` is told of each), its CR taken off.
void forEachBankCodeLine(std::istream& in, const std::function<void(std::string_view)>& line,
                         const std::function<void()>& passedOver = {});

// Opens a bank-code file for reading; false with a German `problem` when it
// is no regular file, larger than such a file can be, or unreadable.
bool openBankCodeFile(const std::filesystem::path& path, std::ifstream& in, std::string& problem);

// The IBAN rule of the banks that compute every IBAN by the standard rule.
inline constexpr std::string_view kStandardIbanRule = "000000";
inline constexpr std::size_t kMaxBankCodeLine = 1024;

class BankCodeTable {
 public:
  // The table of the file at `path`; nullopt with a German `problem` when
  // it cannot be read, is too large or holds no bank code at all.
  static std::optional<BankCodeTable> read(const std::filesystem::path& path, std::string& problem);
  static BankCodeTable parse(std::istream& in);

  // The main record of the bank code (the first record when the file has
  // no main record for it); nullptr when the file does not know the code.
  const BankCodeRecord* find(std::string_view bankCode) const;
  std::size_t size() const { return banks_.size(); }
  // Whether the file is of the current form, with each bank's IBAN rule.
  bool holdsIbanRules() const { return ibanRules_; }
  // Lines that are neither empty nor a bank's record in the form (a damaged
  // file), and the number of the first of them (from 1; 0 when none).
  std::size_t unreadableLines() const { return unreadable_; }
  std::size_t firstUnreadableLine() const { return firstUnreadable_; }

 private:
  std::unordered_map<std::string, BankCodeRecord> banks_;
  bool ibanRules_ = false;
  std::size_t unreadable_ = 0, firstUnreadable_ = 0;
};

// The date a file's name holds ("blz_20261209.txt", "blz-2026-12-09.txt"),
// when it holds a real one.
std::optional<Date> dateInFileName(const std::string& fileName);

}  // namespace finovar
