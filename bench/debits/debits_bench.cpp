// The direct-debit display at 1,000 and at 1,000,000 debits: the list of
// all debits and the list of one payer (one debit in 50 is his) cost the
// same per listed line at both sizes (each line reads on from the record
// before, never from record 1 again), and showing a debit by its running
// number costs the same whatever the number and the size of the file.
//
// The list of one payer reads 50 records of 490 bytes for each line it
// shows: at 1,000,000 debits that is reading 490 MB from memory, at 1,000
// a file that stays in the processor's cache. Its floor, reading the same
// file straight through as often, is measured in the same run, and its
// cost per line beyond that floor is printed too.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bank/bank_program.h"
#include "bank/debit_record.h"
#include "bench/common/record_data.h"
#include "platform/host/host.h"
#include "bench/common/ratio_reporter.h"

namespace finovar {
namespace {

constexpr long long kPayers = 50;
constexpr const char* kShow = "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}";

std::unique_ptr<bench::RecordData> debitFile(long long count) {
  return std::make_unique<bench::RecordData>(debitFileName(Edition::Standard, "90"), count, [](long long n) {
    DebitRecord r;
    char name[16];
    std::snprintf(name, sizeof name, "Zahler%04lld", n % kPayers);
    r.partyName = name;
    r.partyCity = "Bonn";
    r.debitDate = "01.02.1990";
    r.amount = static_cast<float>(n % 1000) + 0.25f;
    r.printOwnAccount = "N";
    return debitLayout().encode(r);
  });
}

void run(TestHost& t) {
  try {
    runBankProgram(t.host(), Edition::Standard);
  } catch (const KeyScriptEnded&) {
  }
}

double seconds(const std::function<void()>& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The iteration's time: a run on `keys` with the file of `dir`, less the
// same run on a file of one debit (start-up, mask, questions, the list's
// frame and closing), so that what remains is what the items cost.
void timeBeyondFrame(benchmark::State& state, const std::filesystem::path& dir, const std::filesystem::path& oneDebit,
                     const std::function<void(HeadlessTerminal&, long long items)>& keys, long long items,
                     long long itemsOfOne) {
  TestHost frame(oneDebit, Date{1990, 6, 15});
  keys(frame.terminal, itemsOfOne);
  const double base = seconds([&] { run(frame); });
  TestHost t(dir, Date{1990, 6, 15});
  keys(t.terminal, items);
  state.SetIterationTime(std::max(0.0, seconds([&] { run(t); }) - base));
}

void perItem(benchmark::State& state, double items) {
  state.counters["per_item"] =
      benchmark::Counter(items * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// At the small size the list is run again and again in one run (after the
// closing key the function starts anew), so that both sizes list about as
// many lines and a run is long enough to time.
long long repeatsFor(long long count) { return std::max(1LL, 100000 / count); }

void ListAllDebits(benchmark::State& state) {
  const long long count = state.range(0);
  const long long repeats = repeatsFor(count);
  const auto file = debitFile(count);
  const auto one = debitFile(1);
  // Item 11, then each time "A" for all, two keys per line and the closing
  // key; ESC ends.
  const auto keys = [&](HeadlessTerminal& t, long long lines) {
    t.type(kShow);
    for (long long r = 0; r < repeats; ++r) {
      t.type("a");
      for (long long n = 0; n < 2 * lines; ++n) t.press(Key::character(' '));
      t.type("x");
    }
    t.type("{Esc}{Esc}{Enter}");
  };
  for (auto _ : state) timeBeyondFrame(state, file->dir(), one->dir(), keys, count, 1);
  perItem(state, static_cast<double>((count - 1) * repeats));
}

void ListOnePayer(benchmark::State& state) {
  const long long count = state.range(0);
  const long long repeats = repeatsFor(count);
  const auto file = debitFile(count);
  const auto one = debitFile(1);  // Zahler0001: not in the list
  const auto keys = [&](HeadlessTerminal& t, long long lines) {
    t.type(kShow);
    for (long long r = 0; r < repeats; ++r) {
      t.type("nZahler0007{Enter}");
      for (long long n = 0; n < lines; ++n) t.press(Key::character(' '));
      t.type("x");
    }
    t.type("{Esc}{Esc}{Enter}");
  };
  for (auto _ : state) timeBeyondFrame(state, file->dir(), one->dir(), keys, count / kPayers, 0);
  perItem(state, static_cast<double>(count / kPayers * repeats));
}

// The floor of the list of one payer: its file read straight through in
// blocks as the list reads it, each payer's name compared, as often as the
// list runs; per line of his.
void ReadOnePayersFile(benchmark::State& state) {
  const long long count = state.range(0);
  const long long repeats = repeatsFor(count);
  const auto file = debitFile(count);
  const std::filesystem::path path = file->dir() / debitFileName(Edition::Standard, "90");
  const auto nameAt = static_cast<std::size_t>(debitLayout().offsetOf("PayerName"));
  std::vector<char> block(64 * 1024 / kDebitRecordLength * kDebitRecordLength);
  for (auto _ : state) {
    long long his = 0;
    state.SetIterationTime(seconds([&] {
      for (long long r = 0; r < repeats; ++r) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        long long offset = 0;
        for (ssize_t n; (n = ::pread(fd, block.data(), block.size(), offset)) > 0; offset += n)
          for (ssize_t at = 0; at + kDebitRecordLength <= n; at += kDebitRecordLength)
            his += std::string_view(block.data() + at + nameAt, 10) == "Zahler0007";
        ::close(fd);
      }
    }));
    benchmark::DoNotOptimize(his);
  }
  perItem(state, static_cast<double>(count / kPayers * repeats));
}

// 2,000 debits shown one after the other, their numbers spread over the
// file (the running-number field takes three digits: 1 to 999); the frame
// is a run that shows none.
void ShowByNumber(benchmark::State& state) {
  const long long count = state.range(0);
  constexpr long long kLookups = 2000;
  const auto file = debitFile(count);
  const auto keys = [&](HeadlessTerminal& t, long long lookups) {
    std::string script = kShow;
    for (long long i = 0; i < lookups; ++i)
      script += "e" + std::to_string(1 + (i * 7919) % std::min<long long>(count, 999)) + "{Enter}";
    t.type(script + "{Esc}{Esc}{Enter}");
  };
  for (auto _ : state) timeBeyondFrame(state, file->dir(), file->dir(), keys, kLookups, 0);
  perItem(state, static_cast<double>(kLookups));
}

BENCHMARK(ListAllDebits)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseManualTime();
BENCHMARK(ListOnePayer)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseManualTime();
BENCHMARK(ReadOnePayersFile)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseManualTime();
BENCHMARK(ShowByNumber)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseManualTime();

// Prints, per benchmark, the medians of the per-item times at both sizes
// and their ratio (the goal is about 1).

void summary(const bench::Measurements& m) {
  for (const char* name : {"ListAllDebits", "ListOnePayer", "ShowByNumber"})
    bench::printPerItem(m, std::string(name) + " per item", name, "per_item");
  bench::printPerItem(m, "ReadOnePayersFile (the floor of ListOnePayer) per item", "ReadOnePayersFile", "per_item");
  const auto beyond = [&](const char* size) {
    return (m.counter(std::string("ListOnePayer/") + size, "per_item") -
            m.counter(std::string("ReadOnePayersFile/") + size, "per_item")) * 1e9;
  };
  const double small = beyond("1000"), large = beyond("1000000");
  if (small > 0 && large > 0)
    std::printf("ListOnePayer per item beyond its floor: %.0f ns at 1,000, %.0f ns at 1,000,000 (ratio %.2f, goal about 1)\n",
                small, large, large / small);
}

}  // namespace
}  // namespace finovar

int main(int argc, char** argv) { return finovar::bench::runBenchmarks(argc, argv, finovar::summary); }
