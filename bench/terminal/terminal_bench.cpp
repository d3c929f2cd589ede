// What the renderer sends and the CPU it takes per frame, for the four
// kinds of frame the programs make: a menu bar that moves, a character typed
// into a field, a line of a scrolling list, a whole screen drawn anew. Each
// is set against its floor, computed from the same frame:
// - bar move and full redraw: for every run of changed cells a cursor
//   position, the colour code where the colour changes, the characters in
//   UTF-8; then the cursor's position;
// - typed character: the character itself (1 byte);
// - listed line: the line's own characters in UTF-8 plus one scroll (a line
//   feed).
// The terminal is xterm-256color's terminfo entry (scroll region, bce), the
// list also on tmux-256color's (no bce: the row that comes in is drawn).
// Printed: the medians of five runs and their ratios to the floors.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/terminal/cp437.h"
#include "platform/terminal/screen_renderer.h"
#include "platform/terminal/terminfo_caps.h"
#include "bench/common/frame_floor.h"
#include "bench/common/ratio_reporter.h"

namespace finovar {
namespace {

using bench::cupBytes;
using bench::floorBytes;
using bench::glyphBytes;
using bench::sgrBytes;

constexpr int kItems = 17, kFirstRow = 4, kBarCol = 28, kBarWidth = 24;

ScrollCaps capsOf(const char* term) { return loadTerminalCaps(term, -1).scroll; }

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
  v.writeAt(23, 1, cp437("▌ (W)ählen mit \x18 \x19 und Enter ▐"), makeAttr(0, 7));
  v.showCursor(true);
  return v;
}

void placeBar(VideoMemory& v, int item, std::uint8_t attr) {
  const int row = kFirstRow + item;
  v.paint({row, kBarCol, row, kBarCol + kBarWidth - 1}, attr);
  if (attr != 7) v.locate(row, kBarCol);
}

// A kind of frame: the screen it starts from, the change that makes frame
// n, and the floor of that change.
struct Scene {
  const char* term;
  VideoMemory (*start)();
  void (*step)(VideoMemory&, long long n);
  std::size_t (*floor)(const VideoMemory& before, const VideoMemory& after);
};

VideoMemory menuWithBar() {
  VideoMemory v = menuScreen();
  placeBar(v, 0, makeAttr(0, 7));
  return v;
}

void moveBar(VideoMemory& v, long long n) {
  placeBar(v, static_cast<int>((n - 1) % kItems), 7);
  placeBar(v, static_cast<int>(n % kItems), makeAttr(0, 7));
}

constexpr int kField = 20, kFieldCol = 10, kFieldWidth = 40;

VideoMemory fieldScreen() {
  VideoMemory v = menuScreen();
  v.writeAt(kField, kFieldCol, std::string(kFieldWidth, ' '), makeAttr(15, 1));
  v.locate(kField, kFieldCol);
  return v;
}

// Every other character an umlaut (two bytes in UTF-8); at the end of the
// field the typing goes on over its first character.
void typeOne(VideoMemory& v, long long n) {
  const int at = static_cast<int>((n - 1) % kFieldWidth);
  const std::uint8_t ch = static_cast<std::uint8_t>(n % 2 ? 0x84 : 'a' + n % 26);
  v.setCell(kField, kFieldCol + at, Cell{ch, makeAttr(15, 1)});
  v.locate(kField, kFieldCol + at + 1);
}

// The character; where the cursor had to come back first, the floor of a change.
std::size_t typedFloor(const VideoMemory& before, const VideoMemory& after) {
  if (after.cursorCol() != before.cursorCol() + 1) return floorBytes(before, after);
  return glyphBytes(after.cell(kField, after.cursorCol() - 1).ch);
}

// The payee list: window 3 to 24, each line written at row 20, then the window scrolls.
VideoMemory listScreen() {
  VideoMemory v;
  v.writeAt(1, 1, cp437(" Satznummer▐ Empfängername             ▐ Strasse            ▐ Wohnort          "),
            makeAttr(0, 7));
  v.writeAt(25, 1, cp437("NACHRICHT:  Zum Auflisten der Daten bitte eine beliebige Taste drücken."), makeAttr(0, 7));
  v.setColour(15, 0);
  v.setScrollWindow(3, 24);
  return v;
}

void listOne(VideoMemory& v, long long n) {
  static const std::string name = cp437("Empfänger "), street = cp437("                Ringstraße "),
                           city = cp437("       Köln");
  v.writeAt(20, 2, std::to_string(n), v.attribute());
  v.writeAt(20, 14, name + std::to_string(n % 5000) + street + std::to_string(n % 300) + city, v.attribute());
  v.locate(24, 1);
  v.newline();
}

// The line (now at row 19) from its first to its last character, and a line feed.
std::size_t lineFloor(const VideoMemory&, const VideoMemory& after) {
  const std::string row = after.text(19);
  const std::size_t first = row.find_first_not_of(' '), last = row.find_last_not_of(' ');
  std::size_t bytes = 1;
  for (std::size_t i = first; i <= last; ++i) bytes += glyphBytes(static_cast<std::uint8_t>(row[i]));
  return bytes;
}

// A whole screen: the clear in the colours of most blanks, then the runs.
std::size_t redrawFloor(const VideoMemory&, const VideoMemory& after) {
  std::array<int, 256> count{};
  for (const Cell& c : after.cells())
    if (c.ch == ' ') ++count[c.attr];
  VideoMemory cleared;
  cleared.setAttribute(static_cast<std::uint8_t>(std::max_element(count.begin(), count.end()) - count.begin()));
  cleared.clear();
  return 4 + sgrBytes(cleared.attribute()) + floorBytes(cleared, after);
}

const Scene kBarMove{"xterm-256color", menuWithBar, moveBar, floorBytes};
const Scene kTyping{"xterm-256color", fieldScreen, typeOne, typedFloor};
const Scene kListXterm{"xterm-256color", listScreen, listOne, lineFloor};
const Scene kListTmux{"tmux-256color", listScreen, listOne, lineFloor};

// The floor per frame, averaged over the first 1,000 frames.
double floorPerFrame(const Scene& scene) {
  VideoMemory v = scene.start();
  std::size_t total = 0;
  for (long long n = 1; n <= 1000; ++n) {
    const VideoMemory before = v;
    scene.step(v, n);
    total += scene.floor(before, v);
  }
  return static_cast<double>(total) / 1000;
}

void Frames(benchmark::State& state, const Scene* scene) {
  ScreenRenderer r(ColourMode::Sixteen, true, capsOf(scene->term));
  VideoMemory v = scene->start();
  std::string out;
  r.frame(v, out);
  std::size_t bytes = 0;
  long long n = 0;
  for (auto _ : state) {
    scene->step(v, ++n);
    out.clear();
    r.frame(v, out);
    bytes += out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
  state.counters["floor"] = floorPerFrame(*scene);
}

void FullRedraw(benchmark::State& state) {
  ScreenRenderer r(ColourMode::Sixteen, true, capsOf("xterm-256color"));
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
  state.counters["bytes"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
  state.counters["floor"] = static_cast<double>(redrawFloor(v, v));
}

BENCHMARK_CAPTURE(Frames, MenuBarMove, &kBarMove)->Repetitions(5);
BENCHMARK_CAPTURE(Frames, TypedCharacter, &kTyping)->Repetitions(5);
BENCHMARK_CAPTURE(Frames, ListedLineXterm, &kListXterm)->Repetitions(5);
BENCHMARK_CAPTURE(Frames, ListedLineTmux, &kListTmux)->Repetitions(5);
BENCHMARK(FullRedraw)->Repetitions(5);

// Medians of the repetitions, and the ratios the goals are stated in.
void line(const bench::Measurements& m, const char* what, const std::string& name, const char* goal) {
  const double bytes = m.counter(name, "bytes"), floor = m.counter(name, "floor");
  std::printf("  %-28s %7.1f bytes, floor %7.1f, ratio %5.2f, %8.0f ns CPU  (%s)\n", what, bytes, floor,
              floor > 0 ? bytes / floor : 0.0, m.cpuTime(name), goal);
}

void summary(const bench::Measurements& m) {
  std::printf("\nbytes per frame, medians of 5 runs (floor: see the top of terminal_bench.cpp)\n");
  line(m, "bar move", "Frames/MenuBarMove", "goal: no worse than before");
  line(m, "typed character", "Frames/TypedCharacter", "goal: <= 2 bytes");
  line(m, "listed line, xterm-256color", "Frames/ListedLineXterm", "goal: <= less's, see listing_bench");
  line(m, "listed line, tmux-256color", "Frames/ListedLineTmux", "no bce: the row that comes in is drawn");
  line(m, "full redraw", "FullRedraw", "goal: no worse than before");
}

}  // namespace
}  // namespace finovar

int main(int argc, char** argv) { return finovar::bench::runBenchmarks(argc, argv, finovar::summary); }
