// Bytes the renderer sends to the terminal: for a menu bar that moves (two
// rows of 24 characters change their colours) and for a whole screen drawn
// anew. The goal: a bar move costs no more than twice the changed
// characters plus the cursor and colour codes.
#include <benchmark/benchmark.h>

#include "platform/cp437.h"
#include "platform/screen_renderer.h"

namespace finovar {
namespace {

constexpr int kItems = 17, kFirstRow = 4, kBarCol = 28, kBarWidth = 24;

VideoMemory menuScreen() {
  VideoMemory v;
  v.writeAt(1, 1, std::string(80, ' '), makeAttr(0, 7));
  v.writeAt(1, 2, cp437("15.06.1990                     F I N O V A R"), makeAttr(0, 7));
  const char* items[kItems] = {"Benutzerkonten Anlegen",
                               "Benutzerkonten Ändern",
                               "Empfängerkonten Anlegen",
                               "Empfängerkonten Ändern",
                               "Überweisungen Anlegen",
                               "Überweisungen Anzeigen",
                               "Überweisungen Drucken",
                               "Lastschriften Anlegen",
                               "Lastschriften Anzeigen",
                               "Lastschriften Drucken",
                               "Rechnungskürzungen",
                               "Scheckausgang",
                               "Adressen",
                               "Bürgschaften",
                               "Hilfe",
                               "Jahreswechsel",
                               "Ende"};
  for (int i = 0; i < kItems; ++i) {
    std::string text = cp437(items[i]);
    text.resize(kBarWidth, ' ');
    v.writeAt(kFirstRow + i, kBarCol, text, 7);
  }
  v.writeAt(23, 1, cp437("\xE2\x96\x8C (W)\xC3\xA4hlen mit \x18 \x19 und Enter \xE2\x96\x90"),
            makeAttr(0, 7));
  v.showCursor(true);
  return v;
}

void placeBar(VideoMemory& v, int item, std::uint8_t attr) {
  const int row = kFirstRow + item;
  v.paint({row, kBarCol, row, kBarCol + kBarWidth - 1}, attr);
  if (attr != 7) v.locate(row, kBarCol);
}

void MenuBarMoves(benchmark::State& state) {
  ScreenRenderer r(ColourMode::Sixteen, true);
  VideoMemory v = menuScreen();
  placeBar(v, 0, makeAttr(0, 7));
  std::string out;
  r.frame(v, out);
  int item = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    placeBar(v, item, 7);
    item = (item + 1) % kItems;
    placeBar(v, item, makeAttr(0, 7));
    out.clear();
    r.frame(v, out);
    bytes += out.size();
    benchmark::DoNotOptimize(out.data());
  }
  const double perFrame = static_cast<double>(bytes) / static_cast<double>(state.iterations());
  state.counters["bytes"] = perFrame;
  state.counters["ratio"] = perFrame / (2 * kBarWidth);
}
BENCHMARK(MenuBarMoves);

void FullRedraw(benchmark::State& state) {
  ScreenRenderer r(ColourMode::Sixteen, true);
  VideoMemory v = menuScreen();
  placeBar(v, 4, makeAttr(0, 7));
  std::string out;
  std::size_t bytes = 0;
  for (auto _ : state) {
    r.forget();
    out.clear();
    r.frame(v, out);
    bytes += out.size();
    benchmark::DoNotOptimize(out.data());
  }
  const double perFrame = static_cast<double>(bytes) / static_cast<double>(state.iterations());
  state.counters["bytes"] = perFrame;
  state.counters["ratio"] = perFrame / (VideoMemory::kRows * VideoMemory::kCols);
}
BENCHMARK(FullRedraw);

}  // namespace
}  // namespace finovar

BENCHMARK_MAIN();
