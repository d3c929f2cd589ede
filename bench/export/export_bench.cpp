// finovar-export against `cat` of the same file, both run as a user starts
// them in the same run, their output into a file beside it: every kind of record
// file, each about 64 MB of records whose texts fill about half their
// fields (umlauts among them, the account files with a bank code and an
// account number that get their IBAN and check). Printed per kind: the
// medians of seven runs of each and their ratio (goal: at most 6), and the
// export's largest resident memory at a sixteenth of the file and at the
// whole, medians too (goal: about 1, the memory flat in the file's size).
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "addresses/address_records.h"
#include "bank/accounts.h"
#include "bank/cheque_record.h"
#include "bank/debit_record.h"
#include "bank/deduction_record.h"
#include "bank/transfer_record.h"
#include "bench/common/program_run.h"
#include "bench/common/record_data.h"
#include "guarantee/guarantee_record.h"
#include "platform/terminal/cp437.h"
#include "tools/export/record_kinds.h"

namespace {

using namespace finovar;

constexpr long long kFileBytes = 64LL << 20;
constexpr int kRuns = 7;

// A text of record n for a field of `width`: about half of it, words of
// the kind the files hold, an umlaut in every third.
std::string sampleText(long long n, int width) {
  static const char* const words[] = {"Müller", "Hauptstraße", "Rechnung", "Köln", "Beitrag", "Überweisung",
                                      "Schmidt", "Bonn"};
  std::string text;
  for (long long i = n; static_cast<int>(text.size()) < width / 2; i += 3)
    text += std::string(text.empty() ? "" : " ") + words[i % 8];
  text = cp437(text + " " + std::to_string(n));
  text.resize(std::min<std::size_t>(text.size(), static_cast<std::size_t>(width)));
  return text;
}

// Record n of a layout: every text field half filled, every amount a
// value with cents; a bank code and an account number where the record has them.
template <typename Record>
std::string sampleRecord(const RecordLayout<Record>& layout, long long n) {
  Record r{};
  for (const auto& f : layout.fields())
    std::visit(
        [&](auto member) {
          using M = decltype(member);
          if constexpr (std::is_same_v<M, std::string Record::*>) {
            r.*member = sampleText(n, f.width);
          } else if constexpr (!std::is_same_v<M, Filler>) {
            r.*member = static_cast<float>(n % 100000) / 4;
          }
        },
        f.member);
  std::string bytes = layout.encode(r);
  const auto put = [&](const char* field, int width, const std::string& value) {
    const int at = layout.offsetOf(field);
    if (at >= 0) putText(bytes, static_cast<std::size_t>(at), width, value);
  };
  put("BankCode", 8, "37040044");
  put("AccountNo", 10, std::to_string(532013000 + n % 1000));
  return bytes;
}

std::string sampleDeduction(long long n) {
  DeductionRecord r;
  r.invoiceNo = sampleText(n, 10);
  r.transferDate = "01.02.1990";
  r.payeeName = sampleText(n, 20);
  for (int k = 0; k < 4; ++k) {
    DeductionPosition& p = r.positions[static_cast<std::size_t>(k)];
    p.positionNo = std::to_string(k + 1);
    p.page = "2";
    p.articleNo = sampleText(n + k, 12);
    p.quantity = 3, p.unitPrice = 12.5f, p.netAmount = 37.5f;
  }
  r.netTotal = 150;
  r.reason = sampleText(n, 40);
  return encodeDeduction(r);
}

struct Sample {
  const char* kind;  // as --art names it
  std::string file;
  int length;
  std::function<std::string(long long)> record;
};

template <typename Record>
Sample sampleOf(const char* kind, std::string file, const RecordLayout<Record>& layout) {
  return {kind, std::move(file), layout.length(), [&layout](long long n) { return sampleRecord(layout, n); }};
}

std::vector<Sample> samples() {
  return {
      sampleOf("benutzer", kUserAccountFile, userAccountLayout()),
      sampleOf("empfaenger", kPayeeAccountFile, payeeAccountLayout()),
      sampleOf("ueberweisungen", transferFileName(Edition::Standard, "90"), transferLayout(Edition::Standard)),
      sampleOf("ueberweisungen-erweitert", transferFileName(Edition::Extended, "90"),
               transferLayout(Edition::Extended)),
      sampleOf("lastschriften", debitFileName(Edition::Standard, "90"), debitLayout()),
      sampleOf("lastschriften-erweitert", debitFileName(Edition::Extended, "90"), debitLayout()),
      {"kuerzungen", deductionFileName("90"), kDeductionRecordLength, sampleDeduction},
      sampleOf("schecks", chequeFileName("90"), chequeLayout()),
      sampleOf("buergschaften", kGuaranteeFile, guaranteeLayout()),
      sampleOf("adressen", kAddressFile, addressLayout()),
      sampleOf("termine", appointmentFileName(1990), appointmentLayout()),
  };
}

}  // namespace

int main() {
  const std::string exporter = std::string(FINOVAR_BIN_DIR) + "/finovar-export";
  std::printf("finovar-export against cat of the same file (about 64 MB), output into a file, medians of %d runs\n",
              kRuns);
  bool ok = true;
  std::size_t covered = 0;
  for (const Sample& s : samples()) {
    ok = ok && kindOfFile(s.file) && std::string(kindOfFile(s.file)->name) == s.kind;
    ++covered;
    const long long records = kFileBytes / s.length;
    const bench::RecordData small(s.file, records / 16, s.record);
    std::vector<double> smallRss;
    bool smallOk = true;
    for (int i = 0; i < kRuns; ++i) {
      const bench::ProgramRun run = bench::runProgram({exporter, small.file().string()}, "/dev/null");
      smallRss.push_back(run.maxRssKb);
      smallOk = smallOk && run.ok;
    }
    const double smallRssKb = bench::medianOf(smallRss);
    const bench::RecordData data(s.file, records, s.record);
    const std::string out = (data.dir() / "out.csv").string();
    bench::runProgram({"cat", data.file().string()}, out);  // the file in the page cache
    const bench::Compared c =
        bench::comparePrograms({exporter, data.file().string()}, {"cat", data.file().string()}, out, kRuns);
    ok = ok && c.ours.ok && c.peer.ok && smallOk;
    std::printf("  %-25s %8lld records: export %.3f s, cat %.3f s, ratio %5.2f (goal <= 6); "
                "memory %.0f KiB, at 1/16 %.0f KiB, ratio %.2f (goal about 1)\n",
                s.kind, records, c.ours.seconds, c.peer.seconds, c.ours.seconds / c.peer.seconds, c.ours.maxRssKb,
                smallRssKb, c.ours.maxRssKb / smallRssKb);
  }
  if (covered != recordKinds().size()) {
    std::printf("the benchmark covers %zu of %zu kinds\n", covered, recordKinds().size());
    ok = false;
  }
  if (!ok) std::printf("a run failed or a sample's kind is not the one its file names\n");
  return ok ? 0 : 1;
}
