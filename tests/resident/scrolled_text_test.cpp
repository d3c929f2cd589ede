// The screen model that skips plain text scrolling out of sight ends where
// one fed every byte ends: same cells, same colours, same cursor, whatever
// the program wrote and however its output was cut into reads.
#include "platform/resident/scrolled_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/resident/screen_model.h"

namespace finovar {
namespace {

void expectSame(const ScreenModel& want, const ScreenModel& got, const std::string& what) {
  ASSERT_EQ(got.rows(), want.rows());
  for (int row = 1; row <= want.rows(); ++row) {
    ASSERT_EQ(got.text(row, 1, want.cols()), want.text(row, 1, want.cols())) << what << ", row " << row;
    for (int col = 1; col <= want.cols(); ++col)
      ASSERT_EQ(got.style(row, col), want.style(row, col)) << what << ", row " << row << " column " << col;
  }
  EXPECT_EQ(got.repaint(Rect{1, 1, 0, 0}), want.repaint(Rect{1, 1, 0, 0})) << what << ": cursor and pen";
}

// Lines of every kind: short, empty, longer than the row (they wrap),
// with tabs, backspaces, bells and umlauts.
std::string lines(std::mt19937& rng, int count) {
  const std::vector<std::string> words = {"Zeile",
                                          "\xc3\xa4nderung",
                                          "x",
                                          "\t",
                                          "ab\bc",
                                          "\a",
                                          "1234567890",
                                          "Stra\xc3\x9f"
                                          "e",
                                          " "};
  std::string out;
  for (int i = 0; i < count; ++i) {
    const int n = static_cast<int>(rng() % 40);
    for (int w = 0; w < n; ++w) out += words[rng() % words.size()];
    out += "\r\n";
  }
  return out;
}

// The same with colour changes between the words: reset or not at the end
// of a line, 16, 256 and direct colours, attributes, and more parameters
// than the emulation takes.
std::string colouredLines(std::mt19937& rng, int count) {
  const std::vector<std::string> colours = {"\x1b[31m",          "\x1b[0;44m",     "\x1b[m",
                                            "\x1b[1;4;38;5;202m", "\x1b[48:2::9:8:7m", "\x1b[7m",
                                            "\x1b[39;49m",       "\x1b[1;2;3;4;5;6;7;8;9;1;2;3;4;5;6;7;8;9;33m"};
  std::string out;
  for (char c : lines(rng, count)) {
    if (c == ' ' || (c == '\r' && rng() % 3 == 0)) out += colours[rng() % colours.size()];
    out += c;
  }
  return out;
}

// Feeds both models the stream cut into reads of random length.
void feedBoth(ScreenModel& a, ScreenModel& b, const std::string& stream, std::mt19937& rng) {
  for (std::size_t pos = 0; pos < stream.size();) {
    const std::size_t n = std::min<std::size_t>(1 + rng() % 5000, stream.size() - pos);
    a.feed(std::string_view(stream).substr(pos, n));
    b.feed(std::string_view(stream).substr(pos, n));
    pos += n;
  }
}

struct Case {
  const char* name;
  std::string (*stream)(std::mt19937&);
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ScrolledTextCases : public ::testing::TestWithParam<Case> {};

TEST_P(ScrolledTextCases, EndLikeTheModelThatSawEveryByte) {
  for (unsigned seed = 1; seed <= 5; ++seed) {
    std::mt19937 rng(seed);
    auto full = ScreenModel::create(25, 80, true);
    auto skipping = ScreenModel::create(25, 80);
    ASSERT_TRUE(full && skipping);
    const std::string stream = GetParam().stream(rng);
    feedBoth(*full, *skipping, stream, rng);
    expectSame(*full, *skipping, std::string(GetParam().name) + ", seed " + std::to_string(seed));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Streams, ScrolledTextCases,
    ::testing::Values(Case{"plain lines after a screen with colours and a cursor in the middle",
                           [](std::mt19937& rng) {
                             return "\x1b[H\x1b[2J\x1b[44;33mfarbig\x1b[10;20Hmitten\x1b[0;1;42m" +
                                    lines(rng, 3000);
                           }},
                      Case{"plain lines, then a screen drawn, then lines again",
                           [](std::mt19937& rng) {
                             return lines(rng, 500) + "\x1b[5;5H\x1b[7mMaske\x1b[0m\x1b[25;1H" +
                                    lines(rng, 10) + "ohne Zeilenende" + lines(rng, 700);
                           }},
                      Case{"lines in a scrolling region of rows 3 to 20",
                           [](std::mt19937& rng) {
                             return "\x1b[1;1HKopf\x1b[25;1HFuss\x1b[3;20r\x1b[20;1H" + lines(rng, 600) +
                                    "\x1b[r" + lines(rng, 60);
                           }},
                      Case{"lines with the cursor below a scrolling region",
                           [](std::mt19937& rng) {
                             std::string shortLines;
                             for (int i = 0; i < 200; ++i) shortLines += "ab\r\n";
                             return "\x1b[1;10r\x1b[25;1H" + lines(rng, 400) + std::string(79, 'X') + "\r\n" +
                                    shortLines;
                           }},
                      Case{"a window title and a colour split over reads",
                           [](std::mt19937& rng) {
                             return "\x1b]0;Titel " + lines(rng, 40) + "\a" + lines(rng, 300) + "\x1b[3" +
                                    lines(rng, 1) + "1m" + lines(rng, 300);
                           }},
                      Case{"coloured lines, cut into reads anywhere",
                           [](std::mt19937& rng) { return "\x1b[42m" + colouredLines(rng, 3000); }},
                      Case{"colours set, reset and set again between plain lines",
                           [](std::mt19937& rng) {
                             return "\x1b[1;33;44m" + lines(rng, 500) + "\x1b[0;35m" + lines(rng, 300) + "\x1b[4m" +
                                    lines(rng, 300);
                           }},
                      Case{"coloured lines between a screen drawn and a scrolling region",
                           [](std::mt19937& rng) {
                             return colouredLines(rng, 300) + "\x1b[5;5H\x1b[7mMaske\x1b[" + colouredLines(rng, 1) +
                                    "1;20r" + colouredLines(rng, 200) + "\x1b[r\x1b[33m" + colouredLines(rng, 400);
                           }},
                      Case{"a long line without any line feed",
                           [](std::mt19937& rng) {
                             return std::string(300000, 'q') + lines(rng, 100) + std::string(9000, 'w');
                           }},
                      Case{"lines ending in a bare line feed",
                           [](std::mt19937& rng) {
                             std::string s = lines(rng, 800);
                             for (std::size_t i = 0; i < s.size(); i += 97)
                               if (s[i] == '\r') s[i] = 'r';
                             return s;
                           }}),
    [](const ::testing::TestParamInfo<Case>& info) { return "Stream" + std::to_string(info.index); });

TEST(ScrolledText, LinesThatScrollAwayDoNotWait) {
  ScrolledText text(25);
  std::string feed;
  std::mt19937 rng(7);
  for (int i = 0; i < 1000; ++i) text.take(lines(rng, 20), feed);
  EXPECT_TRUE(feed.empty()) << "plain text is kept back";
  EXPECT_LT(text.waiting(), 80u * 80u) << "and no more than about two screenfuls of it";
  const std::string coloured = colouredLines(rng, 20000);
  text.take(coloured, feed);
  EXPECT_LT(feed.size(), coloured.size() / 10) << "coloured text too, but for the colours it leaves";
  text.take("\x1b[5;5H", feed);
  EXPECT_EQ(text.waiting(), 0u);
  EXPECT_EQ(feed.substr(feed.size() - 6), "\x1b[5;5H");
}

TEST(ScrolledText, ResizedModelEndsLikeTheFullOne) {
  std::mt19937 rng(3);
  auto full = ScreenModel::create(25, 80, true);
  auto skipping = ScreenModel::create(25, 80);
  feedBoth(*full, *skipping, lines(rng, 200), rng);
  full->resize(40, 100);
  skipping->resize(40, 100);
  feedBoth(*full, *skipping, lines(rng, 500), rng);
  expectSame(*full, *skipping, "after the resize");
}

}  // namespace
}  // namespace finovar
