#include "tools/import/import_rows.h"

#include <cctype>
#include <map>

#include "bank/account_fields.h"
#include "banking/stored_connection.h"
#include "program/value_rules.h"
#include "platform/terminal/cp437.h"
#include "tools/export/account_columns.h"
#include "tools/export/csv_export.h"

namespace finovar {

namespace {

constexpr int kIbanCell = -1, kIgnoredCell = -2;

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// The field of each column; a fault when a column is unknown or twice, or
// the name or the bank connection has no column.
std::vector<int> columnsOf(const AccountKind& kind, const std::vector<std::string>& header, std::string& fault) {
  std::vector<int> columns;
  std::vector<bool> seen(kind.fields.size(), false);
  bool iban = false;
  for (const std::string& cell : header) {
    const std::string name = lower(trimmed(cell));
    int column = kIgnoredCell - 1;
    for (std::size_t f = 0; f < kind.fields.size(); ++f)
      if (name == lower(kind.fields[f].name)) column = static_cast<int>(f);
    if (name == lower(kIbanColumn)) column = kIbanCell;
    if (name == lower(kBicColumn) || name == lower(kCheckColumn)) column = kIgnoredCell;
    if (column < kIgnoredCell) {
      std::string known;
      for (const AccountField& f : kind.fields) known += f.name + ", ";
      fault = "die Spalte \"" + utf8FromCp437(trimmed(cell)) + "\" gibt es in " + kind.fileName +
              " nicht; bekannt sind " + known + std::string(kIbanColumn) + " (" + std::string(kBicColumn) + " und " +
              std::string(kCheckColumn) + " werden übergangen)";
      return {};
    }
    const bool twice = column == kIbanCell ? iban : column >= 0 && seen[static_cast<std::size_t>(column)];
    if (twice) {
      fault = "die Spalte " + utf8FromCp437(trimmed(cell)) + " steht zweimal in der Kopfzeile";
      return {};
    }
    if (column == kIbanCell) iban = true;
    if (column >= 0) seen[static_cast<std::size_t>(column)] = true;
    columns.push_back(column);
  }
  if (!seen[kind.nameField]) {
    fault = "die Kopfzeile hat keine Spalte Name";
  } else if (!iban && !(seen[kind.accountNo] && seen[kind.bankCode])) {
    fault = "die Kopfzeile braucht die Spalten AccountNo und BankCode oder eine Spalte IBAN";
  }
  return fault.empty() ? columns : std::vector<int>{};
}

// The key of a stored account: its name as stored and its connection in digits.
std::string keyOf(std::string_view storedName, const BankConnection& c) {
  return std::string(storedName) + '\n' + c.bankCode + '/' + c.accountNo;
}

// A cell without the apostrophe the export puts before a text that would
// run as a formula.
std::string withoutFormulaGuard(const std::string& cell) {
  if (cell.size() > 1 && cell.front() == '\'' && looksLikeFormula(cell.substr(1))) return cell.substr(1);
  return cell;
}

// The bank's name or place, from the bank data, for a file without that column.
std::string bankText(const std::string& utf8, int width) {
  std::string text = cp437(utf8);
  return text.substr(0, static_cast<std::size_t>(width));
}

class RowChecker {
 public:
  RowChecker(const AccountKind& kind, const std::vector<int>& columns, const BankData& banks)
      : kind_(kind), columns_(columns), banks_(banks) {
    for (int c : columns) {
      if (c >= 0) present_.push_back(static_cast<std::size_t>(c));
    }
  }

  CheckedRow check(const CsvRow& row, std::map<std::string, std::string>& known) const {
    CheckedRow out;
    out.line = row.line;
    std::vector<std::string> values(kind_.fields.size());
    for (const auto& [field, value] : kind_.defaults)
      if (!has(field)) values[field] = value;
    std::string iban;
    for (std::size_t c = 0; c < row.cells.size() && c < columns_.size(); ++c) {
      if (columns_[c] >= 0) values[static_cast<std::size_t>(columns_[c])] = withoutFormulaGuard(row.cells[c]);
      if (columns_[c] == kIbanCell) iban = trimmed(row.cells[c]);
    }
    out.name = utf8FromCp437(trimmed(values[kind_.nameField]));
    if (!row.fault.empty()) return failed(out, row.fault);
    if (row.cells.size() != columns_.size())
      return failed(out, std::to_string(row.cells.size()) + " Felder, die Kopfzeile hat " +
                             std::to_string(columns_.size()));
    if (!iban.empty() && !takeIban(iban, values, out)) return out;
    for (std::size_t f = 0; f < kind_.fields.size(); ++f) {
      const ValueVerdict v = checkStepValue(kind_.steps[f], values[f]);
      if (!v.ok()) return failed(out, kind_.fields[f].name + ": " + v.fault);
      values[f] = v.value;
    }
    if (trimmed(values[kind_.nameField]).empty()) return failed(out, "kein Name");
    if (kind_.yesNoField >= 0) {
      const std::string& yn = values[static_cast<std::size_t>(kind_.yesNoField)];
      if (yn != "" && yn != "J" && yn != "N")
        return failed(out, kind_.fields[static_cast<std::size_t>(kind_.yesNoField)].name + ": nur J oder N erlaubt");
    }
    if (accountNoBelowOne(values[kind_.accountNo])) return failed(out, "keine Kontonummer (oder 0)");
    const StoredConnection stored = readStoredConnection(values[kind_.bankCode], values[kind_.accountNo]);
    if (!stored.ok()) return failed(out, stored.fault);
    const AccountCheck check = banks_.check(stored.connection);
    if (check == AccountCheck::PasstNicht || check == AccountCheck::BankUnbekannt)
      return failed(out, "Konto " + stored.connection.accountNo + " bei " + stored.connection.bankCode + ": " +
                             std::string(accountCheckText(check)));
    if (const std::string deleted = banks_.deletionText(stored.connection.bankCode); !deleted.empty())
      return failed(out, deleted);
    if (check == AccountCheck::VerfahrenUnbekannt) out.notice = "Prüfverfahren der Bank unbekannt, Konto nicht geprüft";
    if (const std::string rule = banks_.ownIbanRule(stored.connection.bankCode); !rule.empty())
      out.notice += (out.notice.empty() ? "" : "; ") + ibanRuleNotice(stored.connection.bankCode, rule);
    fillBank(stored.connection, values);
    out.record = encodeAccount(kind_, values);
    const std::string key = keyOf(storedField(kind_, out.record, kind_.nameField), stored.connection);
    if (const auto it = known.find(key); it != known.end()) {
      out.duplicate = it->second;
      out.record.clear();
      return out;
    }
    known.emplace(key, "wie Zeile " + std::to_string(row.line));
    return out;
  }

 private:
  bool has(std::size_t field) const {
    for (std::size_t p : present_)
      if (p == field) return true;
    return false;
  }

  static CheckedRow& failed(CheckedRow& row, std::string fault) {
    row.fault = std::move(fault);
    row.record.clear();
    return row;
  }

  // The IBAN split into bank code and account number; where the row has
  // those too, they must be the IBAN's.
  bool takeIban(const std::string& iban, std::vector<std::string>& values, CheckedRow& out) const {
    const std::optional<BankConnection> split = splitGermanIban(iban);
    if (!split) {
      failed(out, iban.substr(0, 2) == "DE" || iban.substr(0, 2) == "de"
                      ? "IBAN " + utf8FromCp437(iban) + ": Länge oder Prüfziffern falsch"
                      : "IBAN " + utf8FromCp437(iban) + ": keine deutsche IBAN");
      return false;
    }
    std::string& code = values[kind_.bankCode];
    std::string& account = values[kind_.accountNo];
    if (trimmed(code).empty() && trimmed(account).empty()) {
      code = split->bankCode;
      account = split->accountNo;
      return true;
    }
    const StoredConnection given = readStoredConnection(code, account);
    if (!given.ok() || !(given.connection == *split)) {
      failed(out, "die IBAN passt nicht zu Kontonummer und Bankleitzahl der Zeile");
      return false;
    }
    return true;
  }

  // Bank name and place from the bank data when the file has no such column.
  void fillBank(const BankConnection& c, std::vector<std::string>& values) const {
    if (has(kind_.bankName) && has(kind_.bankPlace)) return;
    const std::optional<BankInfo> bank = banks_.bank(c.bankCode);
    if (!bank) return;
    if (!has(kind_.bankName)) values[kind_.bankName] = bankText(bank->name, kind_.fields[kind_.bankName].width);
    if (!has(kind_.bankPlace)) values[kind_.bankPlace] = bankText(bank->place, kind_.fields[kind_.bankPlace].width);
  }

  const AccountKind& kind_;
  const std::vector<int>& columns_;
  const BankData& banks_;
  std::vector<std::size_t> present_;
};

}  // namespace

CheckedFile checkRows(const AccountKind& kind, const CsvTable& table, const std::vector<std::string>& stored,
                      const BankData& banks) {
  CheckedFile file;
  if (table.rows.empty()) {
    file.fault = "die Datei ist leer";
    return file;
  }
  if (!table.rows[0].fault.empty()) {
    file.fault = "Kopfzeile: " + table.rows[0].fault;
    return file;
  }
  const std::vector<int> columns = columnsOf(kind, table.rows[0].cells, file.fault);
  if (!file.fault.empty()) return file;
  std::map<std::string, std::string> known;
  for (std::size_t n = 0; n < stored.size(); ++n) {
    const StoredConnection c =
        readStoredConnection(storedField(kind, stored[n], kind.bankCode), storedField(kind, stored[n], kind.accountNo));
    if (c.ok())
      known.emplace(keyOf(storedField(kind, stored[n], kind.nameField), c.connection),
                    "schon gespeichert als Satz " + std::to_string(n + 1));
  }
  const RowChecker checker(kind, columns, banks);
  for (std::size_t r = 1; r < table.rows.size(); ++r) file.rows.push_back(checker.check(table.rows[r], known));
  return file;
}

}  // namespace finovar
