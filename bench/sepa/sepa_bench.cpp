// A transfer file as a SEPA file against the export of the same file as
// CSV, both run as the programs a user starts, in the same run: 10,000 and
// 100,000 transfers of the standard edition, from two own accounts over 30
// days to 500 payees. Printed: the medians of five runs of each (time and
// the largest resident memory), the ratio of SEPA to export (goal: the same
// order, below 10), and SEPA's memory at 100,000 against 10,000 (goal:
// about 1, the memory flat in the file's size).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bank/transfer_record.h"
#include "bench/common/program_run.h"
#include "bench/common/record_data.h"

namespace {

using namespace finovar;

struct Medians {
  double seconds, maxRssKb;
  bool ok;
};

Medians medians(const std::vector<std::string>& argv, const std::filesystem::path& dir, const std::string& out) {
  std::vector<double> seconds, rss;
  bool ok = true;
  for (int i = 0; i < 5; ++i) {
    const bench::ProgramRun m = bench::runProgram(argv, out, dir);
    ok = ok && m.ok;
    seconds.push_back(m.seconds);
    rss.push_back(m.maxRssKb);
  }
  return {bench::medianOf(seconds), bench::medianOf(rss), ok};
}

TransferRecord transfer(long long n) {
  static const char* const accounts[] = {"532013000", "9290701"};
  TransferRecord r;
  r.ownName = "Hans Meyer";
  r.ownAccountNo = accounts[n % 2];
  r.ownBankCode = "37040044";
  r.partyName = "Empfaenger " + std::to_string(n % 500);
  r.partyCity = "Bonn";
  r.partyAccountNo = "532013000";
  r.partyBankCode = "37040044";
  r.textLine1 = "Rechnung " + std::to_string(n);
  r.textLine2 = "Kundennummer 4711";
  char date[16];
  std::snprintf(date, sizeof date, "%02lld.06.2026", 1 + n % 30);
  r.transferDate = date;
  r.amount = static_cast<float>(n % 1000) + 0.25f;
  return r;
}

}  // namespace

int main() {
  ::setenv("FINOVAR_DATE", "2026-06-15", 1);  // for both programs
  const std::string bin = FINOVAR_BIN_DIR;
  double sepaRss[2] = {0, 0};
  const long long sizes[2] = {10000, 100000};
  bool ok = true;
  for (int k = 0; k < 2; ++k) {
    const bench::RecordData data(transferFileName(Edition::Standard, "26"), sizes[k],
                                 [](long long n) { return transferLayout(Edition::Standard).encode(transfer(n)); });
    const Medians sepa = medians({bin + "/finovar-sepa", "NUEBER.26", "-o", "out.xml"}, data.dir(), "/dev/null");
    const Medians csv = medians({bin + "/finovar-export", "NUEBER.26"}, data.dir(), (data.dir() / "out.csv").string());
    ok = ok && sepa.ok && csv.ok;
    sepaRss[k] = sepa.maxRssKb;
    std::printf("%lld transfers: SEPA %.3f s, %.0f KiB; export %.3f s, %.0f KiB (time ratio %.2f, goal below 10)\n",
                sizes[k], sepa.seconds, sepa.maxRssKb, csv.seconds, csv.maxRssKb, sepa.seconds / csv.seconds);
  }
  std::printf("SEPA memory at 100,000 against 10,000 transfers: ratio %.2f (goal about 1)\n", sepaRss[1] / sepaRss[0]);
  if (!ok) std::printf("a run failed\n");
  return ok ? 0 : 1;
}
