// The list of all transfers with its total at 1,000 and at 1,000,000
// transfers: the cost per line should be the same (each line reads the next
// record, never from record 1 again).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "bank/bank_program.h"
#include "bank/transfer_record.h"
#include "bench/common/record_data.h"
#include "platform/host/host.h"
#include "bench/common/ratio_reporter.h"

namespace finovar {
namespace {

// A data directory with a transfer file of `count` transfers of 1990.
std::unique_ptr<bench::RecordData> transferFile(long long count) {
  return std::make_unique<bench::RecordData>(transferFileName(Edition::Standard, "90"), count, [](long long n) {
    TransferRecord r;
    r.partyName = "Empf" + std::to_string(n % 5000);
    r.partyCity = "Bonn";
    r.transferDate = "01.02.1990";
    r.amount = static_cast<float>(n % 1000) + 0.25f;
    return transferLayout(Edition::Standard).encode(r);
  });
}

void ListAllTransfers(benchmark::State& state) {
  const long long count = state.range(0);
  const auto file = transferFile(count);
  for (auto _ : state) {
    state.PauseTiming();
    TestHost t(file->dir(), Date{1990, 6, 15});
    // Item 9, "A" for all, a key per line, the closing key; then ESC ends.
    t.terminal.type("{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}a");
    for (long long n = 0; n < count; ++n) t.terminal.press(Key::character(' '));
    t.terminal.type("x{Esc}{Esc}{Enter}");
    state.ResumeTiming();
    try {
      runBankProgram(t.host(), Edition::Standard);
    } catch (const KeyScriptEnded&) {
    }
  }
  state.counters["per_line"] = benchmark::Counter(static_cast<double>(count) * state.iterations(),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(ListAllTransfers)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

void summary(const bench::Measurements& m) {
  bench::printPerItem(m, "list of all transfers per line", "ListAllTransfers", "per_line");
}

}  // namespace
}  // namespace finovar

int main(int argc, char** argv) { return finovar::bench::runBenchmarks(argc, argv, finovar::summary); }
