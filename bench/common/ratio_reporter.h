#pragma once
// The one reporter of the benchmarks: it prints the runs as the console
// reporter does, keeps the times and counters of every single run, and at the
// end hands them to the benchmark's own summary, which prints the ratios its
// goals are stated in (medians, as the machine may be busy).
//
// A run is kept under three names, so that a summary may ask by the one that
// tells its runs apart: the function ("Lookup"), the function with its
// arguments ("Lookup/1000") and the full benchmark name
// ("Lookup/1000/iterations:1").
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bench/common/median.h"

namespace finovar::bench {

class Measurements {
 public:
  // The median real time (in the benchmark's unit) of the runs of `name`, 0
  // when there were none.
  double time(const std::string& name) const { return medianOf(find(times_, name)); }
  // The median CPU time of the runs of `name`.
  double cpuTime(const std::string& name) const { return medianOf(find(cpuTimes_, name)); }
  // The median of a counter of the runs of `name`, 0 when there is none.
  double counter(const std::string& name, const std::string& counter) const {
    auto it = counters_.find(counter);
    return it == counters_.end() ? 0 : medianOf(find(it->second, name));
  }

  void add(const benchmark::BenchmarkReporter::Run& r) {
    const std::string& function = r.run_name.function_name;
    const std::string withArgs = r.run_name.args.empty() ? function : function + "/" + r.run_name.args;
    const std::string full = r.benchmark_name();
    for (const std::string* key : {&function, &withArgs, &full}) {
      if (key != &function && *key == function) continue;
      if (key == &full && full == withArgs) continue;
      times_[*key].push_back(r.GetAdjustedRealTime());
      cpuTimes_[*key].push_back(r.GetAdjustedCPUTime());
      for (const auto& [c, value] : r.counters) counters_[c][*key].push_back(value);
    }
  }

 private:
  using Series = std::map<std::string, std::vector<double>>;
  static std::vector<double> find(const Series& s, const std::string& name) {
    auto it = s.find(name);
    return it == s.end() ? std::vector<double>{} : it->second;
  }
  Series times_, cpuTimes_;
  std::map<std::string, Series> counters_;
};

// "WHAT: N ns at 1,000, M ns at 1,000,000 (ratio R, goal about 1)" from a
// counter in seconds an item of the runs NAME/1000 and NAME/1000000.
inline void printPerItem(const Measurements& m, const std::string& what, const std::string& name,
                         const std::string& counter) {
  const double small = m.counter(name + "/1000", counter) * 1e9;
  const double large = m.counter(name + "/1000000", counter) * 1e9;
  if (small > 0 && large > 0)
    std::printf("%s: %.0f ns at 1,000, %.0f ns at 1,000,000 (ratio %.2f, goal about 1)\n", what.c_str(), small,
                large, large / small);
}

// "WHAT: R (GOAL)", the median time of `run` over that of `floor`.
inline void printRatio(const Measurements& m, const std::string& what, const std::string& run,
                       const std::string& floor, const std::string& goal) {
  const double base = m.time(floor);
  if (base > 0) std::printf("%s: %.2f (%s)\n", what.c_str(), m.time(run) / base, goal.c_str());
}

using Summary = std::function<void(const Measurements&)>;

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(Summary summary) : summary_(std::move(summary)) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && !r.error_occurred) measured_.add(r);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::fflush(stdout);
    if (summary_) summary_(measured_);
    std::fflush(stdout);
  }

 private:
  Summary summary_;
  Measurements measured_;
};

// The `main` of a benchmark: its options, `prepare` before any timing
// starts, the runs, then the summary.
inline int runBenchmarks(int argc, char** argv, Summary summary, const std::function<void()>& prepare = {}) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (prepare) prepare();
  RatioReporter reporter(std::move(summary));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace finovar::bench
