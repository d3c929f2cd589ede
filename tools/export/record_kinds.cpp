#include "tools/export/record_kinds.h"

#include <cctype>
#include <cmath>

#include "addresses/address_records.h"
#include "bank/accounts.h"
#include "bank/cheque_record.h"
#include "bank/debit_record.h"
#include "bank/deduction_record.h"
#include "bank/transfer_record.h"
#include "guarantee/guarantee_record.h"
#include "banking/bank_data.h"
#include "tools/export/account_columns.h"
#include "tools/export/csv_export.h"

namespace finovar {

namespace {

template <typename Record>
std::function<int(RecordSource&, std::ostream&, std::ostream&, const CsvOptions&)> writerOf(
    const RecordLayout<Record>& layout) {
  return [&layout](RecordSource& in, std::ostream& out, std::ostream& err, const CsvOptions& options) {
    return writeCsv(layout, in, out, err, options);
  };
}

// The own accounts and the payees with their IBAN, BIC and account check;
// the note on the IBAN rule once on the error stream when an IBAN was given.
template <typename Record>
std::function<int(RecordSource&, std::ostream&, std::ostream&, const CsvOptions&)> accountWriterOf(
    const RecordLayout<Record>& layout) {
  return [&layout](RecordSource& in, std::ostream& out, std::ostream& err, const CsvOptions& options) {
    bool wroteIban = false;
    const ExtraColumns<Record> extra{accountColumnsHeader(), [&](const Record& r) {
                                       return accountColumnCells(r.bankCode, r.accountNo, options, wroteIban);
                                     }};
    const int damaged = writeCsv(layout, in, out, err, options, &extra);
    if (wroteIban) err << "Hinweis: " << kIbanRuleNote << "\n";
    return damaged;
  };
}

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
  out << "InvoiceNo,TransferDate,PayeeName,NetTotal,Reason,Position,PositionNo,Page,ArticleNo,Quantity,UnitPrice,"
         "NetAmount\r\n";
  const std::size_t length = kDeductionRecordLength;
  int damaged = 0;
  std::string bytes;
  for (long long n = 1; out && nextRecord(in, length, n, bytes, damaged, err); ++n) {
    const DeductionRecord r = decodeDeduction(bytes);
    bool good = std::isfinite(r.netTotal);
    for (const DeductionPosition& p : r.positions)
      good = good && std::isfinite(p.quantity) && std::isfinite(p.unitPrice) && std::isfinite(p.netAmount);
    if (!good) {
      err << "Satz " << n << ": ein Betrag ist keine Zahl, ausgelassen\n";
      ++damaged;
      continue;
    }
    const std::string head = textCell(r.invoiceNo, options) + "," + textCell(r.transferDate, options) + "," +
                             textCell(r.payeeName, options) + "," + exportedAmount(deductionNet(r).totalOrNaN()) + "," +
                             textCell(r.reason, options);
    bool any = false;
    for (int k = 0; k < kDeductionPositions; ++k) {
      const DeductionPosition& p = r.positions[static_cast<std::size_t>(k)];
      const bool empty = exportedText(p.positionNo).empty() && exportedText(p.page).empty() &&
                         exportedText(p.articleNo).empty() && p.quantity == 0 && p.unitPrice == 0 && p.netAmount == 0;
      if (empty) continue;
      any = true;
      out << head << "," << k + 1 << "," << textCell(p.positionNo, options) << "," << textCell(p.page, options)
          << "," << textCell(p.articleNo, options) << ","
          << exportedAmount(p.quantity) << "," << exportedAmount(p.unitPrice) << "," << exportedAmount(p.netAmount)
          << "\r\n";
    }
    if (!any) out << head << ",,,,,,,\r\n";
  }
  return damaged;
}

}  // namespace

const std::vector<RecordKind>& recordKinds() {
  static const std::vector<RecordKind> kinds = {
      {"benutzer", "benutzer.dat", accountWriterOf(userAccountLayout()), true},
      {"empfaenger", "Konto.dat", accountWriterOf(payeeAccountLayout()), true},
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
