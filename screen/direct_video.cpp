#include "screen/direct_video.h"

namespace finovar {

void printAtCursor(VideoMemory& video, std::string_view text, int attr) {
  video.writeAt(video.cursorRow(), video.cursorCol(), text, attr);
}

void printAt(VideoMemory& video, std::string_view text, int row, int col, int attr) {
  video.writeAt(row, col, text, attr);
}

std::vector<Cell> saveRectangle(const VideoMemory& video, int top, int left, int bottom, int right) {
  return video.save(Rect{top, left, bottom, right});
}

void restoreRectangle(VideoMemory& video, int top, int left, int bottom, int right,
                      const std::vector<Cell>& saved) {
  video.restore(Rect{top, left, bottom, right}, saved);
}

void paintBox(VideoMemory& video, int top, int left, int bottom, int right, int attr) {
  video.paint(Rect{top, left, bottom, right}, static_cast<std::uint8_t>(attr));
}

int readKey(Host& host) {
  host.keyboard.discardWaiting();
  Key k = host.keyboard.waitRaw();
  return k.isExtended() ? -static_cast<int>(k.scan) : k.ch;
}

int adapterCode(const Host& host) {
  return host.terminal.hasColours() ? kColourAdapter : kMonochromeAdapter;
}

}  // namespace finovar
