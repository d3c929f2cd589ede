#include "calculator/calculator_window.h"

#include "platform/terminal/cp437.h"

namespace finovar::calculator {
namespace {

constexpr int kMarkColumn = 60;
constexpr int kNumberColumn = 62;
constexpr int kTitleRow = 6;

}  // namespace

const std::vector<std::string>& windowRows() {
  static const std::vector<std::string> rows = [] {
    const std::string keyTops = cp437(" ╓─╖ ╓─╖ ╓─╖ ╓─╖ ╓─╖ ");
    const std::string keyBottoms = cp437(" ╙─╜ ╙─╜ ╙─╜ ╙─╜ ╙─╜ ");
    return std::vector<std::string>{
        cp437(" ╔═════════════════╗ "),                      // 3
        cp437(" ╟                 ╢ "),                      // 4: the display
        cp437(" ╚═════════════════╝ "),                      // 5
        cp437(" KIV  Taschenrechner "),                      // 6: the title
        keyTops,                                             // 7
        cp437(" ║7║ ║8║ ║9║ ║÷║ ║") + '\x12' + cp437("║ "),  // 8: character 18 is the arrow up and down
        keyBottoms,                                          // 9
        keyTops,                                             // 10
        cp437(" ║4║ ║5║ ║6║ ║*║ ║R║ "),                      // 11
        keyBottoms,                                          // 12
        keyTops,                                             // 13
        cp437(" ║1║ ║2║ ║3║ ║-║ ║M║ "),                      // 14
        keyBottoms,                                          // 15
        keyTops,                                             // 16
        cp437(" ║0║ ║N║ ║.║ ║+║ ║=║ "),                      // 17
        keyBottoms,                                          // 18
        cp437(" ╓───╖ ╓───╖ ╓─╖ ╓─╖ "),                      // 19
        cp437(" ║Esc║ ║All║ ║E║ ║H║ "),                      // 20
        cp437(" ╙───╜ ╙───╜ ╙─╜ ╙─╜ "),                      // 21
    };
  }();
  return rows;
}

void drawWindow(VideoMemory& video, const Calculator& c, const Palette& palette) {
  int row = 3;
  for (const std::string& text : windowRows()) {
    video.writeAt(row, kWindowColumn, text, row == kTitleRow ? palette.title : palette.frame);
    ++row;
  }
  drawDisplay(video, c, palette);
}

void drawDisplay(VideoMemory& video, const Calculator& c, const Palette& palette) {
  if (c.look == Look::Error) {
    video.writeAt(kDisplayRow, kMarkColumn, " >> FEHLER  << ", palette.error);
    return;
  }
  video.writeAt(kDisplayRow, kMarkColumn, "M ", c.memory != 0 ? palette.markLit : palette.markDark);
  video.writeAt(kDisplayRow, kNumberColumn, c.shown, c.look == Look::Hex ? palette.hex : palette.number);
}

}  // namespace finovar::calculator
