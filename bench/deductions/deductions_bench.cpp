// Deductions and cheques at scale: the lists' cost per line at 1,000 and at
// 1,000,000 records (goal: the same per line, nothing read again from
// record 1), and the look-up by number through the program finding the last
// of 1,000,000 records, against reading the same file straight through in
// the same run (goal: within 1.5 times).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bank/bank_program.h"
#include "bank/cheque_record.h"
#include "bank/deduction_record.h"
#include "bench/common/record_data.h"
#include "platform/host/host.h"
#include "bench/common/ratio_reporter.h"

namespace finovar {
namespace {

// Measures the bank program by feeding it typed key scripts over generated record files and
// letting it run until the script is used up or the program returns. A file is built once per size
// and then shared, so a look-up and the plain read it is compared with go through the same bytes.
// The benchmarks only deliver times and counters; the reporter gathers them as they come in and
// prints the ratios after the last one. It finds results by benchmark name, so the registrations
// and the reporter's strings have to agree.
constexpr long long kLarge = 1000000;

// Builds the file at the first call for a size and hands out the same one afterwards. Callers
// fetch it before their timing loop, so writing it is not measured. The static map keeps the
// scratch directories until normal process exit, when RecordData's destructor removes them.
bench::RecordData& deductions(long long count) {
  static std::map<long long, std::unique_ptr<bench::RecordData>> made;
  auto& d = made[count];
  if (!d)
    d = std::make_unique<bench::RecordData>(deductionFileName("90"), count, [](long long n) {
      DeductionRecord r;
      r.invoiceNo = std::to_string(n);
      r.transferDate = "15.06.1990";
      r.payeeName = "Empf" + std::to_string(n % 5000);
      r.positions[0] = {"1", "1", "A-1", 2, 5, 10};
      r.netTotal = 10;
      return encodeDeduction(r);
    });
  return *d;
}

bench::RecordData& cheques(long long count) {
  static std::map<long long, std::unique_ptr<bench::RecordData>> made;
  auto& d = made[count];
  if (!d)
    d = std::make_unique<bench::RecordData>(chequeFileName("90"), count, [](long long n) {
      ChequeRecord c;
      c.euroChequeMark = "X";
      c.chequeNo = std::to_string(n);
      c.issueDate = "15.06.1990";
      c.accountNo = "4711";
      c.payeeName = "Empf" + std::to_string(n % 5000);
      c.amount = static_cast<float>(n % 1000) + 0.5f;
      return encodeCheque(c);
    });
  return *d;
}

// Item n lies n - 1 steps below the first, where the script assumes the cursor starts: item 13
// gives twelve {Down} and one {Enter}, item 1 just {Enter}.
std::string menuItem(int n) {
  std::string keys;
  for (int i = 1; i < n; ++i) keys += "{Down}";
  return keys + "{Enter}";
}

// Runs the bank program on the keys until they run out.
void runOn(TestHost& t) {
  try {
    runBankProgram(t.host(), Edition::Standard);
  } catch (const KeyScriptEnded&) {
  }
}

void List(benchmark::State& state, bench::RecordData& data, int item) {
  const long long count = state.range(0);
  for (auto _ : state) {
    // Building the host and queueing up to a million key presses stay off the clock. Start-up and
    // the menu are still timed and are spread over the listed lines, so they weigh more per line
    // at 1,000 than at 1,000,000.
    state.PauseTiming();
    TestHost t(data.dir(), Date{1990, 6, 15});
    t.terminal.type(menuItem(item) + "l");
    for (long long n = 0; n < count; ++n) t.terminal.press(Key::character(' '));
    t.terminal.type("x{Esc}");
    state.ResumeTiming();
    runOn(t);
  }
  // Rate and invert together give seconds per line, despite the counter's name: 1,000,000 lines in
  // 2 s yield 0.000002, which the reporter turns into 2,000 ns.
  state.counters["per_line_ns"] = benchmark::Counter(static_cast<double>(count) * state.iterations(),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void ListDeductions(benchmark::State& state) { List(state, deductions(state.range(0)), 13); }
void ListCheques(benchmark::State& state) { List(state, cheques(state.range(0)), 15); }

// "E", the number of the last record, Enter: the whole file is searched.
void LookUp(benchmark::State& state, bench::RecordData& data, int item, int recordLength) {
  for (auto _ : state) {
    TestHost t(data.dir(), Date{1990, 6, 15});
    t.terminal.type(menuItem(item) + "e" + std::to_string(kLarge) + "{Enter}");
    runOn(t);
  }
  // One iteration counts as a full pass over the file, for deductions 1,000,000 x 600 =
  // 600,000,000 bytes. The plain read reports the same amount, so the two throughputs can be
  // compared directly.
  state.SetBytesProcessed(state.iterations() * kLarge * recordLength);
}

void LookUpLastDeduction(benchmark::State& state) { LookUp(state, deductions(kLarge), 13, 600); }
void LookUpLastCheque(benchmark::State& state) { LookUp(state, cheques(kLarge), 15, 300); }

void ReadStraightThrough(benchmark::State& state, bench::RecordData& data, int recordLength) {
  std::vector<char> block(64 * 1024);
  for (auto _ : state) {
    const int fd = ::open(data.file().c_str(), O_RDONLY | O_CLOEXEC);
    long long total = 0;
    for (ssize_t n; (n = ::read(fd, block.data(), block.size())) > 0;) total += n;
    ::close(fd);
    // Keeps the compiler from dropping the total, which nothing else uses.
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(state.iterations() * kLarge * recordLength);
}

void ReadDeductionFile(benchmark::State& state) { ReadStraightThrough(state, deductions(kLarge), 600); }
void ReadChequeFile(benchmark::State& state) { ReadStraightThrough(state, cheques(kLarge), 300); }

// Five runs of each look-up and read; the ratios use the medians.
BENCHMARK(LookUpLastDeduction)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(ReadDeductionFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(LookUpLastCheque)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(ReadChequeFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
// The fixed iteration count becomes part of the run's name, as in
// "ListDeductions/1000/iterations:1", and perLine() looks for exactly that. Changing these options
// means changing its keys too.
BENCHMARK(ListDeductions)->Arg(1000)->Arg(kLarge)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ListCheques)->Arg(1000)->Arg(kLarge)->Unit(benchmark::kMillisecond)->Iterations(1);

void summary(const bench::Measurements& m) {
  bench::printRatio(m, "deduction look-up of the last / plain read (medians)", "LookUpLastDeduction",
                    "ReadDeductionFile", "goal <= 1.5");
  bench::printRatio(m, "cheque look-up of the last / plain read (medians)   ", "LookUpLastCheque", "ReadChequeFile",
                    "goal <= 1.5");
  bench::printPerItem(m, "deduction list per line", "ListDeductions", "per_line_ns");
  bench::printPerItem(m, "cheque list per line   ", "ListCheques", "per_line_ns");
}

}  // namespace
}  // namespace finovar

int main(int argc, char** argv) { return finovar::bench::runBenchmarks(argc, argv, finovar::summary); }
