// The key decoder under any bytes a terminal might send, split anywhere.
#include "fuzz/fuzz_input.h"
#include "platform/terminal/key_decoder.h"

using namespace finovar;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  KeyDecoder decoder(commonKeySequences());
  while (!in.empty()) {
    decoder.feed(in.text(12));
    if (in.byte() & 1) decoder.delayPassed();
    while (decoder.next()) {
    }
  }
  decoder.delayPassed();
  while (decoder.next()) {
  }
  return 0;
}
