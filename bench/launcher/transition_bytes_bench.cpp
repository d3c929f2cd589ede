// The bytes the launcher's three transitions send to the terminal against
// their floor: at every step the fewest bytes that bring the terminal from
// the screen before to the screen after (a cursor position per run of
// changed cells, a colour code where the colour changes, the characters;
// see bench/common/frame_floor.h). The terminal's own scrolling and erasing
// can go below that floor, so a ratio under 1 is possible; goal: <= 1.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "launcher/screen_picture.h"
#include "launcher/transitions.h"
#include "bench/common/frame_floor.h"
#include "platform/terminal/screen_renderer.h"

namespace {

using namespace finovar;

// A terminal that renders every frame, counts the bytes and adds up the
// floor of each step from the screen it showed before.
class CountingTerminal : public HeadlessTerminal {
 public:
  CountingTerminal() : renderer_(ColourMode::Sixteen, true) {}
  void present(const VideoMemory& video) override {
    std::string out;
    renderer_.frame(video, out);
    bytes += out.size();
    floor += bench::floorBytes(shown_, video);
    shown_ = video;
    ++frames;
    HeadlessTerminal::present(video);
  }
  std::size_t bytes = 0, floor = 0;
  int frames = 0;

 private:
  ScreenRenderer renderer_;
  VideoMemory shown_;
};

struct Figures {
  std::size_t bytes, floor;
  int frames;
};

// `start`: what the screen shows before the transition (nullptr: cleared).
Figures measure(const ScreenPicture* start, const std::function<void(Host&)>& transition) {
  TestHost t(std::filesystem::temp_directory_path());
  CountingTerminal terminal;
  Host host(terminal, t.clock, t.speaker, t.pacer, t.printer, t.files, t.programs, FINOVAR_BIN_DIR);
  if (start) copyPicture(host.video, 1, 1, 25, 80, *start, 0);
  host.present();
  terminal.bytes = 0, terminal.floor = 0, terminal.frames = 0;
  transition(host);
  return {terminal.bytes, terminal.floor, terminal.frames};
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
  std::printf("%-10s %7s %12s %12s %8s\n", "transition", "steps", "sent", "floor", "ratio");
  for (const Row& r : rows) {
    const Figures f = measure(r.start, r.run);
    std::printf("%-10s %7d %10zu B %10zu B %8.3f\n", r.name, f.frames, f.bytes, f.floor,
                f.floor > 0 ? static_cast<double>(f.bytes) / static_cast<double>(f.floor) : 0.0);
  }
  std::printf("(ratio: bytes sent / the floor of the same steps; goal <= 1; below 1 where scrolling or erasing pays)\n");
  return 0;
}
