// The print preview's layout under any printer bytes, fed in pieces as the
// program reads them: a piece of the input repeated makes long lines, runs
// of form feeds and endless codes. The bounds of a line and of the pages are
// mostly small ones of the input's choosing, so that a few kilobytes reach
// them as the real bounds are reached by megabytes, and every input runs in
// well under a millisecond. Every page stays bounded, every glyph and mark
// on its page, and the layout stops at its bounds; the run's memory bound
// (-rss_limit_mb) fails any growth with the input's length.
#include <algorithm>
#include <cstdlib>

#include "fuzz/fuzz_input.h"
#include "tools/druckvorschau/print_layout.h"

using namespace finovar;

namespace {

constexpr std::size_t kMostFed = 64u << 10;

void check(const PrintedPage& page, const LayoutOptions& options) {
  if (page.lines < 0 || page.lines > std::max(kLongestPage, options.formLines) + 1) std::abort();
  const int widest = static_cast<int>(options.longestLine) * pitchWidth(false, false);
  if (page.width < 0 || page.width > widest) std::abort();
  for (const PrintedGlyph& g : page.glyphs)
    if (g.line < 0 || g.line >= page.lines + 1 || g.x < 0 || g.x > widest) std::abort();
  for (const CodeMark& m : page.marks)
    if (m.line < 0 || m.line >= page.lines + 1 || m.x < 0 || m.x > widest) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  LayoutOptions options;
  options.formLines = in.byte() % 4 == 0 ? in.number(1, 1000) : 0;
  if (const std::uint8_t b = in.byte(); b < 0xF0) {
    options.longestLine = static_cast<std::size_t>(in.number(1, 200));
    options.mostPages = static_cast<std::size_t>(in.number(1, 64));
  }
  const std::size_t repeats = std::size_t{1} << (in.byte() % 12);
  const std::size_t pieceSize = static_cast<std::size_t>(in.number(1, 64)) * 64;
  const std::string_view unit = in.rest();
  if (unit.empty()) return 0;
  std::size_t pages = 0;
  PageLayout layout(options, [&](PrintedPage&& page) {
    check(page, options);
    ++pages;
  });
  std::string bytes;
  for (std::size_t n = 0; n < repeats && bytes.size() < kMostFed / 8; ++n) bytes.append(unit);
  bool going = true;
  for (std::size_t fed = 0; going && fed < kMostFed; fed += bytes.size())
    for (std::size_t at = 0; going && at < bytes.size(); at += pieceSize)
      going = layout.feed(std::string_view(bytes).substr(at, pieceSize));
  if (going) going = layout.finish();
  if (pages > options.mostPages) std::abort();
  if (going != (layout.boundPassed() == LayoutBound::None)) std::abort();
  return 0;
}
