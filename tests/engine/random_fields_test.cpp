// A seeded random loop over descriptors, contents, bounds, cells, messages
// and keys: the engine returns, writes only into its field and its message
// line, and leaves the block in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/descriptor.h"
#include "engine_rig.h"

namespace finovar::enginetest {
namespace {

class Random {
 public:
  explicit Random(unsigned seed) : gen_(seed) {}
  int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen_); }
  bool chance(int percent) { return between(1, 100) <= percent; }
  template <typename T, std::size_t N>
  T pick(const T (&items)[N]) {
    return items[between(0, static_cast<int>(N) - 1)];
  }

  char anyByte() { return static_cast<char>(between(0, 255)); }
  char likelyByte() {
    static const char common[] = "0123456789 .,-?@^*AZJNaxz!\\";
    return chance(60) ? common[between(0, sizeof common - 2)] : static_cast<char>(between(32, 255));
  }

  // Mostly descriptors a program could use (a field that fits its minimum),
  // else any digits, letters and lengths.
  std::string descriptor() {
    std::string d;
    if (chance(75)) {
      const int length = between(1, 30);
      d = std::to_string(between(0, 5)) + std::to_string(between(0, 6)) + twoDigits(between(1, 80)) +
          twoDigits(between(1, 25)) + twoDigits(length) + twoDigits(between(0, length)) +
          std::to_string(between(0, 3)) + std::to_string(between(0, 7));
      if (chance(40)) d += std::to_string(between(0, 9)) + (chance(50) ? "9" : "");
      return d;
    }
    const int n = chance(50) ? between(11, 14) : between(0, 20);
    for (int i = 0; i < n; ++i) d += chance(95) ? static_cast<char>('0' + between(0, 9)) : anyByte();
    return d;
  }
  static std::string twoDigits(int n) { return std::string(1, char('0' + n / 10)) + char('0' + n % 10); }
  std::string text(int maxLength) {
    std::string s;
    const int n = between(0, maxLength);
    for (int i = 0; i < n; ++i) s += likelyByte();
    return s;
  }
  Key key() {
    static const std::uint8_t scans[] = {scan::Up,       scan::PgUp,     scan::Down,      scan::PgDn,
                                         scan::Left,     scan::Right,    scan::Home,      scan::End,
                                         scan::Ins,      scan::Del,      scan::CtrlLeft,  scan::CtrlRight,
                                         scan::CtrlEnd,  scan::CtrlHome, scan::F1,        scan::F2,
                                         scan::F3,       scan::F4,       scan::F5,        scan::F6,
                                         scan::F7,       scan::F8,       scan::F9,        scan::F10,
                                         scan::AltC,     1};
    if (chance(30)) return Key::extended(pick(scans));
    if (chance(10)) return Key::character(static_cast<std::uint8_t>(pick({8, 9, 13, 27, 1, 31})));
    return Key::character(static_cast<std::uint8_t>(likelyByte()));
  }

 private:
  std::mt19937 gen_;
};

// What a user would type to end the field: Home (which empties the typed
// part), every position filled with something the field takes (zeros with
// the decimals in their place for numbers), then the leave keys; a few
// times, for fields that start again.
void pressEnding(HeadlessTerminal& terminal, const EntryBlock& block) {
  EntryBlock probe = block;
  parseDescriptor(probe);
  const Field f = describedField(probe);
  std::string fill;
  if (f.isNumber()) {
    const int whole = f.decimals > 0 ? f.length - f.decimals - 1 : f.length;
    fill = std::string(static_cast<std::size_t>(std::max(whole, 0)), '0');
    if (f.decimals > 0) fill += "," + std::string(static_cast<std::size_t>(f.decimals), '0');
  } else if (f.type == fieldtype::Range) {
    const char ch = f.options == 1 || f.options == 6 ? 'J' : probe.lowChar.empty() ? 'A' : probe.lowChar[0];
    fill = std::string(static_cast<std::size_t>(f.length), ch);
  } else if (f.type == fieldtype::FreeText) {
    fill = std::string(static_cast<std::size_t>(f.length), 'x');
  }
  for (int round = 0; round < 5; ++round) {
    terminal.press(keys::Home);
    for (char ch : fill) terminal.press(Key::character(static_cast<std::uint8_t>(ch)));
    for (Key k : {keys::Enter, keys::Esc, keys::Down, keys::Up}) terminal.press(k);
  }
}

TEST(RandomFields, StayInsideTheFieldAndTheMessageLine) {
  Random rnd(4711);
  Rig rig;
  rig.test.terminal.keepHistory(false);
  int unfinished = 0;
  constexpr int kCalls = 4000;
  for (int call = 0; call < kCalls; ++call) {
    EntryBlock& b = rig.block;
    VideoMemory& video = rig.host.video;
    for (int row = 1; row <= VideoMemory::kRows; ++row)
      for (int col = 1; col <= VideoMemory::kCols; ++col)
        video.setCell(row, col, Cell{static_cast<std::uint8_t>(rnd.between(0, 255)),
                                     static_cast<std::uint8_t>(rnd.between(0, 255))});
    const VideoMemory::Cells before = video.cells();

    b.descriptor = rnd.chance(5) ? std::string() : rnd.descriptor();
    b.content = rnd.text(rnd.chance(10) ? 120 : 30);
    b.message = rnd.chance(30) ? rnd.text(rnd.chance(20) ? 300 : 70) : std::string();
    if (rnd.chance(20)) {
      b.lowChar = std::string(1, rnd.likelyByte());
      b.highChar = std::string(1, rnd.likelyByte());
    }
    if (rnd.chance(10)) {  // a range that the ending keys can meet
      b.minValue = rnd.between(-100, 0);
      b.maxValue = rnd.between(1, 1000);
    }
    b.cell(BlockCell::MessageRow) = static_cast<float>(rnd.chance(70) ? 24 : rnd.between(-2, 27));
    if (rnd.chance(20)) {
      for (int cell = 15; cell <= 18; ++cell) b.cells[cell] = static_cast<float>(rnd.between(0, 31));
      b.cell(BlockCell::CursorShown) = static_cast<float>(rnd.between(0, 1));
    }
    if (rnd.chance(5)) b.messageForeground = rnd.between(0, 15), b.messageBackground = rnd.between(0, 7);
    if (rnd.chance(5)) rig.host.keyboard.softKeys[rnd.between(0, 9)] = rnd.text(20);

    const int count = rnd.between(0, 40);
    for (int i = 0; i < count; ++i) rig.test.terminal.press(rnd.key());
    pressEnding(rig.test.terminal, b);

    bool returned = true;
    try {
      rig.engine.INPUT80C(b);
    } catch (const KeyScriptEnded&) {
      returned = false;
      ++unfinished;
      // The program around a call that never returned is gone: its cursor
      // and its bounds with it.
      rig.host.video.showCursor(false);
      b.lowChar = "A", b.highChar = "Z", b.minValue = b.maxValue = 0;
    }
    while (rig.test.terminal.keysLeft() > 0) (void)rig.test.terminal.readKey(std::chrono::milliseconds(0));
    rig.host.keyboard.discardWaiting();

    const Field f = describedField(b);
    const int messageRow = cellValue(b, 19);
    for (int row = 1; row <= VideoMemory::kRows; ++row) {
      for (int col = 1; col <= VideoMemory::kCols; ++col) {
        if (video.cell(row, col) == before[(row - 1) * VideoMemory::kCols + (col - 1)]) continue;
        const bool inField = !b.descriptor.empty() && row == f.row && col >= f.column && col <= f.last();
        const bool onMessageLine = row == messageRow && col <= 79;
        ASSERT_TRUE(inField || onMessageLine)
            << "call " << call << " wrote at " << row << "," << col << " descriptor \"" << b.descriptor
            << "\" field " << f.row << "," << f.column << "+" << f.length;
      }
    }
    if (!returned) continue;
    EXPECT_TRUE(b.message.empty()) << call;
    EXPECT_EQ(video.attribute(), makeAttr(7, 0)) << call;
    EXPECT_FALSE(video.cursorVisible()) << call;
    if (b.descriptor.empty()) continue;
    if (f.length > 0) {
      EXPECT_LE(b.content.size(), static_cast<std::size_t>(f.length)) << call;
    }
    const int codes[] = {0, 1, 2, 3, 4, 6, 7, 8, 9, 10};
    EXPECT_NE(std::find(std::begin(codes), std::end(codes), b.exitCode), std::end(codes)) << call;
  }
  // Nearly every call ends within the keys given. The few others were still
  // waiting for input they can take: no leave key allowed and a field that
  // cannot hold its decimals, a selection whose value fails its range, bounds
  // that refuse the filling character.
  EXPECT_LT(unfinished, kCalls / 100);
}

}  // namespace
}  // namespace finovar::enginetest
