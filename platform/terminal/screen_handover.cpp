#include "platform/terminal/screen_handover.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>

namespace finovar {
namespace {

constexpr char kMagic[8] = {'F', 'N', 'V', 'S', 'C', 'R', 'N', '1'};

constexpr std::uint32_t kTerminalShows = 1, kChildEnded = 2, kParentWaits = 4, kHaveModes = 8;

// The stored form; it is only ever read by programs of the same build on
// the same machine, so the host's byte order and termios layout are fine.
struct Block {
  char magic[8];
  std::uint32_t size;
  std::uint32_t flags;
  std::int32_t writer;
  std::uint8_t cells[VideoMemory::kRows * VideoMemory::kCols][2];
  std::uint8_t cursorRow, cursorCol, cursorVisible, shapeStart, shapeEnd;
  termios modes;
};
static_assert(std::is_trivially_copyable_v<Block>);

bool readBlock(int fd, Block& b) {
  ssize_t n;
  do {
    n = pread(fd, &b, sizeof b, 0);
  } while (n < 0 && errno == EINTR);
  return n == static_cast<ssize_t>(sizeof b) && std::memcmp(b.magic, kMagic, sizeof kMagic) == 0 &&
         b.size == sizeof b;
}

}  // namespace

std::optional<ScreenHandOver> ScreenHandOver::inherited() {
  const char* text = std::getenv(kSetting);
  if (text == nullptr || *text == '\0') return std::nullopt;
  int fd = -1;
  const char* end = text + std::strlen(text);
  auto [ptr, ec] = std::from_chars(text, end, fd);
  if (ec != std::errc() || ptr != end || fd < 0) return std::nullopt;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  Block b;
  if (!readBlock(fd, b)) return std::nullopt;
  return ScreenHandOver(fd);
}

std::optional<ScreenHandOver> ScreenHandOver::create() {
  // Not close-on-exec: the programs started from here inherit it.
  int fd = memfd_create("finovar-screen", 0);
  if (fd < 0) return std::nullopt;
  if (ftruncate(fd, sizeof(Block)) != 0) {
    close(fd);
    return std::nullopt;
  }
  ScreenHandOver h(fd);
  if (!h.write(HandOver{}) || setenv(kSetting, std::to_string(fd).c_str(), 1) != 0) {
    close(fd);
    return std::nullopt;
  }
  return h;
}

std::optional<HandOver> ScreenHandOver::read() const {
  Block b;
  if (!readBlock(fd_, b)) return std::nullopt;
  HandOver h;
  for (int i = 0; i < VideoMemory::kRows * VideoMemory::kCols; ++i)
    h.screen.setCell(i / VideoMemory::kCols + 1, i % VideoMemory::kCols + 1,
                     Cell{b.cells[i][0], b.cells[i][1]});
  h.screen.locate(b.cursorRow, b.cursorCol);
  h.screen.showCursor(b.cursorVisible != 0);
  h.screen.setCursorShape(b.shapeStart, b.shapeEnd);
  h.terminalShows = (b.flags & kTerminalShows) != 0;
  h.childEnded = (b.flags & kChildEnded) != 0;
  h.parentWaits = (b.flags & kParentWaits) != 0;
  h.writer = b.writer;
  if (b.flags & kHaveModes) h.modes = b.modes;
  return h;
}

bool ScreenHandOver::write(const HandOver& h) const {
  Block b{};
  std::memcpy(b.magic, kMagic, sizeof kMagic);
  b.size = sizeof b;
  b.flags = (h.terminalShows ? kTerminalShows : 0u) | (h.childEnded ? kChildEnded : 0u) |
            (h.parentWaits ? kParentWaits : 0u) | (h.modes ? kHaveModes : 0u);
  b.writer = h.writer;
  const auto& cells = h.screen.cells();
  for (std::size_t i = 0; i < cells.size(); ++i) {
    b.cells[i][0] = cells[i].ch;
    b.cells[i][1] = cells[i].attr;
  }
  b.cursorRow = static_cast<std::uint8_t>(h.screen.cursorRow());
  b.cursorCol = static_cast<std::uint8_t>(h.screen.cursorCol());
  b.cursorVisible = h.screen.cursorVisible() ? 1 : 0;
  b.shapeStart = static_cast<std::uint8_t>(h.screen.cursorShapeStart());
  b.shapeEnd = static_cast<std::uint8_t>(h.screen.cursorShapeEnd());
  if (h.modes) b.modes = *h.modes;
  ssize_t n;
  do {
    n = pwrite(fd_, &b, sizeof b, 0);
  } while (n < 0 && errno == EINTR);
  return n == static_cast<ssize_t>(sizeof b);
}

}  // namespace finovar
