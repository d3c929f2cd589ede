// The bytes the launcher's three transitions send to the terminal, step by
// step only the cells that changed, against a bare redraw of the whole
// screen at every step (the same steps, the same terminal sequences).
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "launcher/screen_picture.h"
#include "launcher/transitions.h"
#include "platform/screen_renderer.h"

namespace {

using namespace finovar;

// A terminal that renders every frame and counts the bytes.
class CountingTerminal : public HeadlessTerminal {
 public:
  explicit CountingTerminal(bool redrawAll) : renderer_(ColourMode::Sixteen, true), redrawAll_(redrawAll) {}
  void present(const VideoMemory& video) override {
    if (redrawAll_) renderer_.forget();
    std::string out;
    renderer_.frame(video, out);
    bytes += out.size();
    ++frames;
    HeadlessTerminal::present(video);
  }
  std::size_t bytes = 0;
  int frames = 0;

 private:
  ScreenRenderer renderer_;
  bool redrawAll_;
};

struct Figures {
  std::size_t bytes;
  int frames;
};

// `start`: what the screen shows before the transition (nullptr: cleared).
Figures measure(bool redrawAll, const ScreenPicture* start, const std::function<void(Host&)>& transition) {
  TestHost t(std::filesystem::temp_directory_path());
  CountingTerminal terminal(redrawAll);
  Host host(terminal, t.clock, t.speaker, t.pacer, t.printer, t.files, t.programs, FINOVAR_BIN_DIR);
  if (start) copyPicture(host.video, 1, 1, 25, 80, *start, 0);
  host.present();
  terminal.bytes = 0, terminal.frames = 0;
  transition(host);
  return {terminal.bytes, terminal.frames};
}

}  // namespace

int main() {
  TestHost t(std::filesystem::temp_directory_path(), {1990, 6, 15}, FINOVAR_BIN_DIR);
  const ScreenPicture bank = loadPicture(t.host(), "BANKBild.");
  const ScreenPicture addresses = loadPicture(t.host(), "Adrbild.");
  if (!bank.loaded || !addresses.loaded) {
    std::fprintf(stderr, "the title pictures are missing in %s\n", FINOVAR_BIN_DIR);
    return 1;
  }
  struct Row {
    const char* name;
    const ScreenPicture* start;
    std::function<void(Host&)> run;
  };
  // Each from the screen it follows in the launcher's run.
  const Row rows[] = {
      {"slide-in", nullptr, [&](Host& h) { slideIn(h, bank); }},
      {"sweep", &bank, [&](Host& h) { sweep(h, addresses); }},
      {"curtain", &addresses, [&](Host& h) { curtain(h, bank); }},
  };
  std::printf("%-10s %7s %14s %16s %8s\n", "transition", "steps", "changed cells", "bare redraws", "ratio");
  for (const Row& r : rows) {
    const Figures changed = measure(false, r.start, r.run);
    const Figures bare = measure(true, r.start, r.run);
    std::printf("%-10s %7d %12zu B %14zu B %8.3f\n", r.name, changed.frames, changed.bytes, bare.bytes,
                static_cast<double>(changed.bytes) / static_cast<double>(bare.bytes));
  }
  std::printf("(ratio: bytes sent / bytes of a whole-screen redraw at every step; goal well below 1)\n");
  return 0;
}
