// A search through a large record file: every record read through
// RecordFile::read looking for a name that is not there, against reading
// the same file straight through in 64 KiB blocks (as `cat FILE >
// /dev/null` does). The read-ahead should keep the search within 1.5 times
// the plain read, with far fewer system calls than records.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/record_file.h"

namespace finovar {
namespace {

constexpr int kRecordLength = 180;
constexpr long long kRecords = 1000000;
constexpr const char* kFileName = "Konto.dat";

// The data directory with the file, made once for the whole run.
class BenchData {
 public:
  BenchData() {
    std::string pattern = (std::filesystem::temp_directory_path() / "finovar-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    dir_ = pattern;
    int fd = ::open((dir_ / kFileName).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    std::string block;
    for (long long n = 1; n <= kRecords; ++n) {
      std::string rec = "Empfaenger " + std::to_string(n);
      rec.resize(kRecordLength, ' ');
      block += rec;
      if (block.size() >= (1 << 20) || n == kRecords) {
        if (::write(fd, block.data(), block.size()) != static_cast<ssize_t>(block.size())) std::abort();
        block.clear();
      }
    }
    ::close(fd);
  }
  ~BenchData() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

BenchData& data() {
  static BenchData d;
  return d;
}

// Counts the calls a record file makes.
class CountingIo : public FileIo {
 public:
  int open(const std::filesystem::path& p, bool create) override { return ++calls, real.open(p, create); }
  long long size(int fd) override { return ++calls, real.size(fd); }
  long long pread(int fd, void* b, std::size_t n, long long o) override {
    return ++calls, real.pread(fd, b, n, o);
  }
  long long pwrite(int fd, const void* b, std::size_t n, long long o) override {
    return ++calls, real.pwrite(fd, b, n, o);
  }
  int sync(int fd) override { return ++calls, real.sync(fd); }
  void close(int fd) override { ++calls, real.close(fd); }
  FileIo& real = systemFileIo();
  long long calls = 0;
};

void SearchThroughRecordFile(benchmark::State& state) {
  const char wanted[] = "Niemand";
  CountingIo io;
  long long searches = 0;
  for (auto _ : state) {
    RecordStore store(data().dir(), io);
    auto file = store.open(kFileName, kRecordLength);
    long long count = file->count();
    std::string record;
    long long found = 0;
    for (long long n = 1; n <= count; ++n) {
      if (!file->read(n, record)) break;
      if (std::memcmp(record.data(), wanted, sizeof wanted - 1) == 0) found = n;
    }
    benchmark::DoNotOptimize(found);
    store.closeAll();
    ++searches;
  }
  state.counters["syscalls"] = static_cast<double>(io.calls) / static_cast<double>(searches);
  state.SetBytesProcessed(state.iterations() * kRecords * kRecordLength);
}

void ReadFileStraightThrough(benchmark::State& state) {
  std::vector<char> block(64 * 1024);
  long long calls = 0, reads = 0;
  for (auto _ : state) {
    int fd = ::open((data().dir() / kFileName).c_str(), O_RDONLY | O_CLOEXEC);
    long long total = 0;
    for (;;) {
      ssize_t n = ::read(fd, block.data(), block.size());
      ++calls;
      if (n <= 0) break;
      total += n;
    }
    ::close(fd);
    calls += 2;
    benchmark::DoNotOptimize(total);
    ++reads;
  }
  state.counters["syscalls"] = static_cast<double>(calls) / static_cast<double>(reads);
  state.SetBytesProcessed(state.iterations() * kRecords * kRecordLength);
}

BENCHMARK(SearchThroughRecordFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(ReadFileStraightThrough)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);

// Keeps the times of each benchmark for the ratio printed at the end (of
// the medians, as the machine may be busy with other work meanwhile).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration)
        times_[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
    ConsoleReporter::ReportRuns(runs);
  }
  std::optional<double> median(const std::string& name) const {
    auto it = times_.find(name);
    if (it == times_.end() || it->second.empty()) return std::nullopt;
    std::vector<double> t = it->second;
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
  }

 private:
  std::map<std::string, std::vector<double>> times_;
};

}  // namespace
}  // namespace finovar

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  finovar::data();  // the file is made before any timing starts
  finovar::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::optional<double> search = reporter.median("SearchThroughRecordFile");
  std::optional<double> plain = reporter.median("ReadFileStraightThrough");
  if (search && plain && *plain > 0) {
    std::cout << std::flush;
    std::printf("search / plain read (medians): %.2f (goal: within 1.5)\n", *search / *plain);
  }
  benchmark::Shutdown();
  return 0;
}
