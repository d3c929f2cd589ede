// The payee register at scale: a lookup that finds the last of 1,000,000
// payees and one that finds none, each against reading the same 180 MB
// file straight through in the same run (goal: within 1.5 times); and the
// listing's cost per line at 1,000 and at 1,000,000 payees (goal: the same
// per line, so nothing is read again from record 1).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bank/accounts.h"
#include "bench/common/record_data.h"
#include "bank/bank_program.h"
#include "platform/host/host.h"
#include "bench/common/ratio_reporter.h"

namespace finovar {
namespace {

constexpr long long kLarge = 1000000;

// A data directory holding a Konto.dat of `count` payees, made once.
using Register = bench::RecordData;

Register& registerOf(long long count) {
  static std::map<long long, std::unique_ptr<Register>> made;
  auto& r = made[count];
  if (!r)
    r = std::make_unique<Register>(kPayeeAccountFile, count, [](long long n) {
      PayeeAccount a;
      a.name = "Empf" + std::to_string(n);
      a.street = "Weg " + std::to_string(n % 100);
      a.city = "Bonn";
      a.accountNo = std::to_string(n);
      return payeeAccountLayout().encode(a);
    });
  return *r;
}

void Lookup(benchmark::State& state, const std::string& key) {
  Register& reg = registerOf(kLarge);
  for (auto _ : state) {
    RecordStore store(reg.dir());
    auto file = store.open(kPayeeAccountFile, payeeAccountLayout().length());
    benchmark::DoNotOptimize(findPayee(*file, key, 11).number);
  }
  state.SetBytesProcessed(state.iterations() * kLarge * 180);
}

void LookupFindsTheLast(benchmark::State& state) { Lookup(state, "Empf" + std::to_string(kLarge)); }
void LookupFindsNone(benchmark::State& state) { Lookup(state, "Niemand"); }

void ReadStraightThrough(benchmark::State& state) {
  Register& reg = registerOf(kLarge);
  std::vector<char> block(64 * 1024);
  for (auto _ : state) {
    int fd = ::open(reg.file().c_str(), O_RDONLY | O_CLOEXEC);
    long long total = 0;
    for (ssize_t n; (n = ::read(fd, block.data(), block.size())) > 0;) total += n;
    ::close(fd);
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(state.iterations() * kLarge * 180);
}

// The whole payee listing of the display function, a key for every line.
void ListingPerLine(benchmark::State& state) {
  const long long count = state.range(0);
  Register& reg = registerOf(count);
  for (auto _ : state) {
    state.PauseTiming();
    TestHost t(reg.dir());
    // "L" from the choice, a key per line, the closing key, then ESC ends.
    t.terminal.type("{Down}{Down}{Down}{Down}{Down}{Enter}l");
    for (long long n = 0; n < count; ++n) t.terminal.press(Key::character(' '));
    t.terminal.type("x{Esc}{Esc}{Enter}");
    state.ResumeTiming();
    try {
      runBankProgram(t.host(), Edition::Standard);
    } catch (const KeyScriptEnded&) {
    }
  }
  state.counters["per_line_ns"] =
      benchmark::Counter(static_cast<double>(count) * state.iterations(), benchmark::Counter::kIsRate |
                                                                              benchmark::Counter::kInvert);
}

// Five runs each; the ratios use the medians, as the machine may be busy.
BENCHMARK(LookupFindsTheLast)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(LookupFindsNone)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(ReadStraightThrough)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(ListingPerLine)->Arg(1000)->Arg(kLarge)->Unit(benchmark::kMillisecond)->Iterations(1);

// The ratios the goals are stated in.
void summary(const bench::Measurements& m) {
  bench::printRatio(m, "lookup finding the last / plain read (medians)", "LookupFindsTheLast",
                    "ReadStraightThrough", "goal <= 1.5");
  bench::printRatio(m, "lookup finding none / plain read (medians)    ", "LookupFindsNone", "ReadStraightThrough",
                    "goal <= 1.5");
  bench::printPerItem(m, "listing per line", "ListingPerLine", "per_line_ns");
}

}  // namespace
}  // namespace finovar

int main(int argc, char** argv) { return finovar::bench::runBenchmarks(argc, argv, finovar::summary); }
