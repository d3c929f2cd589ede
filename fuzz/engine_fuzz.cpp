// The field entry engine under any descriptor, content, cells, bounds and
// keys: every call returns, nothing is written outside the screen, the
// content stays within a sane size.
#include <cstdlib>

#include "engine/input80c.h"
#include "engine/start_values.h"
#include "fuzz/fuzz_input.h"
#include "platform/host/host.h"

using namespace finovar;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  static TestHost* t = new TestHost(std::filesystem::temp_directory_path());
  static Engine* engine = new Engine(t->host());
  // The host lives across inputs; what it records of one goes with it.
  t->speaker.tones.clear();
  EntryBlock block;
  setStartValues(block, t->host().keyboard.softKeys, t->clock.today());
  block.cell(BlockCell::MessageRow) = static_cast<float>(in.number(0, 26));
  block.cell(BlockCell::CursorShown) = static_cast<float>(in.number(0, 1));
  for (int calls = in.number(1, 3); calls > 0 && !in.empty(); --calls) {
    block.descriptor = in.digits(16);
    block.content = in.text(60);
    block.message = in.text(90);
    if (in.byte() & 1) {
      // A program may set any cell, also to nonsense.
      const int cell = in.number(0, 21);
      block.cells[static_cast<std::size_t>(cell)] = static_cast<float>(static_cast<std::int8_t>(in.byte())) * 
                                                     (in.byte() & 1 ? 1.0f : 1000.0f);
    }
    if (in.byte() & 1) {
      block.minValue = static_cast<double>(in.number(-100, 100));
      block.maxValue = static_cast<double>(in.number(-100, 1000));
    }
    const std::string low = in.text(1), high = in.text(1);
    if (!low.empty()) block.lowChar = low;
    if (!high.empty()) block.highChar = high;
    for (int k = in.number(0, 40); k > 0 && !in.empty(); --k) t->terminal.press(in.key());
    try {
      engine->INPUT80C(block);
    } catch (const KeyScriptEnded&) {
    }
    if (block.content.size() > 4096) std::abort();
    t->terminal.discardTypeahead();
    while (t->terminal.keysLeft() > 0) {
      try {
        t->terminal.readKey(std::chrono::milliseconds(0));
      } catch (const KeyScriptEnded&) {
        break;
      }
    }
  }
  return 0;
}
