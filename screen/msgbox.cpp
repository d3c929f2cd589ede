#include "screen/msgbox.h"

#include "screen/direct_video.h"

namespace finovar {

namespace {

constexpr char kBlank = ' ';
// Double-line frame characters of code page 437.
constexpr char kTopLeft = '\xC9', kTopRight = '\xBB', kBottomLeft = '\xC8', kBottomRight = '\xBC';
constexpr char kHorizontal = '\xCD', kVertical = '\xBA';

void close(VideoMemory& video, MessageWindow& window) {
  if (!window.saved) return;
  mouseHide();
  restoreRectangle(video, window.top, 1, VideoMemory::kRows, VideoMemory::kCols, *window.saved);
  mouseShow();
  window.saved.reset();
}

void write(VideoMemory& video, const std::string& text, int row, int col, int attr) {
  mouseHide();
  printAt(video, text, row, col, attr);
  mouseShow();
}

}  // namespace

std::vector<std::string> wrapText(std::string_view text, int width) {
  std::vector<std::string> lines;
  if (width < 1) return lines;
  const std::size_t w = static_cast<std::size_t>(width);
  std::size_t p = 0;
  const std::size_t n = text.size();
  while (true) {
    while (p < n && text[p] == kBlank) ++p;
    if (p >= n) break;
    if (n - p <= w) {
      lines.emplace_back(text.substr(p));
      break;
    }
    // text[p + w] is the first character past a full line.
    std::size_t e = p + w;
    while (e > p && text[e] != kBlank) --e;
    if (e == p) {
      // No blank in reach: the word is broken at the width, nothing is lost.
      lines.emplace_back(text.substr(p, w));
      p += w;
    } else {
      lines.emplace_back(text.substr(p, e - p));
      p = e + 1;
    }
  }
  return lines;
}

void MSGBOX(Host& host, MessageWindow& window, std::string_view text, int width, const WindowColours& colours) {
  VideoMemory& video = host.video;
  close(video, window);
  if (text.empty()) return;

  std::vector<std::string> lines = wrapText(text, width);
  if (lines.size() > static_cast<std::size_t>(kMaxWindowLines)) lines.resize(kMaxWindowLines);
  const int k = static_cast<int>(lines.size());
  const int top = video.cursorRow();
  window.top = top;
  window.saved = saveRectangle(video, top, 1, VideoMemory::kRows, VideoMemory::kCols);

  // Rows and columns past the screen's edge are not written.
  const int left = 40 - (width + 4) / 2;
  const std::string bar(static_cast<std::size_t>(width + 2), kHorizontal);
  write(video, kTopLeft + bar + kTopRight, top, left, colours.frame());
  const std::string inside = kVertical + std::string(static_cast<std::size_t>(width + 2), kBlank) + kVertical;
  for (int i = 1; i <= k; ++i) {
    write(video, inside, top + i, left, colours.frame());
    write(video, lines[static_cast<std::size_t>(i - 1)], top + i, left + 2, colours.text());
  }
  write(video, kBottomLeft + bar + kBottomRight, top + k + 1, left, colours.frame());

  mouseHide();
  paintBox(video, top + 1, left + width + 4, top + k + 1, left + width + 5, kShadowAttribute);
  paintBox(video, top + k + 2, left + 2, top + k + 2, left + width + 5, kShadowAttribute);
  mouseShow();
}

}  // namespace finovar
