// termcheck: a maintainer's check of the real terminal. It draws a test
// pattern, shows the code of every key pressed until ESC twice, and leaves
// its screen standing. --clear clears the screen before it ends; --exec PROG
// starts PROG in its place and --child PROG runs PROG as a child (both after
// the first ESC ESC), to show the screen hand-over between programs.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/host/host.h"
#include "tools/termcheck/pattern.h"

namespace {

struct Options {
  bool clear = false;
  std::string exec, child;
};

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--clear") {
      o.clear = true;
    } else if ((a == "--exec" || a == "--child") && i + 1 < argc) {
      (a == "--exec" ? o.exec : o.child) = argv[++i];
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace finovar;
  Options opt;
  if (!parse(argc, argv, opt)) {
    std::fprintf(stderr, "Aufruf: termcheck [--clear] [--exec PROGRAMM] [--child PROGRAMM]\n");
    return 2;
  }
  const bool takenOver = std::getenv("FINOVAR_SCREEN_FD") != nullptr;
  RealHost real;
  Host& host = real.host();
  const char* term = std::getenv("TERM");
  std::string title = std::string("TERM=") + (term ? term : "?") +
                      "  Farben: " + (host.terminal.hasColours() ? "ja" : "nein") +
                      "  Bildschirm: " + (takenOver ? "übernommen" : "neu");
  termcheck::drawPattern(host.video, title);

  int count = 0;
  bool lastEsc = false;
  bool handedOver = false;
  for (;;) {
    Key k = host.keyboard.waitRaw();
    if (host.terminal.endRequested()) break;
    termcheck::showKey(host.video, ++count, k);
    const bool twice = k == keys::Esc && lastEsc;
    lastEsc = k == keys::Esc && !twice;
    if (!twice) continue;
    if (handedOver || (opt.exec.empty() && opt.child.empty())) break;
    handedOver = true;
    if (!opt.exec.empty()) {
      termcheck::showStatus(host.video, "Übergabe an " + opt.exec + " ...");
      int err = host.startInPlace(opt.exec);
      termcheck::showStatus(host.video, "Start von " + opt.exec + " fehlgeschlagen: " + std::strerror(err));
    } else {
      termcheck::showStatus(host.video, "Kind " + opt.child + " läuft ...");
      std::optional<int> status = host.runChild(opt.child);
      termcheck::showStatus(host.video,
                            status ? "Kind " + opt.child + " beendet, Status " + std::to_string(*status)
                                   : "Kind " + opt.child + " nicht gestartet");
    }
  }
  if (opt.clear) {
    host.video.setColour(7, 0);
    host.video.clear();
    host.video.showCursor(false);
  }
  return 0;
}
