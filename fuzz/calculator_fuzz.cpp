// The calculator under any keys: every key handled, the display always the
// width of its window.
#include <cstdlib>

#include "calculator/calculator.h"
#include "fuzz/fuzz_input.h"

using namespace finovar;
using namespace finovar::calculator;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  finovar::calculator::Calculator c;
  popUp(c);
  while (!in.empty()) {
    const std::uint8_t b = in.byte();
    // Mostly the calculator's own keys, so that long calculations are reached.
    static constexpr char kKeys[] = "0123456789.,+-*/=%MRACEHNmrace";
    const Key k = b < 0xC0 ? Key::character(static_cast<std::uint8_t>(kKeys[b % (sizeof kKeys - 1)])) : in.key();
    if (!pressKey(c, k)) popUp(c);
  }
  return 0;
}
