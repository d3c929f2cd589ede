// The guarantee register at scale: the list of all guarantees at 1,000 and
// at 1,000,000 (goal: the same cost per line), and the printout by due year
// at 1,000 and 1,000,000 guarantees, one in a thousand of them due, against
// reading the same file record by record in the same run (goal: within 1.5
// times: the year filter costs no more than a sequential read).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/common/record_data.h"
#include "guarantee/garvel_program.h"
#include "guarantee/guarantee_record.h"
#include "platform/host/host.h"
#include "bench/common/ratio_reporter.h"

namespace finovar {
namespace {

constexpr long long kLarge = 1000000;

bench::RecordData& registerOf(long long count) {
  static std::map<long long, std::unique_ptr<bench::RecordData>> made;
  auto& r = made[count];
  if (!r)
    r = std::make_unique<bench::RecordData>(kGuaranteeFile, count, [](long long n) {
      GuaranteeRecord g;
      g.issueDate = "01.02.1990";
      g.returnDate = n % 1000 == 0 ? "31.12.1991" : "31.12.1995";  // one in a thousand due in 91
      g.certificateNo = std::to_string(n);
      g.principal = "Bauherr " + std::to_string(n % 700);
      g.buildingProject = "Neubau";
      g.workDone = "Maurerarbeiten";
      g.securityAmount = static_cast<double>(static_cast<float>(n % 5000) + 0.5f);
      return guaranteeLayout().encode(g);
    });
  return *r;
}

void runOn(TestHost& t) {
  try {
    runGarvel(t.host());
  } catch (const KeyScriptEnded&) {
  }
}

// Item 2, "A", a key for every line, the closing key; the choice then waits.
void ListAllPerLine(benchmark::State& state) {
  const long long count = state.range(0);
  bench::RecordData& reg = registerOf(count);
  for (auto _ : state) {
    state.PauseTiming();
    TestHost t(reg.dir());
    t.terminal.type("{Down}{Enter}a");
    for (long long n = 0; n < count; ++n) t.terminal.press(Key::character(' '));
    t.terminal.type("x");
    state.ResumeTiming();
    runOn(t);
  }
  state.counters["per_line_ns"] = benchmark::Counter(static_cast<double>(count) * state.iterations(),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Item 3, year 91 to the printer; the menu then waits.
void PrintoutByDueYear(benchmark::State& state) {
  const long long count = state.range(0);
  bench::RecordData& reg = registerOf(count);
  std::size_t printed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TestHost t(reg.dir());
    t.terminal.type("{Down}{Down}{Enter}91D");
    state.ResumeTiming();
    runOn(t);
    printed = t.printer.bytes.size();
  }
  if (printed == 0) state.SkipWithError("nothing was printed");
  state.counters["per_record_ns"] = benchmark::Counter(static_cast<double>(count) * state.iterations(),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The floor: the same file read record by record, the due year of each looked at.
void SequentialRead(benchmark::State& state) {
  bench::RecordData& reg = registerOf(kLarge);
  std::string bytes;
  for (auto _ : state) {
    RecordStore store(reg.dir());
    auto file = store.open(kGuaranteeFile, kGuaranteeRecordLength);
    long long due = 0;
    const long long count = file->count();
    for (long long n = 1; n <= count; ++n)
      if (file->read(n, bytes) && dueYear(std::string_view(bytes).substr(10, 10)) == "91") ++due;
    benchmark::DoNotOptimize(due);
  }
}

// Five runs each where a run is short; the ratios use the medians.
BENCHMARK(ListAllPerLine)->Arg(1000)->Arg(kLarge)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PrintoutByDueYear)->Arg(1000)->Arg(kLarge)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(SequentialRead)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);

void summary(const bench::Measurements& m) {
  bench::printPerItem(m, "list of all guarantees per line", "ListAllPerLine", "per_line_ns");
  bench::printPerItem(m, "printout by due year per record", "PrintoutByDueYear", "per_record_ns");
  const double floor = m.time("SequentialRead");
  const double report = m.time("PrintoutByDueYear/1000000");
  if (floor > 0 && report > 0)
    std::printf("printout by due year at 1,000,000 / sequential read (medians): %.2f (goal <= 1.5)\n",
                report / floor);
}

}  // namespace
}  // namespace finovar

int main(int argc, char** argv) { return finovar::bench::runBenchmarks(argc, argv, finovar::summary); }
