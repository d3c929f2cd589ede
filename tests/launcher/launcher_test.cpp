// The launcher: the program file check in its order, the pictures, the
// transitions, a key during a wait, the bank program started in its place.
#include "launcher/launcher.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "launcher/screen_picture.h"
#include "launcher/transitions.h"
#include "platform/terminal/cp437.h"

namespace finovar {
namespace {

// Keys arrive during the n-th one-second wait (1 or 2), or never.
class KeyInWait : public HeadlessTerminal {
 public:
  int keyAtWait = 0;
  int waits = 0;
  std::optional<Key> readKey(std::optional<std::chrono::milliseconds> timeout) override {
    if (timeout && ++waits == keyAtWait) return Key::extended(scan::F1);
    return HeadlessTerminal::readKey(timeout);
  }
};

// Records which program files were asked for, in order.
class CheckedPrograms : public RecordingPrograms {
 public:
  bool exists(std::string_view name) const override {
    asked.emplace_back(name);
    return RecordingPrograms::exists(name);
  }
  int startInPlace(std::string_view name, const std::vector<std::string>& args) override {
    return startError ? startError : RecordingPrograms::startInPlace(name, args);
  }
  mutable std::vector<std::string> asked;
  int startError = 0;  // the start in place fails with this errno
};

// A picture whose every cell differs from its neighbours.
ScreenPicture testPicture(int seed) {
  ScreenPicture p;
  for (int i = 0; i < kPictureCells; ++i)
    p.cells[static_cast<std::size_t>(i)] =
        Cell{static_cast<std::uint8_t>('A' + (i + seed) % 26), static_cast<std::uint8_t>(1 + (i / 80 + seed) % 120)};
  p.loaded = true;
  return p;
}

std::string pictureFile(const ScreenPicture& p, int length = kPictureBytes) {
  std::string bytes = {'\xFD', '\x00', '\xB8', '\x00', '\x00', static_cast<char>(length & 0xFF),
                       static_cast<char>(length >> 8)};
  for (const Cell& c : p.cells) bytes += static_cast<char>(c.ch), bytes += static_cast<char>(c.attr);
  return bytes;
}

bool shows(const VideoMemory& v, const ScreenPicture& p) {
  for (int i = 0; i < kPictureCells; ++i)
    if (v.cells()[static_cast<std::size_t>(i)] != p.cells[static_cast<std::size_t>(i)]) return false;
  return true;
}

class Launcher : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("finovar-launcher-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    t = std::make_unique<TestHost>(dir);
    term = std::make_unique<KeyInWait>();
    progs = std::make_unique<CheckedPrograms>();
    host = std::make_unique<Host>(*term, t->clock, t->speaker, t->pacer, t->printer, t->files, *progs, dir);
    progs->present = {"dormix", "tambro1", "rospel", "quimbel", "tambro"};
    term->keepHistory(true);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  void write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }
  void writePictures() {
    write("BANKBild.", pictureFile(bank));
    write("Adrbild.", pictureFile(addresses));
  }
  const VideoMemory& screen() const { return term->screen(); }
  bool everShown(const ScreenPicture& p) const {
    for (const VideoMemory& v : term->history())
      if (shows(v, p)) return true;
    return false;
  }

  std::filesystem::path dir;
  std::unique_ptr<TestHost> t;
  std::unique_ptr<KeyInWait> term;
  std::unique_ptr<CheckedPrograms> progs;
  std::unique_ptr<Host> host;
  ScreenPicture bank = testPicture(0), addresses = testPicture(7);
};

TEST_F(Launcher, AllFilesThereNoKeyBothPicturesThenTheBankProgramInItsPlace) {
  writePictures();
  EXPECT_EQ(StartSuite(*host), LauncherEnd::Started);
  progs->asked.resize(5);  // then the start itself asks for "tambro1"
  EXPECT_EQ(progs->asked, (std::vector<std::string>{"dormix.exe", "tambro1.exe", "Rospel.exe", "Quimbel.exe",
                                                      "tambro.exe"}));
  EXPECT_EQ(progs->started, std::vector<std::string>{"tambro1"});
  EXPECT_TRUE(everShown(bank));
  EXPECT_TRUE(shows(screen(), addresses)) << "the second picture stands when the bank program takes over";
  EXPECT_EQ(term->waits, 2);
}

TEST_F(Launcher, TheFirstMissingFileIsToldAndNothingAfterItIsChecked) {
  for (std::size_t missing = 0; missing < kProgramFiles.size(); ++missing) {
    SetUp();
    progs->present.erase(progs->present.begin() + static_cast<std::ptrdiff_t>(missing));
    EXPECT_EQ(StartSuite(*host), LauncherEnd::MissingFile);
    EXPECT_EQ(progs->asked.size(), missing + 1);
    EXPECT_EQ(progs->asked.back(), kProgramFiles[missing]);
    EXPECT_TRUE(progs->started.empty());
    const std::string text = missingFilesText();
    ASSERT_EQ(text.size(), 160u);
    EXPECT_EQ(screen().text(1) + screen().text(2), text);
    EXPECT_EQ(utf8FromCp437(screen().text(1, 1, 74)),
              "Es fehlen Programmdateien um das Programm zu starten. Bitte überprüfen !  ");
    for (int c = 1; c <= 80; ++c) {
      EXPECT_EQ(screen().cell(1, c).attr, 0x70);
      EXPECT_EQ(screen().cell(2, c).attr, 0x70);
    }
    // Row 3 names the file, with the folder where it was looked for.
    const std::string named = "Programmdatei fehlt: " + (dir / programFileName(kProgramFiles[missing])).string();
    ASSERT_LE(named.size(), 160u);
    EXPECT_EQ(utf8FromCp437(screen().text(3) + screen().text(4)).substr(0, named.size()), named);
    EXPECT_EQ(screen().cell(3, 1).attr, 7);
    EXPECT_EQ(host->video.attribute(), 7);
  }
}

TEST_F(Launcher, AKeyInEitherWaitShowsTheFirstPictureWithTheCurtainAndEnds) {
  for (int wait : {1, 2}) {
    SetUp();
    writePictures();
    term->keyAtWait = wait;
    EXPECT_EQ(StartSuite(*host), LauncherEnd::Cancelled);
    EXPECT_TRUE(progs->started.empty());
    EXPECT_EQ(term->waits, wait);
    EXPECT_EQ(everShown(addresses), wait == 2);
    EXPECT_TRUE(shows(screen(), bank)) << "the first picture stays on the screen";
  }
}

TEST_F(Launcher, AskedToEndItStartsNothing) {
  writePictures();
  term->requestEnd();
  EXPECT_EQ(StartSuite(*host), LauncherEnd::Cancelled);
  EXPECT_TRUE(progs->started.empty());
  EXPECT_TRUE(shows(screen(), bank));
}

TEST_F(Launcher, AMissingOrShortPictureShowsBlankAndTheStartGoesOn) {
  write("BANKBild.", pictureFile(bank).substr(0, 3000));
  EXPECT_EQ(StartSuite(*host), LauncherEnd::Started);
  EXPECT_EQ(progs->started, std::vector<std::string>{"tambro1"});
  for (const Cell& c : screen().cells()) EXPECT_EQ(c, Cell{});
}

TEST_F(Launcher, ABankProgramThatWillNotRunIsToldLikeAMissingFile) {
  progs->startError = ENOEXEC;
  EXPECT_EQ(StartSuite(*host), LauncherEnd::StartFailed);
  EXPECT_EQ(screen().text(1) + screen().text(2), missingFilesText());
  EXPECT_EQ(utf8FromCp437(screen().text(3) + screen().text(4))
                .rfind("Programmdatei startet nicht: " + (dir / "tambro1").string(), 0),
            0u);
}

TEST(ScreenPictureFile, OnlyAWholePictureIsShown) {
  const ScreenPicture p = testPicture(3);
  struct Case {
    std::string bytes;
    bool loaded;
  };
  std::string wrongMark = pictureFile(p);
  wrongMark[0] = 'x';
  const Case cases[] = {
      {pictureFile(p), true},
      {pictureFile(p, 4002), true},                      // BSAVE'd with the buffer's extra word
      {pictureFile(p) + "rest", true},
      {pictureFile(p, 4003), false},                     // does not fit the buffer
      {pictureFile(p, 3999), false},                     // does not cover the screen
      {pictureFile(p).substr(0, 4006), false},
      {wrongMark, false},
      {"", false},
  };
  for (const Case& c : cases) {
    const ScreenPicture got = pictureFromBytes(c.bytes);
    EXPECT_EQ(got.loaded, c.loaded) << c.bytes.size();
    if (c.loaded) EXPECT_EQ(got.cells, p.cells);
    else EXPECT_EQ(got.cells, ScreenPicture{}.cells);
  }
}

TEST(DeliveredPictures, BothAreWholeTitleScreens) {
  for (const char* name : {"BANKBild.", "Adrbild."}) {
    std::ifstream in(std::filesystem::path(FINOVAR_BIN_DIR) / name, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 4007u) << name;
    const ScreenPicture p = pictureFromBytes(bytes);
    EXPECT_TRUE(p.loaded) << name;
    int drawn = 0;
    for (const Cell& c : p.cells) drawn += c.ch != ' ';
    EXPECT_GT(drawn, 300) << name;
  }
}

class Transitions : public ::testing::Test {
 protected:
  TestHost t{std::filesystem::temp_directory_path()};
  Host& host = t.host();
  ScreenPicture picture = testPicture(5);
  void SetUp() override { t.terminal.keepHistory(true); }
};

TEST_F(Transitions, SlideInEndsWithThePictureAndItsFrontComesFromTheRight) {
  slideIn(host, picture);
  const auto& frames = t.terminal.history();
  ASSERT_FALSE(frames.empty());
  // The first step shows only the picture's column 79; column 80 is still blank.
  EXPECT_EQ(frames.front().cell(5, 79), picture.at(5, 79));
  EXPECT_EQ(frames.front().cell(5, 80), Cell{});
  EXPECT_EQ(frames.front().cell(5, 40), Cell{});
  EXPECT_TRUE(shows(frames.back(), picture));
  EXPECT_EQ(frames.size(), 80u);
}

TEST_F(Transitions, SweepRevealsQuadrantByQuadrantAndNeverTakesACellBack) {
  sweep(host, picture);
  const auto& frames = t.terminal.history();
  ASSERT_EQ(frames.size(), static_cast<std::size_t>(kSweepSteps));
  int previous = 0;
  for (const VideoMemory& v : frames) {
    int revealed = 0;
    for (int i = 0; i < kPictureCells; ++i) {
      const Cell c = v.cells()[static_cast<std::size_t>(i)];
      if (c == picture.cells[static_cast<std::size_t>(i)]) ++revealed;
      else EXPECT_EQ(c, Cell{});
    }
    EXPECT_GT(revealed, previous);
    previous = revealed;
  }
  // After the first quarter turn exactly the upper right quadrant stands.
  const VideoMemory& quarter = frames[kSweepSteps / 4 - 1];
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c)
      EXPECT_EQ(quarter.cell(r, c) == picture.at(r, c), r <= 12 && c >= 41) << r << "," << c;
  EXPECT_TRUE(shows(frames.back(), picture));
}

TEST_F(Transitions, CurtainHalvesMeetInTheMiddle) {
  curtain(host, picture);
  const auto& frames = t.terminal.history();
  ASSERT_EQ(frames.size(), 40u);
  const VideoMemory& third = frames[2];  // i = 3
  EXPECT_EQ(third.cell(7, 1), picture.at(7, 38));
  EXPECT_EQ(third.cell(7, 3), picture.at(7, 40));
  EXPECT_EQ(third.cell(7, 78), picture.at(7, 41));
  EXPECT_EQ(third.cell(7, 80), picture.at(7, 43));
  EXPECT_EQ(third.cell(7, 4), Cell{});
  EXPECT_EQ(third.cell(7, 77), Cell{});
  EXPECT_TRUE(shows(frames.back(), picture));
}

TEST_F(Transitions, ShiftAndCopyKeepToTheScreen) {
  for (int c = 1; c <= 80; ++c) host.video.setCell(1, c, Cell{static_cast<std::uint8_t>(c), 7});
  shiftLeft(host.video, 1, 1, 1, 5, 2);  // columns 1 and 2 leave the screen
  EXPECT_EQ(host.video.cell(1, 1).ch, 3);
  EXPECT_EQ(host.video.cell(1, 3).ch, 5);
  EXPECT_EQ(host.video.cell(1, 4).ch, 4);  // left behind: unchanged
  EXPECT_EQ(host.video.cell(1, 5).ch, 5);
  copyPicture(host.video, 25, 79, 26, 82, picture, kPictureCells - 2);
  EXPECT_EQ(host.video.cell(25, 79), picture.at(25, 79));
  EXPECT_EQ(host.video.cell(25, 80), picture.at(25, 80));
}

}  // namespace
}  // namespace finovar
