#include "tools/sepa/mandates.h"

#include <sys/stat.h>

#include <array>

#include "banking/iban.h"
#include "banking/sepa_text.h"
#include "banking/stored_connection.h"
#include "platform/files/record_file.h"
#include "platform/terminal/cp437.h"
#include "tools/sepa/mandate_csv.h"
#include "tools/sepa/payment.h"

namespace finovar {

namespace {

std::string keyOf(std::string_view name, std::string_view account, std::string_view code) {
  return trimmed(name) + '\n' + trimmed(account) + '\n' + trimmed(code);
}

// A payer of the mandates file: the name in capitals (ASCII letters), the
// connection in digits.
std::string listedKey(std::string_view name, const BankConnection& c) {
  std::string key = trimmed(name);
  for (char& ch : key)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return key + '\n' + c.bankCode + '\n' + c.accountNo;
}

std::string capitalsOf(std::string_view cp437) {
  std::string out = utf8FromCp437(std::string(trimmed(cp437)));
  for (char& ch : out)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return out;
}

enum Column { kReference, kSigned, kSequence, kName, kAccount, kCode, kIban, kColumns };

// The column a header cell names, or -1.
int columnNamed(std::string_view cell) {
  const std::string c = capitalsOf(cell);
  if (c == "MANDATSREFERENZ" || c == "MANDAT") return kReference;
  if (c == "UNTERSCHRIEBEN AM" || c == "DATUM") return kSigned;
  if (c == "SEQUENZ") return kSequence;
  if (c == "NAME") return kName;
  if (c == "KONTONUMMER" || c == "KONTO") return kAccount;
  if (c == "BLZ" || c == "BANKLEITZAHL") return kCode;
  if (c == "IBAN") return kIban;
  return -1;
}

// "TT.MM.JJJJ" or "JJJJ-MM-TT".
std::optional<Date> dateCell(const std::string& text) {
  if (const std::optional<Date> d = parseDisplayDate(text)) return d;
  return parseIsoDate(text);
}

}  // namespace

MandateBook MandateBook::read(const std::filesystem::path& dir) {
  MandateBook book;
  const std::filesystem::path path = RecordStore::resolve(dir, kPayeeAccountFile);
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return book;
  FileIo& io = systemFileIo();
  const int fd = io.openForReading(path);
  if (fd < 0) return book;
  RecordFile file(io, path, payeeAccountLayout().length(), fd);
  const long long count = file.count();
  for (long long n = 1; n <= count; ++n) {
    const std::string_view bytes = file.view(n);
    if (bytes.empty()) break;
    book.add(n, payeeAccountLayout().decode(bytes));
  }
  return book;
}

void MandateBook::add(long long number, const PayeeAccount& p) {
  payees_.try_emplace(keyOf(p.name, p.accountNo, p.bankCode), Entry{number, p.agreement});
}

bool MandateBook::readFile(const std::string& path, std::ostream& err, std::string& problem) {
  std::string readAs;
  const std::optional<std::vector<MandateCsvRow>> rows = readMandateCsv(path, problem, readAs);
  if (!rows) return false;
  err << path << " gelesen als " << readAs << ".\n";
  if (rows->empty()) {
    problem = path + " ist leer; die erste Zeile nennt die Spalten (Mandatsreferenz;Unterschrieben am;Sequenz;"
              "Name;Kontonummer;BLZ oder IBAN)";
    return false;
  }
  std::array<int, kColumns> at;
  at.fill(-1);
  const std::vector<std::string>& header = rows->front().cells;
  for (std::size_t i = 0; i < header.size(); ++i)
    if (const int c = columnNamed(header[i]); c >= 0 && at[c] < 0) at[c] = static_cast<int>(i);
  const char* missing = at[kReference] < 0 ? "Mandatsreferenz"
                        : at[kSigned] < 0  ? "Unterschrieben am (oder Datum)"
                        : at[kName] < 0    ? "Name"
                        : (at[kIban] < 0 && (at[kAccount] < 0 || at[kCode] < 0)) ? "Kontonummer und BLZ (oder IBAN)"
                                                                                 : nullptr;
  if (missing) {
    problem = path + ": die erste Zeile nennt keine Spalte " + std::string(missing);
    return false;
  }
  std::unordered_map<std::string, long long> lineOf;
  for (std::size_t r = 1; r < rows->size(); ++r) {
    const MandateCsvRow& row = (*rows)[r];
    const auto cell = [&](Column c) {
      return at[c] >= 0 && static_cast<std::size_t>(at[c]) < row.cells.size()
                 ? trimmed(row.cells[static_cast<std::size_t>(at[c])])
                 : std::string();
    };
    const std::string name = cell(kName);
    std::optional<BankConnection> connection;
    std::string connectionFault;
    if (const std::string iban = cell(kIban); !iban.empty()) {
      connection = splitGermanIban(iban);
      if (!connection) connectionFault = "IBAN " + utf8FromCp437(iban) + ": keine gültige deutsche IBAN";
    } else if (const StoredConnection stored = readStoredConnection(cell(kCode), cell(kAccount)); stored.ok()) {
      connection = stored.connection;
    } else {
      connectionFault = stored.fault;
    }
    // The payer of the row, when its name and account can be read: a row of
    // his that does not count leaves him without a mandate rather than with
    // the one of the payee file, which he did not sign for this creditor.
    std::optional<std::string> payer;
    if (!name.empty() && connection) payer = listedKey(name, *connection);
    const auto fault = [&](const std::string& why) {
      err << path << " Zeile " << row.line << ": " << why << "; die Zeile gilt nicht\n";
      if (payer) refused_.try_emplace(*payer, row.line);
    };
    if (!row.fault.empty()) {
      fault(row.fault);
      continue;
    }
    Mandate m;
    m.reference = cell(kReference);
    const std::string signedText = cell(kSigned), sequence = cell(kSequence);
    if (m.reference.empty()) {
      fault("keine Mandatsreferenz");
      continue;
    }
    if (m.reference.size() > 35 || sepaText(m.reference, 35) != m.reference ||
        m.reference.find(' ') != std::string::npos) {
      fault("die Mandatsreferenz \"" + utf8FromCp437(m.reference) +
            "\" hat mehr als 35 Zeichen oder Zeichen, die eine Bank nicht nimmt (erlaubt: A-Z, a-z, 0-9 und "
            "' : ? , - ( + . ) /)");
      continue;
    }
    m.signedOn = dateCell(signedText);
    if (!m.signedOn) {
      fault("\"" + utf8FromCp437(signedText) + "\" ist kein Tag (TT.MM.JJJJ)");
      continue;
    }
    if (!sequence.empty() && sequence != "FRST" && sequence != "RCUR" && sequence != "OOFF" && sequence != "FNAL") {
      fault("Sequenz \"" + utf8FromCp437(sequence) + "\": erwartet wird FRST, RCUR, OOFF oder FNAL");
      continue;
    }
    m.sequence = sequence;
    if (name.empty()) {
      fault("kein Name");
      continue;
    }
    if (!payer) {
      fault(connectionFault);
      continue;
    }
    m.source = path + " Zeile " + std::to_string(row.line);
    const std::string& key = *payer;
    if (const auto seen = lineOf.find(key); seen != lineOf.end()) {
      err << path << " Zeile " << row.line << ": der Zahlungspflichtige steht schon in Zeile " << seen->second
          << "; die Zeile gilt nicht\n";
      continue;
    }
    lineOf.emplace(key, row.line);
    listed_.emplace(key, std::move(m));
  }
  return true;
}

std::optional<Mandate> MandateBook::mandateFor(const DebitRecord& r, std::size_t length) const {
  if (!listed_.empty() || !refused_.empty()) {
    const StoredConnection stored = readStoredConnection(r.partyBankCode, r.partyAccountNo);
    if (stored.ok()) {
      const std::string key = listedKey(r.partyName, stored.connection);
      if (const auto it = listed_.find(key); it != listed_.end()) return it->second;
      if (const auto it = refused_.find(key); it != refused_.end()) {
        Mandate none;
        none.refusedLine = it->second;
        return none;
      }
    }
  }
  const auto it = payees_.find(keyOf(r.partyName, r.partyAccountNo, r.partyBankCode));
  if (it == payees_.end()) return std::nullopt;
  Mandate m;
  m.reference = sepaReference(it->second.agreement, length);
  if (m.reference.empty()) m.reference = "KONTO-" + std::to_string(it->second.number);
  m.source = "Konto.dat";
  return m;
}

}  // namespace finovar
