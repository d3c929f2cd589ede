// A search through a large record file: every record read in place
// (RecordFile::view) looking for a name that is not there, against reading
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

#include "bench/common/record_data.h"
#include "platform/files/record_file.h"
#include "records/record_scan.h"
#include "bench/common/ratio_reporter.h"

namespace finovar {
namespace {

constexpr int kRecordLength = 180;
constexpr long long kRecords = 1000000;
constexpr const char* kFileName = "Konto.dat";

// The data directory with the file, made once for the whole run.
bench::RecordData& data() {
  static bench::RecordData d(kFileName, kRecords, [](long long n) {
    std::string rec = "Empfaenger " + std::to_string(n);
    rec.resize(kRecordLength, ' ');
    return rec;
  });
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
    // The suite's searches read each record in place (no copy).
    const ScanEnd end = scanRecords(*file, [&](std::string_view record) {
      return std::memcmp(record.data(), wanted, sizeof wanted - 1) == 0;
    });
    benchmark::DoNotOptimize(end.match);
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
void summary(const bench::Measurements& m) {
  bench::printRatio(m, "search / plain read (medians)", "SearchThroughRecordFile", "ReadFileStraightThrough",
                    "goal: within 1.5");
}

}  // namespace
}  // namespace finovar

int main(int argc, char** argv) {
  // The file is made before any timing starts.
  return finovar::bench::runBenchmarks(argc, argv, finovar::summary, [] { finovar::data(); });
}
