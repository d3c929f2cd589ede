// finovar-import against a peer in the same run: python3 with its csv
// module reading the same file (100,000 and 1,000,000 payees with German
// column names) and writing the same fixed-width records of 180 bytes.
// Printed: the medians of the runs of each (time and the largest resident
// memory), the ratio of the import's time to the peer's (goal: at most
// 0.5) and the import's memory at 1,000,000 rows against 100,000 (goal:
// flat, about 1; what grows is the duplicate check's hash of a few bytes a
// row).
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/common/program_run.h"

namespace {

// The peer: the same columns into the same record layout, a set of name and
// account against duplicates, as the import keeps.
constexpr const char* kPeer = R"(import csv, sys
seen = set()
with open(sys.argv[1], newline='', encoding='cp1252') as f, open(sys.argv[2], 'wb') as out:
    rows = csv.reader(f, delimiter=';')
    next(rows)
    for name, street, plz, city, iban in rows:
        account, code = iban[12:].lstrip('0'), iban[4:12]
        if (name, code, account) in seen:
            continue
        seen.add((name, code, account))
        record = (name.ljust(26) + street.ljust(26) + plz.ljust(4) + city.ljust(18) + '1   ' +
                  'Commerzbank'.ljust(20) + 'Berlin'.ljust(20) + ' ' * 4 + account.ljust(10) + code + ' ' * 40)
        out.write(record.encode('cp437', 'replace'))
)";

struct Medians {
  double seconds, maxRssKb;
  bool ok;
};

// `runs` runs, each on a data directory without Konto.dat.
Medians medians(const std::vector<std::string>& argv, const std::filesystem::path& dir, int runs) {
  std::vector<double> seconds, rss;
  bool ok = true;
  for (int i = 0; i < runs; ++i) {
    std::filesystem::remove(dir / "Konto.dat");
    std::filesystem::remove(dir / "peer.dat");
    const finovar::bench::ProgramRun m = finovar::bench::runProgram(argv, "/dev/null", dir);
    ok = ok && m.ok;
    seconds.push_back(m.seconds);
    rss.push_back(m.maxRssKb);
  }
  return {finovar::bench::medianOf(seconds), finovar::bench::medianOf(rss), ok};
}

// Payees of a spreadsheet in Windows-1252: German names, an umlaut in each
// row, an IBAN for the account.
void writeCsv(const std::filesystem::path& path, long long rows) {
  std::ofstream out(path, std::ios::binary);
  out << "Name;Stra\xDF" "e;PLZ;Ort;IBAN\r\n";
  std::string line;
  for (long long i = 0; i < rows; ++i) {
    line = "M\xFCller " + std::to_string(i) + ";Hauptstra\xDF" "e " + std::to_string(i % 200 + 1) + ";" +
           std::to_string(1000 + i % 9000) + ";K\xF6ln;DE89370400440532013000\r\n";
    out << line;
  }
}

}  // namespace

int main() {
  const auto dir = std::filesystem::temp_directory_path() / ("finovar-import-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "peer.py") << kPeer;
  const std::string import = std::string(FINOVAR_BIN_DIR) + "/finovar-import";
  double rss100k = 0;
  bool ok = true;
  for (const long long rows : {100000LL, 1000000LL}) {
    writeCsv(dir / "in.csv", rows);
    const int runs = rows > 100000 ? 3 : 5;
    const Medians ours = medians({import, "in.csv", "--ja"}, dir, runs);
    const Medians peer = medians({"python3", "peer.py", "in.csv", "peer.dat"}, dir, runs);
    ok = ok && ours.ok && peer.ok;
    std::printf("%lld rows: finovar-import %.3f s, %.0f KB; python3 csv %.3f s, %.0f KB\n", rows, ours.seconds,
                ours.maxRssKb, peer.seconds, peer.maxRssKb);
    std::printf("import time / python3 time at %lld rows: %.2f (goal at most 0.5)\n", rows,
                peer.seconds > 0 ? ours.seconds / peer.seconds : 0.0);
    if (rows == 100000) rss100k = ours.maxRssKb;
    else if (rss100k > 0) std::printf("import memory 1,000,000 / 100,000 rows: %.2f (goal: flat, about 1)\n", ours.maxRssKb / rss100k);
  }
  std::filesystem::remove_all(dir);
  if (!ok) std::printf("a run failed\n");
  return ok ? 0 : 1;
}
