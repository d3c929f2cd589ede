#include "tools/export/record_kinds.h"

#include <cctype>
#include <cmath>

#include "addresses/address_records.h"
#include "bank/account_fields.h"
#include "bank/accounts.h"
#include "bank/cheque_record.h"
#include "bank/debit_record.h"
#include "bank/deduction_record.h"
#include "bank/transfer_record.h"
#include "guarantee/guarantee_record.h"
#include "banking/bank_data.h"
#include "engine/descriptor.h"
#include "tools/export/account_columns.h"
#include "tools/export/csv_export.h"

namespace finovar {

namespace {

using Writer = std::function<int(RecordSource&, std::ostream&, std::ostream&, const CsvOptions&)>;

template <typename Record>
Writer writerOf(const RecordLayout<Record>& layout) {
  return [columns = csvColumns(layout), length = static_cast<std::size_t>(layout.length())](
             RecordSource& in, std::ostream& out, std::ostream& err, const CsvOptions& options) {
    return writeCsv(columns, length, in, out, err, options);
  };
}

// The fields an account is entered with as a number in number form (its
// entry step right-aligned), in the order of the layout's fields.
template <typename Record, std::size_t N>
std::vector<std::string_view> numberFormFields(const RecordLayout<Record>& layout,
                                               const std::array<EntryStep, N>& steps) {
  std::vector<std::string_view> names;
  std::size_t step = 0;
  for (const auto& f : layout.fields()) {
    if (std::holds_alternative<Filler>(f.member) || step >= N) continue;
    EntryBlock block;
    block.descriptor = steps[step++].descriptor;
    parseDescriptor(block);
    if (describedField(block).isRightAligned()) names.push_back(f.name);
  }
  return names;
}

// The own accounts and the payees with their IBAN, BIC and account check;
// the note on the IBAN rule once on the error stream when an IBAN was given.
template <typename Record, std::size_t N>
Writer accountWriterOf(const RecordLayout<Record>& layout, const std::array<EntryStep, N>& steps) {
  std::vector<CsvColumn> columns = csvColumns(layout, 0, numberFormFields(layout, steps));
  const auto fieldOf = [&](std::string_view name) {
    for (const CsvColumn& c : columns)
      if (c.name == name) return c;
    return CsvColumn{"", CsvColumn::Holds::Text, 0, 0};
  };
  return [columns, bankCode = fieldOf("BankCode"), accountNo = fieldOf("AccountNo"),
          length = static_cast<std::size_t>(layout.length())](RecordSource& in, std::ostream& out,
                                                               std::ostream& err, const CsvOptions& options) {
    bool wroteIban = false;
    const ExtraColumns extra{accountColumnsHeader(), [&](std::string_view record, CsvOut& csv) {
                               accountColumnCells(record.substr(bankCode.offset, bankCode.width),
                                                  record.substr(accountNo.offset, accountNo.width), options,
                                                  wroteIban, csv);
                             }};
    const int damaged = writeCsv(columns, length, in, out, err, options, &extra);
    // Bank data that name the banks with rules of their own tell them in
    // the check column; only without them is the general note needed.
    if (wroteIban && !(options.banks && options.banks->holdsIbanRules()))
      err << "Hinweis: " << kIbanRuleNote << "\n";
    return damaged;
  };
}

// Without a star the names must be equal apart from case. With one, the name must be the part
// before the star plus exactly two digits: NUEBER.90 has 9 characters, 7 for the prefix and 2
// digits, so it fits NUEBER.* but not UEBER.*, which wants 8.
bool matches(std::string_view pattern, std::string_view name) {
  const std::size_t star = pattern.find('*');
  const auto same = [](std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
        return false;
    return true;
  };
  if (star == std::string_view::npos) return same(pattern, name);
  const std::string_view prefix = pattern.substr(0, star);
  // The length is compared first, so that the two characters tested below exist.
  return name.size() == prefix.size() + 2 && same(prefix, name.substr(0, prefix.size())) &&
         std::isdigit(static_cast<unsigned char>(name[prefix.size()])) &&
         std::isdigit(static_cast<unsigned char>(name[prefix.size() + 1]));
}

// Deductions: one row per position that holds anything, each with its
// deduction's head; a deduction without positions is one row of its own.
// NetTotal is the total the screens, the list and the printout show, the
// sum of the positions' net amounts to the cent; the stored single-precision
// sum can be a cent or more off it.
int writeDeductions(RecordSource& in, std::ostream& out, std::ostream& err, const CsvOptions& options) {
  static const std::vector<CsvColumn> head = csvColumns(deductionLayout());
  static const std::vector<std::vector<CsvColumn>> positions = [] {
    const auto& layout = deductionPositionLayout();
    std::vector<std::vector<CsvColumn>> all;
    for (int k = 0; k < kDeductionPositions; ++k)
      all.push_back(csvColumns(layout, static_cast<std::size_t>(kDeductionPositionsOffset + k * layout.length())));
    return all;
  }();
  static const std::size_t netTotal = [] {
    std::size_t i = 0;
    while (i < head.size() && std::string_view(head[i].name) != "NetTotal") ++i;
    return i;
  }();
  static const std::vector<std::size_t> netAmounts = [] {
    std::vector<std::size_t> offsets;
    for (const std::vector<CsvColumn>& p : positions)
      for (const CsvColumn& c : p)
        if (std::string_view(c.name) == "NetAmount") offsets.push_back(c.offset);
    return offsets;
  }();
  CsvOut csv(out);
  csv.append("InvoiceNo,TransferDate,PayeeName,NetTotal,Reason,Position,PositionNo,Page,ArticleNo,Quantity,UnitPrice,"
             "NetAmount");
  csv.endRow();
  const std::size_t length = kDeductionRecordLength;
  int damaged = 0;
  std::string_view record;
  std::string headCells;
  for (long long n = 1; csv.good() && nextRecord(in, length, n, record, damaged, err); ++n) {
    const auto finite = [&](const std::vector<CsvColumn>& columns) {
      for (const CsvColumn& c : columns)
        if (c.holds != CsvColumn::Holds::Text && !std::isfinite(getSingle(record, c.offset))) return false;
      return true;
    };
    bool good = finite(head);
    for (const std::vector<CsvColumn>& p : positions) good = good && finite(p);
    if (!good) {
      err << "Satz " << n << ": ein Betrag ist keine Zahl, ausgelassen\n";
      ++damaged;
      continue;
    }
    // The head's cells once, then again before each further position that
    // holds anything.
    ShownSum net;
    for (const std::size_t offset : netAmounts) net.add(getSingle(record, offset));
    for (std::size_t i = 0; i < head.size(); ++i) {
      if (i > 0) csv.comma();
      if (i == netTotal) csv.append(exportedAmount(net.totalOrNaN()));
      else csv.cell(record, head[i], options);
    }
    headCells.assign(csv.row());
    bool any = false;
    for (const std::vector<CsvColumn>& p : positions) {
      bool empty = true;
      for (const CsvColumn& c : p)
        empty = empty && (c.holds == CsvColumn::Holds::Text ? isBlankText(record.substr(c.offset, c.width))
                                                            : getSingle(record, c.offset) == 0);
      if (empty) continue;
      if (any) csv.append(headCells);
      any = true;
      csv.append("," + std::to_string(&p - positions.data() + 1));
      for (const CsvColumn& c : p) {
        csv.comma();
        csv.cell(record, c, options);
      }
      csv.endRow();
    }
    if (!any) {
      csv.append(",,,,,,,");
      csv.endRow();
    }
  }
  csv.flush();
  return damaged;
}

}  // namespace

const std::vector<RecordKind>& recordKinds() {
  static const std::vector<RecordKind> kinds = {
      {"benutzer", "benutzer.dat", accountWriterOf(userAccountLayout(), kUserAccountSteps), true},
      {"empfaenger", "Konto.dat", accountWriterOf(payeeAccountLayout(), kPayeeAccountSteps), true},
      {"ueberweisungen", "NUEBER.*", writerOf(transferLayout(Edition::Standard))},
      {"ueberweisungen-erweitert", "UEBER.*", writerOf(transferLayout(Edition::Extended))},
      {"lastschriften", "NLAST.*", writerOf(debitLayout())},
      {"lastschriften-erweitert", "LAST.*", writerOf(debitLayout())},
      {"kuerzungen", "KUERZ.*", writeDeductions},
      {"schecks", "SCHECK.*", writerOf(chequeLayout())},
      {"buergschaften", "GARVEL.DAT", writerOf(guaranteeLayout())},
      {"adressen", "dormix.dat", writerOf(addressLayout())},
      {"termine", "TERMIN.*", writerOf(appointmentLayout())},
  };
  return kinds;
}

const RecordKind* kindOfFile(std::string_view fileName) {
  // Directories are cut off first: data/Konto.dat is matched as Konto.dat.
  const std::size_t slash = fileName.find_last_of('/');
  const std::string_view base = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
  for (const RecordKind& k : recordKinds())
    if (matches(k.pattern, base)) return &k;
  return nullptr;
}

const RecordKind* kindNamed(std::string_view name) {
  for (const RecordKind& k : recordKinds())
    if (name == k.name) return &k;
  return nullptr;
}

}  // namespace finovar
