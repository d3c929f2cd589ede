#include "bank/frame_list.h"

#include "program/record_io.h"
#include "platform/terminal/cp437.h"
#include "screen/direct_video.h"
#include "screen/list_loop.h"

namespace finovar {

namespace {

constexpr std::uint8_t kFrame = makeAttr(7, 0);
constexpr std::uint8_t kLine = makeAttr(15, 0);
constexpr int kLeftColumn = 6;
constexpr char kDoubleLine = static_cast<char>(205);

void drawFrame(VideoMemory& v, int right) {
  const std::string across(static_cast<std::size_t>(right - kLeftColumn - 1), kDoubleLine);
  v.writeAt(2, kLeftColumn, "\xC9" + across + "\xBB", kFrame);
  for (int row = 3; row <= 22; ++row) drawSideBars(v, row, right);
  v.writeAt(24, kLeftColumn, "\xC8" + across + "\xBC", kFrame);
}

}  // namespace

void drawSideBars(VideoMemory& v, int row, int rightColumn) {
  v.writeAt(row, kLeftColumn, "\xBA", kFrame);
  v.writeAt(row, rightColumn, "\xBA", kFrame);
}

ShownSum runFrameList(BankProgram& p, RecordFile& file, const FrameList& list,
                   const std::function<FrameListLine(std::string_view)>& lineOf) {
  VideoMemory& v = p.host.video;
  v.clear();
  v.writeAt(1, kLeftColumn, cp437(list.heading), makeAttr(0, 7));
  drawFrame(v, list.rightColumn);
  p.setMessageRow(25);
  p.say(cp437("       Zum Auflisten der Daten Taste  ▐     ▐  drücken.         "));
  v.writeAt(25, 53, "\x19", makeAttr(0, 7));
  v.setAttribute(kFrame);
  v.setScrollWindow(3, 23);
  // Row 23 gets its bars before the first line too, so that the rows it
  // scrolls up keep the frame closed.
  drawSideBars(v, 23, list.rightColumn);
  ShownSum total;
  const long long count = file.count();
  std::string bytes;
  for (long long n = 1; n <= count; ++n) {
    if (!list.scrollAfterKey && n > 1) {
      scrollListWindow(v);
      drawSideBars(v, 23, list.rightColumn);
    }
    if (!file.read(n, bytes)) {
      v.resetScrollWindow();
      tellReadError(p, file.lastStatus());
      break;
    }
    const FrameListLine line = lineOf(bytes);
    total.add(line.amount);
    v.writeAt(list.lineRow, 10, line.text, kLine);
    if (waitForNextLine(p.host) == ListStep::Aborted) break;
    if (list.scrollAfterKey) {
      drawSideBars(v, 23, list.rightColumn);
      scrollListWindow(v);
      drawSideBars(v, 23, list.rightColumn);
    }
  }
  v.resetScrollWindow();
  return total;
}

void closeFrameList(BankProgram& p) {
  p.setMessageRow(1);
  p.say(cp437("*     ▐   Es ist kein weiterer Datensatz vorhanden. ▐          "));
  readKey(p.host);
  p.host.files.closeAll();
}

}  // namespace finovar
