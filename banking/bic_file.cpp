#include "banking/bic_file.h"

#include <fstream>

#include "banking/bank_code_file.h"

namespace finovar {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }

// The columns of the file (0-based offsets).
constexpr std::size_t kCodeAt = 0, kCodeLength = 8, kMainFlagAt = 8, kBicAt = 139, kBicLength = 11;

std::string_view trimmed(std::string_view s) {
  const std::size_t end = s.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : s.substr(0, end + 1);
}

}  // namespace

bool bicValid(std::string_view bic) {
  if (bic.size() != 8 && bic.size() != 11) return false;
  for (std::size_t i = 0; i < 6; ++i)
    if (!isUpper(bic[i])) return false;
  if (!isUpper(bic[6]) && !(bic[6] >= '2' && bic[6] <= '9')) return false;
  if ((!isUpper(bic[7]) && !isDigit(bic[7])) || bic[7] == 'O') return false;
  for (std::size_t i = 8; i < bic.size(); ++i)
    if (!isUpper(bic[i]) && !isDigit(bic[i])) return false;
  return true;
}

BicTable BicTable::parse(std::istream& in) {
  BicTable t;
  forEachBankCodeLine(in, [&](std::string_view line) {
    if (line.size() < kBicAt + kBicLength) return;
    const std::string_view code = line.substr(kCodeAt, kCodeLength);
    bool digits = true;
    for (char d : code) digits = digits && isDigit(d);
    if (!digits || line[kMainFlagAt] != '1') return;
    const std::string_view bic = trimmed(line.substr(kBicAt, kBicLength));
    t.bics_.try_emplace(std::string(code), bicValid(bic) ? std::string(bic) : std::string());
  });
  return t;
}

std::optional<BicTable> BicTable::read(const std::filesystem::path& path, std::string& problem) {
  std::ifstream in;
  if (!openBankCodeFile(path, in, problem)) return std::nullopt;
  BicTable t = parse(in);
  if (t.size() == 0) {
    problem = "Die Bankleitzahlendatei " + path.string() + " enthält keine Bankleitzahlen.";
    return std::nullopt;
  }
  return t;
}

std::string_view BicTable::find(std::string_view bankCode) const {
  const auto it = bics_.find(std::string(bankCode));
  return it == bics_.end() ? std::string_view() : std::string_view(it->second);
}

std::optional<std::filesystem::path> newestBankCodeFile(const std::filesystem::path& dir) {
  std::optional<std::filesystem::path> best;
  std::string bestName;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // blz_ + 8 digits + .txt
    if (name.size() != 16 || name.rfind("blz_", 0) != 0 || name.substr(12) != ".txt") continue;
    bool digits = true;
    for (char c : name.substr(4, 8)) digits = digits && isDigit(c);
    if (!digits || !it->is_regular_file(ec)) continue;
    if (name > bestName) {
      bestName = name;
      best = it->path();
    }
  }
  return best;
}

}  // namespace finovar
