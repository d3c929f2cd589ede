#pragma once
// Waiting: Pause(n) waits n x 0.25 ms (3000 steps = 0.75 s), multiplied by
// the setting FINOVAR_PAUSE_SCALE (0: no wait at all).
#include <chrono>

namespace finovar {

class Pacer {
 public:
  explicit Pacer(double scale = 1.0) : scale_(scale) {}
  // Reads FINOVAR_PAUSE_SCALE (default 1).
  static Pacer fromEnvironment();

  void pause(int steps) const;
  // Waits a real time, scaled like a pause.
  void sleep(std::chrono::duration<double> d) const;
  double scale() const { return scale_; }
  void setScale(double s) { scale_ = s; }

 private:
  double scale_;
};

}  // namespace finovar
