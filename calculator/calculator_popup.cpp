#include "calculator/calculator_popup.h"

namespace finovar::calculator {

void CalculatorPopUp::open(VideoMemory& video) {
  saved_ = video.save(kSavedArea);
  popUp(state_);
  drawWindow(video, state_, palette_);
}

bool CalculatorPopUp::key(Key key, VideoMemory& video) {
  if (!pressKey(state_, key)) {
    video.restore(kSavedArea, saved_);
    return false;
  }
  drawDisplay(video, state_, palette_);
  return true;
}

}  // namespace finovar::calculator
