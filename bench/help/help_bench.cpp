// The help program's record counts at 1,000,000 records in each of the five
// bank files against the same counts at one record each (goal: about 1, the
// counts read only the file lengths). The large files are sparse.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "help/bank_help.h"

namespace {

using finovar::TestHost;

// Times the counting of records in five bank files, once with a million records in each and once
// with one. A Files object creates the files at their full length in a scratch directory and owns
// the host that looks at them; it is set up before the timing loop and removed after it. The
// reporter keeps the median of each benchmark and prints their ratio at the end.
struct Files {
  explicit Files(long long records) {
    std::string pattern = (std::filesystem::temp_directory_path() / "finovar-help-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    dir = pattern;
    const std::pair<const char*, int> files[] = {
        {"benutzer.dat", 150}, {"Konto.dat", 180}, {"NUEBER.90", 412}, {"KUERZ.90", 600}, {"SCHECK.90", 300}};
    for (const auto& [name, length] : files) {
      // resize_file needs an existing file, so an empty one is created first. Growing it writes no
      // records: 1,000,000 x 600 sets a length of 600,000,000 bytes without filling them.
      std::ofstream(dir / name).close();
      std::filesystem::resize_file(dir / name, static_cast<std::uintmax_t>(records * length));
    }
    host = std::make_unique<TestHost>(dir);
  }
  ~Files() {
    // The host goes before its directory is deleted; left to member destruction, it would outlive
    // the files.
    host.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::filesystem::path dir;
  std::unique_ptr<TestHost> host;
};

void count(benchmark::State& state, long long records) {
  Files files(records);
  // The counts come back as text with a leading blank, so a million is compared as " 1000000".
  const std::string expected = " " + std::to_string(records);
  for (auto _ : state) {
    finovar::BankCounts c = finovar::countBankFiles(files.host->host(), finovar::EditionSetting::Standard);
    if (c.transfers != expected || c.deductions != expected) state.SkipWithError("wrong count");
    benchmark::DoNotOptimize(c);
  }
}

void CountAMillionRecordsEach(benchmark::State& state) { count(state, 1000000); }
void CountOneRecordEach(benchmark::State& state) { count(state, 1); }

// Only the aggregates of the five repetitions reach the reporter, which is why it picks out the
// "median" row instead of collecting single runs.
BENCHMARK(CountAMillionRecordsEach)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(CountOneRecordEach)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (r.aggregate_name == "median") medians_[r.run_name.function_name] = r.GetAdjustedRealTime();
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    // Stays 0 if the one-record benchmark did not run, and no ratio is printed then.
    if (medians_["CountOneRecordEach"] > 0)
      std::printf("counts at 1,000,000 records / at 1 record (medians): %.2f (goal: about 1)\n",
                  medians_["CountAMillionRecordsEach"] / medians_["CountOneRecordEach"]);
  }

 private:
  std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
