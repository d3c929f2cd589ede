#include "banking/bank_code_file.h"

#include <array>
#include <fstream>

#include "banking/bank_data.h"
#include "banking/bic_file.h"

namespace finovar {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool allDigits(std::string_view s) {
  for (char c : s)
    if (!isDigit(c)) return false;
  return !s.empty();
}

bool isAlnum(char c) { return isDigit(c) || (c >= 'A' && c <= 'Z'); }

std::string_view trimmed(std::string_view s) {
  const std::size_t end = s.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : s.substr(0, end + 1);
}

// The 0-based columns.
constexpr std::size_t kNameAt = 9, kNameLength = 58, kPlaceAt = 72, kPlaceLength = 35, kBicAt = 139,
                      kBicLength = 11, kMethodAt = 150, kChangeAt = 158, kDeletionAt = 159, kSuccessorAt = 160,
                      kOlderLength = 168, kRuleAt = 168, kCurrentLength = 174;

}  // namespace

void forEachBankCodeLine(std::istream& in, const std::function<void(std::string_view)>& each,
                         const std::function<void()>& passedOver) {
  // Read in blocks from the stream's buffer: a character at a time through
  // the stream costs more than the rest of the parsing.
  std::streambuf* const buffer = in.rdbuf();
  std::array<char, 64 * 1024> block;
  std::string line;
  bool tooLong = false;
  const auto lineEnds = [&] {
    if (!tooLong) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      each(line);
    } else if (passedOver) {
      passedOver();
    }
    line.clear();
    tooLong = false;
  };
  while (buffer) {
    const std::streamsize got = buffer->sgetn(block.data(), static_cast<std::streamsize>(block.size()));
    if (got <= 0) break;
    std::string_view rest(block.data(), static_cast<std::size_t>(got));
    while (!rest.empty()) {
      const std::size_t newline = rest.find('\n');
      const std::string_view piece = rest.substr(0, newline);
      const std::size_t room = kMaxBankCodeLine - line.size();
      line.append(piece.substr(0, room));
      tooLong = tooLong || piece.size() > room;
      if (newline == std::string_view::npos) break;
      lineEnds();
      rest.remove_prefix(newline + 1);
    }
  }
  // The last line without its newline.
  if (!line.empty()) lineEnds();
  in.setstate(std::ios::eofbit);
}

std::optional<BankCodeRecord> parseBankCodeLine(std::string_view line) {
  if (line.size() != kOlderLength && line.size() != kCurrentLength) return std::nullopt;
  BankCodeRecord r;
  r.code = std::string(line.substr(0, 8));
  if (!allDigits(r.code) || (line[8] != '1' && line[8] != '2')) return std::nullopt;
  r.main = line[8] == '1';
  const std::string_view method = line.substr(kMethodAt, 2);
  if (!isAlnum(method[0]) || !isAlnum(method[1])) return std::nullopt;
  r.method = std::string(method);
  const char change = line[kChangeAt];
  if (change != 'A' && change != 'D' && change != 'U' && change != 'M') return std::nullopt;
  if (line[kDeletionAt] != '0' && line[kDeletionAt] != '1') return std::nullopt;
  r.deleted = change == 'D' || line[kDeletionAt] == '1';
  const std::string_view successor = line.substr(kSuccessorAt, 8);
  if (!allDigits(successor)) return std::nullopt;
  if (successor != "00000000") r.successor = std::string(successor);
  if (line.size() == kCurrentLength) {
    r.ibanRule = std::string(line.substr(kRuleAt, 6));
    if (!allDigits(r.ibanRule)) return std::nullopt;
  }
  r.name = bankTextUtf8(line.substr(kNameAt, kNameLength), "ISO-8859-1");
  r.place = bankTextUtf8(line.substr(kPlaceAt, kPlaceLength), "ISO-8859-1");
  const std::string_view bic = trimmed(line.substr(kBicAt, kBicLength));
  if (bicValid(bic)) r.bic = std::string(bic);
  return r;
}

BankCodeTable BankCodeTable::parse(std::istream& in) {
  BankCodeTable t;
  std::size_t number = 0;
  const auto unreadable = [&] {
    if (t.unreadable_++ == 0) t.firstUnreadable_ = number;
  };
  forEachBankCodeLine(
      in,
      [&](std::string_view line) {
        ++number;
        std::optional<BankCodeRecord> r = parseBankCodeLine(line);
        if (!r) {
          if (!trimmed(line).empty()) unreadable();
          return;
        }
        t.ibanRules_ = t.ibanRules_ || !r->ibanRule.empty();
        const auto [it, added] = t.banks_.try_emplace(r->code, *r);
        if (!added && r->main && !it->second.main) it->second = std::move(*r);
      },
      [&] {
        ++number;
        unreadable();
      });
  return t;
}

bool openBankCodeFile(const std::filesystem::path& path, std::ifstream& in, std::string& problem) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::is_regular_file(status)) {
    problem = "Die Bankleitzahlendatei " + path.string() + " ist nicht da oder keine gewöhnliche Datei.";
    return false;
  }
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxBankCodeFileBytes) {
    problem = "Die Bankleitzahlendatei " + path.string() + " ist zu groß für eine Bankleitzahlendatei.";
    return false;
  }
  in.open(path, std::ios::binary);
  if (!in) {
    problem = "Die Bankleitzahlendatei " + path.string() + " ist nicht zu lesen.";
    return false;
  }
  return true;
}

std::optional<BankCodeTable> BankCodeTable::read(const std::filesystem::path& path, std::string& problem) {
  std::ifstream in;
  if (!openBankCodeFile(path, in, problem)) return std::nullopt;
  BankCodeTable t = parse(in);
  if (t.size() == 0) {
    problem = "Die Datei " + path.string() + " enthält keine Bankleitzahlen in der Form der Bundesbank (feste " +
              "Spalten, 174 oder 168 Zeichen je Zeile).";
    return std::nullopt;
  }
  return t;
}

const BankCodeRecord* BankCodeTable::find(std::string_view bankCode) const {
  const auto it = banks_.find(std::string(bankCode));
  return it == banks_.end() ? nullptr : &it->second;
}

std::optional<Date> dateInFileName(const std::string& fileName) {
  std::string digits;
  for (std::size_t i = 0; i <= fileName.size(); ++i) {
    const char c = i < fileName.size() ? fileName[i] : '\0';
    if (isDigit(c)) {
      digits += c;
      continue;
    }
    // "-" and "_" may part the year, month and day.
    const bool separator = (c == '-' || c == '_') && !digits.empty() && i + 1 < fileName.size() &&
                           isDigit(fileName[i + 1]) && digits.size() < 8;
    if (separator) continue;
    if (digits.size() == 8) {
      const Date d{std::stoi(digits.substr(0, 4)), std::stoi(digits.substr(4, 2)), std::stoi(digits.substr(6, 2))};
      if (d.year >= 1990 && isValidDate(d)) return d;
    }
    digits.clear();
  }
  return std::nullopt;
}

}  // namespace finovar
