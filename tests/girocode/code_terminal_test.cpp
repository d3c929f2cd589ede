// The codes on a real terminal (tmux): the half blocks captured from the
// screen are turned back into an image and read by the decoder; keys, a
// terminal too small for the code, and the end by a signal.
#include <fstream>

#include "platform/terminal/cp437.h"
#include "tests/girocode/girocode_fixture.h"
#include "tests/terminal/tmux_session.h"

namespace finovar {
namespace {

using test::TmuxSession;

constexpr int kPixels = 4;  // a module's side in the image

// The screen's half blocks as a grey image (PGM): a cell is two modules,
// its upper and its lower half; every other character is light.
void writeScreenImage(const std::vector<std::string>& rows, const std::filesystem::path& file) {
  std::vector<std::vector<bool>> dark;  // by module row
  for (const std::string& row : rows) {
    std::vector<bool> upper, lower;
    std::string_view rest = row;
    while (!rest.empty()) {
      const Utf8Step step = decodeUtf8(rest);
      rest.remove_prefix(std::max<std::size_t>(step.used, 1));
      const char32_t c = step.ch.value_or(U' ');
      upper.push_back(c == U'█' || c == U'▀');
      lower.push_back(c == U'█' || c == U'▄');
    }
    dark.push_back(upper);
    dark.push_back(lower);
  }
  std::size_t width = 0;
  for (const auto& r : dark) width = std::max(width, r.size());
  width += 8;  // light beyond the last column
  std::ofstream out(file, std::ios::binary);
  out << "P5\n" << width * kPixels << " " << dark.size() * kPixels << "\n255\n";
  for (const auto& r : dark)
    for (int py = 0; py < kPixels; ++py)
      for (std::size_t x = 0; x < width; ++x)
        for (int px = 0; px < kPixels; ++px) out.put(x < r.size() && r[x] ? '\0' : '\xff');
}

class GirocodeInTmux : public GirocodeTest {
 protected:
  void SetUp() override {
    GirocodeTest::SetUp();
    if (!test::tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
    TransferRecord umlauts = transfer("Bäcker Öztürk & Söhne", "15.03.1995", 100.0f, "9290701");
    umlauts.textLine1 = cp437("Brötchen für März, Kunde Nr. 17 und 18");
    records_ = standardTransfers({umlauts, transfer("Huber", "02.01.2026", 5)});
  }

  // finovar-girocode in tmux: the shell writes the modes before and after,
  // the program's process id and its exit status (and outlives a Ctrl+C).
  std::unique_ptr<TmuxSession> start(const std::string& args, int cols, int rows) const {
    auto s = std::make_unique<TmuxSession>(
        "trap : INT; echo vorher; stty -g > before; sh -c 'echo $$ > pid; exec env TERM=tmux-256color '\\''" +
            std::string(FINOVAR_BIN_DIR) + "/finovar-girocode'\\'' " + args + "'; echo $? > rc; stty -g > after",
        cols, rows);
    std::ofstream(s->dir() / "NUEBER.26", std::ios::binary) << records_;
    s->start();
    return s;
  }

  static bool keyLineShown(const TmuxSession& s) {
    return TmuxSession::waitFor([&] {
      const std::vector<std::string> rows = s.rows();
      return !rows.empty() && rows.back().find("Taste: nächste Überweisung ▌ Esc = Ende") != std::string::npos;
    });
  }
  static std::string shown(const TmuxSession& s) {
    std::string all;
    for (const std::string& row : s.rows()) all += row + "\n";
    return all;
  }
  Fields decodedScreen(const TmuxSession& s) const {
    writeScreenImage(s.rows(), path("screen.pgm"));
    return decoded("screen.pgm");
  }
  // Waits for the program's end; its status and whether the modes are as before.
  static std::string endOf(const TmuxSession& s) {
    EXPECT_TRUE(TmuxSession::waitFor([&] { return !s.file("after").empty(); })) << shown(s);
    EXPECT_EQ(s.file("after"), s.file("before")) << "the terminal's modes were not put back";
    std::string rc = s.file("rc");
    if (!rc.empty() && rc.back() == '\n') rc.pop_back();
    return rc;
  }

  std::string records_;
};

const Fields kUmlauts = expectedCode("COBADEFFXXX", "Baecker Oeztuerk + Soehne", "DE28370400440009290701", "51.13",
                                     "Broetchen fuer Maerz, Kunde Nr. 17 und 18");
const Fields kHuber = expectedCode("COBADEFFXXX", "Huber", "DE89370400440532013000", "5.00", "Rechnung 4711");

TEST_F(GirocodeInTmux, EachCodeReadsBackFromTheScreenAKeyGoesOnEscEnds) {
  for (const auto& [cols, rows] : {std::pair{100, 40}, std::pair{160, 50}}) {
    const auto s = start("NUEBER.26", cols, rows);
    ASSERT_TRUE(keyLineShown(*s)) << shown(*s);
    EXPECT_NE(shown(*s).find("Überweisung 1 von 2 · Satz 1 aus NUEBER.26"), std::string::npos) << shown(*s);
    EXPECT_NE(shown(*s).find("51,13 EUR (gespeichert 100,00 DM)"), std::string::npos) << shown(*s);
    EXPECT_EQ(decodedScreen(*s), kUmlauts) << shown(*s);
    s->keys({"Down"});
    ASSERT_TRUE(TmuxSession::waitFor([&] { return shown(*s).find("Überweisung 2 von 2") != std::string::npos; }))
        << shown(*s);
    EXPECT_EQ(decodedScreen(*s), kHuber) << shown(*s);
    s->keys({"Escape"});
    EXPECT_EQ(endOf(*s), "0");
    // The screen from before is back, the report below it.
    const std::string after = shown(*s);
    EXPECT_EQ(after.rfind("vorher\n", 0), 0u) << after;
    EXPECT_NE(after.find("2 Überweisungen von 2 als Code gezeigt."), std::string::npos) << after;
  }
}

TEST_F(GirocodeInTmux, ATooSmallTerminalSaysWhatItNeedsAndShowsTheCodeWhenLargeEnough) {
  const auto s = start("NUEBER.26", 80, 25);
  ASSERT_TRUE(keyLineShown(*s)) << shown(*s);
  const std::string page = shown(*s);
  const std::regex needs("mindestens (\\d+) x (\\d+)\\s+Zeichen, das Terminal hat 80 x 25");
  std::smatch m;
  std::string flat = page;
  std::replace(flat.begin(), flat.end(), '\n', ' ');
  ASSERT_TRUE(std::regex_search(flat, m, needs)) << page;
  EXPECT_NE(flat.find("finovar-girocode NUEBER.26 -o ueberweisungen.pdf"), std::string::npos) << page;
  // Exactly the size it asked for is enough.
  s->resize(std::stoi(m[1].str()), std::stoi(m[2].str()));
  ASSERT_TRUE(TmuxSession::waitFor([&] { return shown(*s).find("█") != std::string::npos; })) << shown(*s);
  EXPECT_EQ(decodedScreen(*s), kUmlauts) << shown(*s);
  s->keys({"Escape"});
  EXPECT_EQ(endOf(*s), "0");
}

TEST_F(GirocodeInTmux, ASignalEndsItWithTheTerminalPutBack) {
  const struct {
    const char* how;
    const char* status;
  } cases[] = {{"TERM", "143"}, {"HUP", "129"}, {"C-c", "130"}};
  for (const auto& c : cases) {
    const auto s = start("NUEBER.26", 100, 40);
    ASSERT_TRUE(keyLineShown(*s)) << shown(*s);
    if (std::string(c.how) == "C-c") {
      s->keys({"C-c"});
    } else {
      std::string pid = s->file("pid");
      ASSERT_EQ(std::system(("kill -" + std::string(c.how) + " " + pid).c_str()), 0);
    }
    EXPECT_EQ(endOf(*s), c.status) << c.how;
    EXPECT_EQ(shown(*s).rfind("vorher\n", 0), 0u) << c.how << "\n" << shown(*s);
  }
}

}  // namespace
}  // namespace finovar
