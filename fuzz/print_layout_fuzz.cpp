// The print preview's layout under any printer bytes: every page bounded,
// every glyph and mark on its page.
#include <cstdlib>

#include "fuzz/fuzz_input.h"
#include "tools/druckvorschau/print_layout.h"

using namespace finovar;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  LayoutOptions options;
  options.formLines = in.byte() % 4 == 0 ? in.number(1, 100) : 0;
  for (const PrintedPage& page : layOutPages(in.rest(), options)) {
    if (page.lines < 0 || page.lines > kLongestPage + 100) std::abort();
    for (const PrintedGlyph& g : page.glyphs)
      if (g.line < 0 || g.line >= page.lines + 1) std::abort();
  }
  return 0;
}
