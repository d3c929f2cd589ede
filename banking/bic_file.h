#pragma once
// The BIC of each bank code, from the Bundesbank's bank-code file that
// Debian's ktoblzcheck package ships ("blz_YYYYMMDD.txt" in its data
// folder): records of fixed columns, the bank code in 1-8, the main-record
// flag in 9 ('1' for the bank's main record), the BIC in 140-150 (blank on
// the branch records, so the main record's is taken). The file is read as
// untrusted input: a line that does not fit is passed over, the file's size
// is bounded.
#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace finovar {

class BicTable {
 public:
  // The table of the file at `path`; nullopt with a German `problem` when
  // it cannot be read or holds no bank code at all.
  static std::optional<BicTable> read(const std::filesystem::path& path, std::string& problem);
  // The same from a stream (for tests).
  static BicTable parse(std::istream& in);

  // The BIC of the bank code's main record; empty when it has none.
  std::string_view find(std::string_view bankCode) const;
  std::size_t size() const { return bics_.size(); }

 private:
  std::unordered_map<std::string, std::string> bics_;
};

// The newest "blz_YYYYMMDD.txt" in `dir` (by the date in its name).
std::optional<std::filesystem::path> newestBankCodeFile(const std::filesystem::path& dir);

// A BIC of the form banks accept: 4 letters (bank), 2 letters (country),
// 2 letters or digits (place), optionally 3 more (branch); the place's
// second character is no 'O' (test BICs).
bool bicValid(std::string_view bic);

inline constexpr std::uintmax_t kMaxBankCodeFileBytes = 64u << 20;

}  // namespace finovar
