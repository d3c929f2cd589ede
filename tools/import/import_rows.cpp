#include "tools/import/import_rows.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "bank/account_fields.h"
#include "banking/stored_connection.h"
#include "platform/terminal/cp437.h"
#include "tools/export/account_columns.h"
#include "tools/export/csv_export.h"

namespace finovar {

const std::vector<GermanColumn> kGermanColumns = {
    {"Name", "Name"},
    {"Straße", "Street"},
    {"Strasse", "Street"},
    {"PLZ", "PostCode"},
    {"Ort", "City"},
    {"Bank", "BankName"},
    {"Name der Bank", "BankName"},
    {"Ort der Bank", "BankPlace"},
    {"Zweigstellen-Nr.", "ExtraNumber"},
    {"Kontonummer", "AccountNo"},
    {"Konto-Nr.", "AccountNo"},
    {"BLZ", "BankCode"},
    {"Bankleitzahl", "BankCode"},
    {"Vereinbarung", "Agreement"},
    {"Art", "ExtraDigit"},
    {"Eigenes Konto drucken", "PrintOwnAccount"},
};

std::string shownText(std::string_view utf8) {
  std::size_t chars = 0, at = 0;
  while (at < utf8.size()) {
    if (chars == kShownChars) return std::string(utf8.substr(0, at)) + "…";
    const Utf8Step step = decodeUtf8(utf8.substr(at));
    at += step.used ? step.used : 1;
    ++chars;
  }
  return std::string(utf8);
}

namespace {

constexpr int kIbanCell = -1, kBicCell = -2, kIgnoredCell = -3, kUnknownCell = -4;

std::string trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string shownCell(std::string_view cp437Text) { return shownText(utf8FromCp437(cp437Text.substr(0, 4 * kShownChars))); }

// The key of an account: its name as stored and its connection in digits.
std::uint64_t keyOf(std::string_view storedName, const BankConnection& c) {
  std::string key(storedName);
  key += '\n';
  key += c.bankCode;
  key += '/';
  key += c.accountNo;
  return DuplicateIndex::hashOf(key);
}

// A cell without the apostrophe the export puts before a text that would
// run as a formula.
void dropFormulaGuard(std::string& cell) {
  if (cell.size() > 1 && cell.front() == '\'' && looksLikeFormula(std::string_view(cell).substr(1))) cell.erase(0, 1);
}

// The bank's name or place, from the bank data, for a file without that column.
std::string bankText(const std::string& utf8, int width) {
  std::string text = cp437(utf8);
  return text.substr(0, static_cast<std::size_t>(width));
}

bool isDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "AAAABBCCDDD" as compared: capitals, no blanks, the branch XXX of the
// head office added to a BIC of eight.
std::string fullBic(std::string_view text) {
  std::string out;
  for (const char c : text)
    if (c != ' ') out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (out.size() == 8) out += "XXX";
  return out;
}

bool bicForm(std::string_view bic) {
  return bic.size() == 11 && std::all_of(bic.begin(), bic.end(), [](char c) {
           return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
         });
}

}  // namespace

AccountRows::AccountRows(const AccountKind& kind, const BankData& banks)
    : kind_(kind), banks_(banks), present_(kind.fields.size(), false), titles_(kind.fields.size()),
      values_(kind.fields.size()) {
  for (std::size_t f = 0; f < kind.fields.size(); ++f) rules_.push_back(valueRulesOf(kind.steps[f]));
}

bool AccountRows::has(std::size_t field) const { return present_[field]; }

const std::string& AccountRows::title(std::size_t field) const {
  return titles_[field].empty() ? kind_.fields[field].name : titles_[field];
}

bool AccountRows::takeHeader(const CsvRow& header, std::string& fault) {
  if (!header.fault.empty()) {
    fault = "Kopfzeile: " + header.fault;
    return false;
  }
  columns_.clear();
  std::fill(present_.begin(), present_.end(), false);
  std::fill(titles_.begin(), titles_.end(), std::string());
  bool iban = false, bic = false;
  const auto fieldNamed = [&](std::string_view name) {
    for (std::size_t f = 0; f < kind_.fields.size(); ++f)
      if (kind_.fields[f].name == name) return static_cast<int>(f);
    return kUnknownCell;
  };
  for (const std::string& cell : header.cells) {
    const std::string key = csvColumnKey(cell);
    int column = kUnknownCell;
    for (std::size_t f = 0; f < kind_.fields.size(); ++f)
      if (key == csvColumnKey(kind_.fields[f].name)) column = static_cast<int>(f);
    for (const GermanColumn& g : kGermanColumns)
      if (column == kUnknownCell && key == csvColumnKey(cp437(g.name))) column = fieldNamed(g.field);
    if (key == csvColumnKey(kIbanColumn)) column = kIbanCell;
    if (key == csvColumnKey(kBicColumn)) column = kBicCell;
    if (key == csvColumnKey(kCheckColumn)) column = kIgnoredCell;
    if (column == kUnknownCell) {
      std::string known, german;
      for (const AccountField& f : kind_.fields) known += f.name + ", ";
      for (const GermanColumn& g : kGermanColumns)
        if (fieldNamed(g.field) != kUnknownCell) german += std::string(german.empty() ? "" : ", ") + g.name;
      fault = "die Spalte \"" + shownCell(trimmed(cell)) + "\" gibt es in " + kind_.fileName +
              " nicht; bekannt sind " + known + std::string(kIbanColumn) + ", " + std::string(kBicColumn) + " (" +
              std::string(kCheckColumn) + " wird übergangen) und die deutschen Namen " + german;
      return false;
    }
    const bool twice = column == kIbanCell  ? iban
                       : column == kBicCell ? bic
                                            : column >= 0 && present_[static_cast<std::size_t>(column)];
    if (twice) {
      fault = "die Spalte " + shownCell(trimmed(cell)) + " steht zweimal in der Kopfzeile";
      return false;
    }
    iban = iban || column == kIbanCell;
    bic = bic || column == kBicCell;
    if (column >= 0) {
      present_[static_cast<std::size_t>(column)] = true;
      titles_[static_cast<std::size_t>(column)] = shownCell(trimmed(cell));
    }
    columns_.push_back(column);
  }
  if (!present_[kind_.nameField]) {
    fault = "die Kopfzeile hat keine Spalte Name";
  } else if (!iban && !(present_[kind_.accountNo] && present_[kind_.bankCode])) {
    fault = "die Kopfzeile braucht die Spalten AccountNo und BankCode (Kontonummer und BLZ) oder eine Spalte IBAN";
  }
  return fault.empty();
}

void AccountRows::addStored(std::string_view record, long long n) {
  const StoredConnection c =
      readStoredConnection(storedField(kind_, record, kind_.bankCode), storedField(kind_, record, kind_.accountNo));
  if (c.ok())
    known_.add(keyOf(storedField(kind_, record, kind_.nameField), c.connection),
               static_cast<DuplicateIndex::Seen>(std::min<long long>(n, INT32_MAX)));
}

CheckedRow& AccountRows::failed(std::string fault) {
  out_.fault = std::move(fault);
  out_.record.clear();
  return out_;
}

const CheckedRow& AccountRows::check(const CsvRow& row) {
  out_.line = row.line;
  out_.record.clear();
  out_.fault.clear();
  out_.notice.clear();
  out_.duplicate.clear();
  for (std::string& v : values_) v.clear();
  for (const auto& [field, value] : kind_.defaults)
    if (!has(field)) values_[field] = value;
  std::string iban, bic;
  for (std::size_t c = 0; c < row.cells.size() && c < columns_.size(); ++c) {
    if (columns_[c] >= 0) {
      std::string& v = values_[static_cast<std::size_t>(columns_[c])];
      v = row.cells[c];
      dropFormulaGuard(v);
    }
    if (columns_[c] == kIbanCell) iban = trimmed(row.cells[c]);
    if (columns_[c] == kBicCell) bic = trimmed(row.cells[c]);
  }
  out_.name = shownCell(trimmed(values_[kind_.nameField]));
  if (!row.fault.empty()) return failed(row.fault);
  if (row.cells.size() != columns_.size())
    return failed(std::to_string(row.cells.size()) + " Felder, die Kopfzeile hat " + std::to_string(columns_.size()));
  if (!iban.empty() && !takeIban(iban)) return out_;
  for (std::size_t f = 0; f < kind_.fields.size(); ++f) {
    if (f == kind_.postCode) {
      // Every German post code since 1993 has five digits; the files hold
      // the four of the old ones.
      const std::string code = trimmed(values_[f]);
      if (code.size() == 5 && isDigits(code))
        return failed("Postleitzahl " + code + " hat fünf Stellen; die Dateien halten vier");
    }
    ValueVerdict v = checkValue(rules_[f], values_[f]);
    if (!v.ok()) return failed(title(f) + ": " + v.fault);
    values_[f] = std::move(v.value);
  }
  if (trimmed(values_[kind_.nameField]).empty()) return failed("kein Name");
  if (kind_.yesNoField >= 0) {
    const std::string& yn = values_[static_cast<std::size_t>(kind_.yesNoField)];
    if (yn != "" && yn != "J" && yn != "N")
      return failed(title(static_cast<std::size_t>(kind_.yesNoField)) + ": nur J oder N erlaubt");
  }
  if (accountNoBelowOne(values_[kind_.accountNo])) return failed("keine Kontonummer (oder 0)");
  const StoredConnection stored = readStoredConnection(values_[kind_.bankCode], values_[kind_.accountNo]);
  if (!stored.ok()) return failed(stored.fault);
  const AccountCheck check = banks_.check(stored.connection);
  if (check == AccountCheck::PasstNicht || check == AccountCheck::BankUnbekannt)
    return failed("Konto " + stored.connection.accountNo + " bei " + stored.connection.bankCode + ": " +
                  std::string(accountCheckText(check)));
  if (const std::string deleted = banks_.deletionText(stored.connection.bankCode); !deleted.empty())
    return failed(deleted);
  if (check == AccountCheck::VerfahrenUnbekannt) out_.notice = "Prüfverfahren der Bank unbekannt, Konto nicht geprüft";
  if (const std::string rule = banks_.ownIbanRule(stored.connection.bankCode); !rule.empty())
    out_.notice += (out_.notice.empty() ? "" : "; ") + ibanRuleNotice(stored.connection.bankCode, rule);
  if (!bic.empty() && !checkBic(bic, stored.connection)) return out_;
  fillBank(stored.connection);
  out_.record = encodeAccount(kind_, values_);
  const std::uint64_t key = keyOf(storedField(kind_, out_.record, kind_.nameField), stored.connection);
  if (const std::optional<DuplicateIndex::Seen> seen = known_.find(key)) {
    out_.duplicate = *seen > 0 ? "schon gespeichert als Satz " + std::to_string(*seen)
                               : "wie Zeile " + std::to_string(-static_cast<long long>(*seen));
    out_.record.clear();
    return out_;
  }
  known_.add(key, static_cast<DuplicateIndex::Seen>(-std::min<long long>(row.line, INT32_MAX)));
  return out_;
}

// The IBAN split into bank code and account number; where the row has
// those too, they must be the IBAN's.
bool AccountRows::takeIban(const std::string& iban) {
  const std::optional<BankConnection> split = splitGermanIban(iban);
  if (!split) {
    failed(iban.substr(0, 2) == "DE" || iban.substr(0, 2) == "de"
               ? "IBAN " + shownCell(iban) + ": Länge oder Prüfziffern falsch"
               : "IBAN " + shownCell(iban) + ": keine deutsche IBAN");
    return false;
  }
  std::string& code = values_[kind_.bankCode];
  std::string& account = values_[kind_.accountNo];
  if (trimmed(code).empty() && trimmed(account).empty()) {
    code = split->bankCode;
    account = split->accountNo;
    return true;
  }
  const StoredConnection given = readStoredConnection(code, account);
  if (!given.ok() || !(given.connection == *split)) {
    failed("die IBAN passt nicht zu Kontonummer und Bankleitzahl der Zeile");
    return false;
  }
  return true;
}

// A BIC the row gives must be the bank's, where the bank data know it.
bool AccountRows::checkBic(const std::string& bic, const BankConnection& c) {
  const std::string given = fullBic(bic);
  if (!bicForm(given)) {
    failed("BIC " + shownCell(bic) + ": 8 oder 11 Buchstaben und Ziffern erwartet");
    return false;
  }
  const std::string_view known = banks_.bic(c.bankCode);
  if (known.empty()) {
    if (out_.notice.empty()) out_.notice = "BIC nicht geprüft: die Bankdaten nennen keine für " + c.bankCode;
    return true;
  }
  if (given != fullBic(known)) {
    failed("BIC " + shownCell(bic) + " gehört nicht zur Bankleitzahl " + c.bankCode + " (dort " + std::string(known) +
           ")");
    return false;
  }
  return true;
}

// Bank name and place from the bank data when the file has no such column.
void AccountRows::fillBank(const BankConnection& c) {
  if (has(kind_.bankName) && has(kind_.bankPlace)) return;
  const std::optional<BankInfo> bank = banks_.bank(c.bankCode);
  if (!bank) return;
  if (!has(kind_.bankName)) values_[kind_.bankName] = bankText(bank->name, kind_.fields[kind_.bankName].width);
  if (!has(kind_.bankPlace)) values_[kind_.bankPlace] = bankText(bank->place, kind_.fields[kind_.bankPlace].width);
}

CheckedFile checkRows(const AccountKind& kind, CsvReader& reader, const std::vector<std::string>& stored,
                      const BankData& banks) {
  CheckedFile file;
  CsvRow row;
  if (!reader.next(row)) {
    file.fault = "die Datei ist leer";
    return file;
  }
  AccountRows rows(kind, banks);
  if (!rows.takeHeader(row, file.fault)) return file;
  for (std::size_t n = 0; n < stored.size(); ++n) rows.addStored(stored[n], static_cast<long long>(n) + 1);
  while (reader.next(row)) file.rows.push_back(rows.check(row));
  return file;
}

}  // namespace finovar
