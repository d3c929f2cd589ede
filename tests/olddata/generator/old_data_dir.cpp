#include "old_data_dir.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>

#include "bank/accounts.h"
#include "bank/cheque_record.h"
#include "bank/debit_record.h"
#include "bank/deduction_record.h"
#include "bank/transfer_record.h"
#include "guarantee/guarantee_record.h"
#include "platform/terminal/cp437.h"

namespace finovar::olddata {

const std::vector<float>& edgeSingles() {
  static const std::vector<float> edges = {
      1.00499999f, 0.125f,     2.675f,     1.015f,     0.005f,     10.005f,    0.01f,       99999.995f,
      131071.99f,  131072.0f,  131072.01f, 131072.03f, 167772.15f, 167772.16f, 167772.17f,  100000.0f,
      99999.99f,   767335.88f, 899999.99f, 900000.0f,  4.255f,     7896.645f,  12875.415f};
  return edges;
}

const std::vector<double>& edgeDoubles() {
  static const std::vector<double> edges = {0.005,       1.005,      2.675,       1234567.885, 99999999.99,
                                            131072.005,  167772.165, 1.00499999,  8388608.125, 0.125,
                                            999999.995,  100000.0};
  return edges;
}

namespace {

// Bytes the old program left behind in a record's unused parts.
constexpr char kLeftovers[] = {'\x00', '\xE1', '\x8E', '\x1A', 'x', '\xFF'};

class Maker {
 public:
  Maker(const std::filesystem::path& dir, const OldDataShape& shape) : dir_(dir), shape_(shape), rng_(shape.seed) {}

  std::vector<WrittenFile> all() {
    writeAccounts();
    for (int year = shape_.firstYear; year <= shape_.lastYear; ++year) {
      const std::string yy = std::to_string(year % 100 + 100).substr(1);
      for (Edition e : {Edition::Standard, Edition::Extended}) {
        writeTransfers(e, year, yy);
        writeDebits(e, year, yy);
      }
      writeDeductions(year, yy);
      writeCheques(year, yy);
    }
    writeGuarantees();
    return written_;
  }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  template <typename T, std::size_t N>
  const T& oneOf(const T (&items)[N]) {
    return items[pick(static_cast<int>(N))];
  }

  std::string text(std::initializer_list<const char*> words) {
    const char* const* w = words.begin();
    return cp437(w[pick(static_cast<int>(words.size()))]);
  }
  std::string name() {
    return text({"Müller, Jürgen", "Bäckerei Öztürk", "Schröder & Söhne", "Huber", "Weiß GmbH", "Fußmann",
                 "Ärztekammer Süd", "Gärtnerei Grün", "Maier-Lüdenscheidt KG", "Ölhandel Nord"});
  }
  std::string city() {
    return text({"Köln", "München", "Düsseldorf", "Lübeck", "Würzburg", "Saarbrücken", "Bonn"});
  }
  std::string date(int year) {
    const int month = 1 + pick(12), day = 1 + pick(28);
    return std::to_string(day + 100).substr(1) + "." + std::to_string(month + 100).substr(1) + "." +
           std::to_string(year);
  }

  // The edges first, then amounts with two decimals or half a cent more,
  // below `limit`.
  float single(long long i, double limit) {
    const auto& edges = edgeSingles();
    if (i < static_cast<long long>(edges.size()) && edges[i] <= limit) return edges[i];
    const long long cents = std::uniform_int_distribution<long long>(1, static_cast<long long>(limit * 100))(rng_);
    return static_cast<float>(cents / 100.0 + (pick(4) == 0 ? 0.005 : 0.0));
  }

  // How many records a file of this year holds: the later years are fuller.
  long long count(int year) {
    const int span = shape_.lastYear - shape_.firstYear + 1;
    return std::max<long long>(1, shape_.recordsPerFile * (year - shape_.firstYear + 1) / span - pick(3));
  }

  // Leftovers in every byte no field owns: what the old program's buffer held.
  template <typename Record>
  void scribble(std::string& bytes, const RecordLayout<Record>& layout) {
    int at = 0;
    for (const auto& f : layout.fields()) {
      const std::string_view n = f.name;
      if (n == "filler" || n == "unused" || n == "spare")
        for (int i = 0; i < f.width; ++i)
          if (pick(3) == 0) bytes[at + i] = oneOf(kLeftovers);
      at += f.width;
    }
  }

  // Writes the records, and on some files a torn part of one more.
  void file(const std::string& name, const std::vector<std::string>& records) {
    std::ofstream out(dir_ / name, std::ios::binary | std::ios::trunc);
    for (const std::string& r : records) out << r;
    WrittenFile w{name, static_cast<long long>(records.size()), 0};
    if (!records.empty() && pick(shape_.tornOneIn) == 0) {
      w.tornBytes = 1 + pick(static_cast<int>(records.back().size()) - 1);
      out << records.back().substr(0, w.tornBytes);
    }
    written_.push_back(w);
  }

  PaymentAccounts accounts() {
    PaymentAccounts a;
    a.ownName = cp437("Jürgen Weiß");
    a.ownStreet = cp437("Hauptstraße 7");
    a.ownPostCode = "5300";
    a.ownCity = "Bonn";
    a.ownBankName = "Commerzbank";
    a.ownBankPlace = "Bonn";
    a.ownAccountNo = "532013000";
    a.ownBankCode = "37040044";
    a.partyName = name();
    a.partyCity = city();
    a.partyBankCode = "37040044";
    a.partyAccountNo = "532013000";
    a.partyBankName = "Commerzbank";
    a.partyBankPlace = city();
    a.printOwnAccount = pick(2) ? "J" : "N";
    return a;
  }

  void writeAccounts() {
    std::vector<std::string> users, payees;
    for (int i = 0; i < 4; ++i) {
      UserAccount u{name(), cp437("Königsallee 1"), "4000", city(), "Commerzbank", city(), "",
                    std::to_string(532013000 + i), "37040044", "J"};
      std::string b = userAccountLayout().encode(u);
      scribble(b, userAccountLayout());
      users.push_back(b);
    }
    for (int i = 0; i < 30; ++i) {
      PayeeAccount p{name(), cp437("Straße ") + std::to_string(i), "8000", city(), "", "Commerzbank", city(), "",
                     "532013000", "37040044", cp437("Vereinbarung Nr. ") + std::to_string(i)};
      std::string b = payeeAccountLayout().encode(p);
      scribble(b, payeeAccountLayout());
      payees.push_back(b);
    }
    file(kUserAccountFile, users);
    file(kPayeeAccountFile, payees);
  }

  void writeTransfers(Edition e, int year, const std::string& yy) {
    std::vector<std::string> records;
    const long long n = count(year);
    for (long long i = 0; i < n; ++i) {
      TransferRecord r;
      static_cast<PaymentAccounts&>(r) = accounts();
      r.textLine1 = cp437("Rechnung Nr. ") + std::to_string(4711 + i);
      r.textLine2 = cp437("Grüße aus Köln");
      r.documentNo1 = "R-" + std::to_string(i);
      r.remark = cp437("Überweisung");
      r.transferDate = date(year);
      r.amount = single(i, 100000.0);
      std::string b = transferLayout(e).encode(r);
      scribble(b, transferLayout(e));
      records.push_back(b);
    }
    file(transferFileName(e, yy), records);
  }

  void writeDebits(Edition e, int year, const std::string& yy) {
    std::vector<std::string> records;
    const long long n = count(year);
    for (long long i = 0; i < n; ++i) {
      DebitRecord r;
      static_cast<PaymentAccounts&>(r) = accounts();
      r.textLine1 = cp437("Beitrag für ") + std::to_string(year);
      r.textLine2 = cp437("Mitgliedsnr. ") + std::to_string(100 + i);
      if (e == Edition::Extended) r.textLine3 = cp437("Gebühr März"), r.textLine4 = "";
      r.debitDate = date(year);
      r.amount = single(i, 100000.0);
      std::string b = debitLayout().encode(r);
      scribble(b, debitLayout());
      records.push_back(b);
    }
    file(debitFileName(e, yy), records);
  }

  void writeDeductions(int year, const std::string& yy) {
    std::vector<std::string> records;
    const long long n = count(year) / 2 + 1;
    for (long long i = 0; i < n; ++i) {
      DeductionRecord r;
      r.invoiceNo = std::to_string(1000 + i);
      r.transferDate = date(year);
      r.payeeName = name();
      r.reason = cp437("Mängel an der Lieferung");
      const int used = 1 + pick(kDeductionPositions);
      for (int p = 0; p < used; ++p) {
        DeductionPosition& pos = r.positions[p];
        pos.positionNo = std::to_string(p + 1);
        pos.page = std::to_string(1 + pick(9));
        pos.articleNo = "A-" + std::to_string(pick(99999));
        pos.quantity = static_cast<float>(1 + pick(12)) + (pick(3) == 0 ? 0.5f : 0.0f);
        pos.unitPrice = single(i * kDeductionPositions + p, 9999.0);
        pos.netAmount = pos.quantity * pos.unitPrice;
        r.netTotal += pos.netAmount;
      }
      std::string b = encodeDeduction(r);
      scribble(b, deductionLayout());
      records.push_back(b);
    }
    file(deductionFileName(yy), records);
  }

  void writeCheques(int year, const std::string& yy) {
    std::vector<std::string> records;
    const long long n = count(year) / 2 + 1;
    for (long long i = 0; i < n; ++i) {
      ChequeRecord r;
      (pick(3) == 0 ? r.euroChequeMark : pick(2) ? r.cashChequeMark : r.vrChequeMark) = "X";
      r.chequeNo = std::to_string(100 + i);
      r.issueDate = date(year);
      r.accountNo = "532013000";
      r.bank = "Commerzbank";
      r.payeeName = name();
      r.place = city();
      r.amount = single(i, 900000.0);
      r.reasonLine1 = cp437("Anzahlung Küche");
      std::string b = encodeCheque(r);
      scribble(b, chequeLayout());
      records.push_back(b);
    }
    file(chequeFileName(yy), records);
  }

  void writeGuarantees() {
    std::vector<std::string> records;
    const long long n = shape_.recordsPerFile;
    const auto& edges = edgeDoubles();
    for (long long i = 0; i < n; ++i) {
      GuaranteeRecord r;
      const int year = shape_.firstYear + pick(shape_.lastYear - shape_.firstYear + 1);
      r.issueDate = date(year);
      r.returnDate = date(std::min(year + 1 + pick(3), shape_.lastYear));
      r.extraText = cp437("gemäß VOB");
      r.securityAmount = i < static_cast<long long>(edges.size())
                             ? edges[i]
                             : std::uniform_int_distribution<long long>(1, 50000000)(rng_) / 100.0 +
                                   (pick(4) == 0 ? 0.005 : 0.0);
      r.certificateNo = "B-" + std::to_string(7000 + i);
      r.accountNumber = std::to_string(100000 + i);
      r.principal = name();
      r.buildingProject = cp437("Neubau Schloßstraße ") + std::to_string(i);
      r.workDone = cp437("Rohbau, Gerüst");
      r.secondAmount = r.securityAmount / 2;
      r.thirdAmount = 0;
      r.guaranteeKind = cp437("Gewährleistung");
      std::string b = guaranteeLayout().encode(r);
      scribble(b, guaranteeLayout());
      records.push_back(b);
    }
    file(kGuaranteeFile, records);
  }

  std::filesystem::path dir_;
  OldDataShape shape_;
  std::mt19937 rng_;
  std::vector<WrittenFile> written_;
};

}  // namespace

std::vector<WrittenFile> writeOldDataDirectory(const std::filesystem::path& dir, const OldDataShape& shape) {
  std::filesystem::create_directories(dir);
  return Maker(dir, shape).all();
}

}  // namespace finovar::olddata
