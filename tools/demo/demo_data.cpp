#include "tools/demo/demo_data.h"

#include <fstream>
#include <vector>

#include "addresses/address_records.h"
#include "bank/accounts.h"
#include "bank/cheque_record.h"
#include "bank/debit_record.h"
#include "bank/deduction_record.h"
#include "bank/transfer_record.h"
#include "guarantee/guarantee_record.h"
#include "platform/terminal/cp437.h"

namespace finovar {

namespace {

// Gives DD.MM.YYYY with leading zeros, so date(5, 2, 1990) is "05.02.1990". The ten characters and
// the closing zero fit the buffer for four-digit years.
std::string date(int day, int month, int year) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", day, month, year);
  return buf;
}

// The accounts pass their banks' check-digit methods, so that the demo's
// transfers and debits go whole into a SEPA file. The extra number stands
// right-aligned, as its entry field stores it.
const std::vector<UserAccount>& owners() {
  static const std::vector<UserAccount> all = {
      {cp437("Schreinerei Kühn"), "Lindenweg 4", "8000", cp437("München"), "Stadtsparkasse", cp437("München"), "   1",
       "4713", "70150000", "J"},
      {cp437("Kühn, Martin"), "Lindenweg 4", "8000", cp437("München"), "Volksbank", cp437("München"), "   2",
       "880027", "70190000", "N"},
  };
  return all;
}

const std::vector<PayeeAccount>& payees() {
  static const std::vector<PayeeAccount> all = {
      {"Holzhandel Berger", cp437("Am Sägewerk 2"), "8050", "Freising", "1", "Sparkasse", "Freising", "   1", "123463",
       "70051003", "Kd.-Nr. 5521"},
      {cp437("Stadtwerke München"), "Emmy-Noether-Str. 2", "8000", cp437("München"), "2", "Stadtsparkasse",
       cp437("München"), "   2", "907006", "70150000", "Vertrag 88-113"},
      {"Maier Bau GmbH", "Industriestr. 7", "8011", "Kirchheim", "2", "Raiffeisenbank", "Kirchheim", "   3", "55239",
       "70169465", ""},
      {"Huber, Anna", "Gartenstr. 12", "8000", cp437("München"), "1", "Postbank", cp437("München"), "   4",
       "3344559", "70010080", "Miete Werkstatt"},
      {"Beschlag & Co. KG", "Ringstr. 30", "8900", "Augsburg", "1", "Commerzbank", "Augsburg", "   5", "778902",
       "72040046", ""},
  };
  return all;
}

// Writes the records one after another with nothing between them, replacing an existing file.
// Binary mode keeps the bytes of the layout as they are. An empty list leaves an empty file and
// counts as success.
template <typename Record>
bool writeAll(const std::filesystem::path& path, const RecordLayout<Record>& layout,
              const std::vector<Record>& records, std::string& why) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const Record& r : records) out << layout.encode(r);
  // Flushed before the test, because a full disk may only show when the buffer is written out. A
  // failed open ends in the same test, as the stream then stays in its failed state.
  out.flush();
  if (!out) why = "nicht zu schreiben: " + path.string();
  return static_cast<bool>(out);
}

}  // namespace

bool writeDemoData(const std::filesystem::path& dir, int year, std::string& why) {
  const std::string yy = date(1, 1, year).substr(8, 2);
  std::error_code ec;
  if (!std::filesystem::exists(dir, ec) && !ec && !std::filesystem::create_directories(dir, ec)) {
    why = "das Verzeichnis ist nicht anzulegen: " + dir.string();
    return false;
  }
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (!name.empty() && name[0] != '.') {
      why = "das Verzeichnis ist nicht leer (" + name + ")";
      return false;
    }
  }
  if (ec) {
    why = "das Verzeichnis ist nicht zu lesen: " + dir.string();
    return false;
  }

  std::vector<TransferRecord> standard, extended;
  const struct {
    int owner, payee, day, month;
    float amount;
    std::string text1;
    std::string text2;
  } transfers[] = {
      {0, 0, 15, 1, 1843.20f, "Rechnung 2231 vom 02.01.", "Fichte und Eiche"},
      {0, 1, 31, 1, 212.75f, "Strom Januar", "Vertrag 88-113"},
      {0, 2, 14, 2, 5400.00f, "Abschlag Neubau Halle", "2. Rate"},
      {1, 3, 1, 3, 650.00f, cp437("Miete März"), "Werkstatt"},
      {0, 4, 20, 3, 389.90f, "Rechnung 7/113", "Beschlaege"},
      {0, 0, 2, 4, 977.45f, "Rechnung 2298", "Skonto abgezogen"},
  };
  for (const auto& t : transfers) {
    TransferEntry e;
    e.transferDate = date(t.day, t.month, year);
    e.amount = t.amount;
    e.textLine1 = t.text1;
    e.textLine2 = t.text2;
    e.documentNo1 = t.text1;
    e.documentExtra1 = date(t.day, t.month, year);
    e.remark = t.text2;
    standard.push_back(makeTransferRecord(owners()[t.owner], payees()[t.payee], e));
    extended.push_back(makeTransferRecord(owners()[t.owner], payees()[t.payee], e));
  }

  std::vector<DebitRecord> debits;
  const struct {
    int payee, day, month;
    float amount;
    const char* text;
  } collected[] = {
      {3, 5, 2, 120.00f, "Nebenkosten Februar"}, {2, 28, 2, 2300.00f, "Schrankwand Buero"},
      {0, 10, 4, 86.50f, "Zuschnitt Auftrag 17"}};
  for (const auto& d : collected) {
    DebitEntry e;
    e.debitDate = date(d.day, d.month, year);
    e.amount = d.amount;
    e.textLines[0] = d.text;
    e.textLines[1] = "Schreinerei Kuehn";
    debits.push_back(makeDebitRecord(owners()[0], payees()[d.payee], e));
  }

  std::vector<GuaranteeRecord> guarantees;
  const struct {
    const char* number;
    int returnYear;
    double amount;
    const char* principal;
    const char* project;
  } given[] = {
      {"B-1001", year, 12500.00, "Maier Bau GmbH", "Neubau Halle"},
      {"B-1002", year + 1, 4800.00, "Gemeinde Kirchheim", "Kindergarten"},
      {"B-1003", year + 1, 2150.50, "Huber, Anna", "Umbau Dach"},
      {"B-1004", year + 2, 9900.00, "Maier Bau GmbH", "Lagerhalle Ost"},
  };
  for (const auto& g : given) {
    GuaranteeRecord r;
    r.issueDate = date(1, 3, year);
    r.returnDate = date(31, 12, g.returnYear);
    r.certificateNo = g.number;
    r.accountNumber = "4713";
    r.principal = g.principal;
    r.buildingProject = g.project;
    r.workDone = "Schreinerarbeiten";
    r.guaranteeKind = cp437("Gewährleistung");
    r.securityAmount = g.amount;
    guarantees.push_back(r);
  }

  std::vector<DeductionRecord> deductions(2);
  deductions[0].invoiceNo = "2231";
  deductions[0].transferDate = date(15, 1, year);
  deductions[0].payeeName = "Holzhandel";
  deductions[0].positions[0] = {"1", "1", "F-2040", 4, 38.5f, 154.0f};
  deductions[0].positions[1] = {"3", "1", "E-1110", 1, 96.0f, 96.0f};
  deductions[0].reason = cp437("Bretter beschädigt geliefert");
  deductions[1].invoiceNo = "7113";
  deductions[1].transferDate = date(20, 3, year);
  deductions[1].payeeName = "Beschlag & Co";
  deductions[1].positions[0] = {"2", "1", "SCH-12", 10, 2.35f, 23.5f};
  deductions[1].reason = "Doppelt berechnet";
  for (DeductionRecord& d : deductions) d.netTotal = deductionTotal(d);

  std::vector<ChequeRecord> cheques(2);
  cheques[0] = {"X", "", "", "000123", date(12, 2, year), "4713", "Stadtsparkasse", "Maier Bau GmbH", "Kirchheim",
                1200.0f, "Anzahlung Halle", "", "", ""};
  cheques[1] = {"", "X", "", "000124", date(2, 3, year), "4713", "Stadtsparkasse", "Huber, Anna", cp437("München"),
                85.0f, "Reparatur Tor", "", "", ""};

  std::string deductionBytes;
  for (const DeductionRecord& d : deductions) deductionBytes += encodeDeduction(d);
  {
    std::ofstream out(dir / deductionFileName(yy), std::ios::binary | std::ios::trunc);
    out << deductionBytes;
    if (!out.flush()) {
      why = "nicht zu schreiben: " + (dir / deductionFileName(yy)).string();
      return false;
    }
  }
  const std::vector<Address> addresses = {
      {"Herrn", "Berger", "Franz", "Holzhandel Berger", cp437("Am Sägewerk 2"), "8050", "Freising", "08161/4402",
       "", "08161/4403", "BERGER", "Lieferant Holz", "", ""},
      {"Frau", "Huber", "Anna", "", "Gartenstr. 12", "8000", cp437("München"), "089/551203", date(3, 5, 1951), "",
       "HUBER", "Vermieterin Werkstatt", "", ""},
      {"Firma", "Maier Bau GmbH", "", "Maier Bau GmbH", "Industriestr. 7", "8011", "Kirchheim", "089/903311", "",
       "089/903312", "MAIER", "Auftraggeber Halle", "", ""},
  };
  const std::vector<Appointment> appointments = {
      {date(12, 2, year), "09:00", "01:00", "Maier Bau GmbH", "Abnahme Halle", "Kirchheim", ""},
      {date(3, 5, year), "15:30", "00:30", "Huber", cp437("Mietvertrag verlängern"), "Werkstatt", ""},
      {date(20, 6, year), "08:00", "02:00", "Berger", "Holz aussuchen", "Freising", "Liste mitnehmen"},
  };
  return writeAll(dir / kAddressFile, addressLayout(), addresses, why) &&
         writeAll(dir / appointmentFileName(year), appointmentLayout(), appointments, why) &&
         writeAll(dir / chequeFileName(yy), chequeLayout(), cheques, why) &&
         writeAll(dir / kUserAccountFile, userAccountLayout(), owners(), why) &&
         writeAll(dir / kPayeeAccountFile, payeeAccountLayout(), payees(), why) &&
         writeAll(dir / transferFileName(Edition::Standard, yy), transferLayout(Edition::Standard), standard, why) &&
         writeAll(dir / transferFileName(Edition::Extended, yy), transferLayout(Edition::Extended), extended, why) &&
         writeAll(dir / debitFileName(Edition::Standard, yy), debitLayout(), debits, why) &&
         writeAll(dir / debitFileName(Edition::Extended, yy), debitLayout(), debits, why) &&
         writeAll(dir / "GARVEL.DAT", guaranteeLayout(), guarantees, why);
}

}  // namespace finovar
