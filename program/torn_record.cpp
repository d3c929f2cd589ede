#include "program/torn_record.h"

#include "platform/terminal/cp437.h"
#include "screen/direct_video.h"
#include "screen/msgbox.h"

namespace finovar {

namespace {

constexpr int kWidth = 56;
constexpr int kTopRow = 9;
constexpr std::uint8_t kColours = makeAttr(15, 1);  // the colours of the information texts

}  // namespace

std::string tornRecordText(std::string_view fileName, long long length, int recordLength) {
  if (recordLength <= 0 || length <= 0 || length % recordLength == 0) return "";
  return std::string(fileName) + cp437(" endet mit einem unvollständigen Satz (") +
         std::to_string(length % recordLength) + " von " + std::to_string(recordLength) +
         cp437(" Bytes); der nächste gespeicherte Satz ersetzt ihn.");
}

void tellTornRecord(EntrySession& p, RecordFile& file) {
  const std::string name = file.path().filename().string();
  const std::string text = tornRecordText(name, file.length(), file.recordLength());
  if (text.empty() || !p.toldTornFiles.insert(file.path()).second) return;

  // The notice, then the hint for the key on a line of its own.
  std::string lines;
  for (std::string line : wrapText(text, kWidth)) {
    line.resize(kWidth + 1, ' ');
    lines += line;
  }
  lines += cp437("Weiter mit einer beliebigen Taste.");

  VideoMemory& v = p.host.video;
  const int row = v.cursorRow(), col = v.cursorCol();
  const bool cursorShown = v.cursorVisible();
  WindowColours colours;
  colours.members[2] = colours.members[3] = kColours;
  MessageWindow window;
  v.locate(kTopRow, 1);
  v.showCursor(false);
  MSGBOX(p.host, window, lines, kWidth, colours);
  readKey(p.host);
  MSGBOX(p.host, window, "", 0, colours);
  v.locate(row, col);
  v.showCursor(cursorShown);
}

}  // namespace finovar
