// DORMIX's lists at scale: the address list and the appointment list of a
// period (the whole year), each at 1,000 and at 1,000,000 records, a key for
// every line. Goal: the same cost per line at both sizes, so that nothing is
// read again from the first record as the list goes on.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "addresses/address_records.h"
#include "addresses/dormix_program.h"
#include "bench/common/record_data.h"
#include "platform/host/host.h"
#include "bench/common/ratio_reporter.h"

namespace finovar {
namespace {

constexpr long long kLarge = 1000000;

using Data = bench::RecordData;

Data& addressesOf(long long count) {
  static std::map<long long, std::unique_ptr<Data>> made;
  auto& d = made[count];
  if (!d)
    d = std::make_unique<Data>(kAddressFile, count, [](long long n) {
      Address a;
      a.name = "Name" + std::to_string(n);
      a.firstName = "Vorname";
      a.city = "Bonn";
      a.phone = "0228 " + std::to_string(n);
      return addressLayout().encode(a);
    });
  return *d;
}

// Appointments spread over the days of 1990, each day's in falling time.
Data& appointmentsOf(long long count) {
  static std::map<long long, std::unique_ptr<Data>> made;
  auto& d = made[count];
  if (!d)
    d = std::make_unique<Data>(appointmentFileName(1990), count, [](long long n) {
      char date[16], time[8];
      const int day = static_cast<int>(n % 28) + 1, month = static_cast<int>((n / 28) % 12) + 1;
      std::snprintf(date, sizeof date, "%02d.%02d.1990", day, month);
      std::snprintf(time, sizeof time, "%02d:%02d", 23 - static_cast<int>(n % 24), static_cast<int>(n % 60));
      Appointment a;
      a.date = date;
      a.time = time;
      a.with = "Name" + std::to_string(n);
      a.subject = "Besprechung";
      return appointmentLayout().encode(a);
    });
  return *d;
}

// One run of DORMIX: `before` leads into the list, then a key for each of
// `lines` lines; the run ends at the list's closing line, which must be
// `closing` (else the keys did not reach the list and the figure is void).
void listRun(benchmark::State& state, Data& data, const std::string& before, const std::string& closing) {
  const long long lines = state.range(0);
  for (auto _ : state) {
    state.PauseTiming();
    TestHost t(data.dir());
    t.terminal.type(before);
    for (long long n = 0; n < lines; ++n) t.terminal.press(Key::character(' '));
    state.ResumeTiming();
    try {
      runDormix(t.host());
    } catch (const KeyScriptEnded&) {
    }
    state.PauseTiming();
    if (t.terminal.text(25).find(closing) == std::string::npos) state.SkipWithError("the list did not run");
    state.ResumeTiming();
  }
  state.counters["per_line_ns"] = benchmark::Counter(static_cast<double>(lines) * state.iterations(),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Menu item 3, and item 8 with the whole year as the period.
void AddressListPerLine(benchmark::State& state) {
  listRun(state, addressesOf(state.range(0)), "{Down}{Down}{Enter}", "keine weiteren Adressen");
}

void AppointmentListPerLine(benchmark::State& state) {
  const std::string lines = std::to_string(state.range(0));
  listRun(state, appointmentsOf(state.range(0)),
          "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}01.01.199031.12.1990",
          lines + " von " + lines + " Terminen gezeigt");
}

BENCHMARK(AddressListPerLine)->Arg(1000)->Arg(kLarge)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(AppointmentListPerLine)->Arg(1000)->Arg(kLarge)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// Prints the ratios of the medians of the cost per line.
void summary(const bench::Measurements& m) {
  for (const char* name : {"AddressListPerLine", "AppointmentListPerLine"})
    bench::printPerItem(m, std::string(name) + " a line (medians)", name, "per_line_ns");
}

}  // namespace
}  // namespace finovar

int main(int argc, char** argv) { return finovar::bench::runBenchmarks(argc, argv, finovar::summary); }
