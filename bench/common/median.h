#pragma once
// The median of a benchmark's runs: the middle of the sorted times (the
// upper one of two), `whenEmpty` when nothing was measured.
#include <algorithm>
#include <vector>

namespace finovar::bench {

inline double medianOf(std::vector<double> v, double whenEmpty = 0) {
  if (v.empty()) return whenEmpty;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace finovar::bench
