#pragma once
// One pop-up of the calculator over the screen: the covered area saved, the
// window drawn, the keys handled until ESC, the area put back.
#include <vector>

#include "calculator/calculator.h"
#include "calculator/calculator_window.h"
#include "platform/resident/pop_up.h"

namespace finovar::calculator {

class CalculatorPopUp : public PopUp {
 public:
  CalculatorPopUp(Calculator& state, const Palette& palette) : state_(state), palette_(palette) {}

  Rect area() const override { return kSavedArea; }
  void open(VideoMemory& video) override;
  bool key(Key key, VideoMemory& video) override;

 private:
  Calculator& state_;
  Palette palette_;
  std::vector<Cell> saved_;  // the 880 bytes of rows 2 to 21, columns 57 to 78
};

}  // namespace finovar::calculator
