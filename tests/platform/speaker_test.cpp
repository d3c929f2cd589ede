#include "platform/host/speaker.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/terminal/headless_terminal.h"
#include "platform/host/host.h"
#include "platform/host/pacer.h"
#include "tests/platform/scratch.h"

namespace finovar {
namespace {

using testing::ScratchDir;

TEST(ToneLog, NumbersAreWrittenInTheirShortestForm) {
  struct Case {
    double hz, ticks;
    const char* line;
  } cases[] = {
      {3500, 0.9, "3500 0.9"}, {50, 0.2, "50 0.2"},           {80, 1, "80 1"},
      {100, 10, "100 10"},     {100000, 0.25, "100000 0.25"},
  };
  for (const Case& c : cases) EXPECT_EQ(toneLogLine(c.hz, c.ticks), c.line);
}

TEST(TerminalSpeaker, ARumbleOfShortTonesRingsOnceAndLogsEveryTone) {
  ScratchDir dir;
  HeadlessTerminal terminal;
  Pacer pacer(0);
  double now = 100;  // the test's clock: the tones take no time unless it moves on
  TerminalSpeaker speaker(terminal, pacer, (dir / "toene.log").string(), [&] { return now; });
  for (int hz = 50; hz <= 80; ++hz) speaker.tone(hz, 0.2);
  EXPECT_EQ(terminal.bells(), 1);
  std::string log = testing::readFile(dir / "toene.log");
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 31);
  EXPECT_TRUE(log.starts_with("50 0.2\n51 0.2\n"));
  EXPECT_TRUE(log.ends_with("80 0.2\n"));

  // A tone after a quiet moment is a beep of its own; one soon after it is not.
  now += 0.3;
  speaker.tone(3500, 0.9);
  EXPECT_EQ(terminal.bells(), 2);
  now += 0.1;
  speaker.tone(3500, 0.9);
  EXPECT_EQ(terminal.bells(), 2);
  EXPECT_TRUE(testing::readFile(dir / "toene.log").ends_with("80 0.2\n3500 0.9\n3500 0.9\n"));
}

TEST(TerminalSpeaker, ALogThatCannotBeWrittenIsNoFailure) {
  ScratchDir dir;
  HeadlessTerminal terminal;
  Pacer pacer(0);
  TerminalSpeaker speaker(terminal, pacer, (dir / "fehlt" / "toene.log").string());
  speaker.tone(80, 1);
  EXPECT_EQ(terminal.bells(), 1);
  EXPECT_FALSE(std::filesystem::exists(dir / "fehlt"));
}

// The speaker of a host: what the program drew stands on the screen while
// a tone plays, not only after it, at the next key wait.
class ScreenAtTone : public Speaker {
 public:
  explicit ScreenAtTone(const HeadlessTerminal& t) : terminal(t) {}
  void tone(double, double) override { rows.push_back(terminal.text(3, 1, 7)); }
  const HeadlessTerminal& terminal;
  std::vector<std::string> rows;  // row 3 as the terminal showed it at each tone
};

TEST(HostSpeaker, TheScreenIsUpToDateBeforeEachTone) {
  ScratchDir dir;
  TestHost t(dir.path());
  ScreenAtTone speaker(t.terminal);
  Host host(t.terminal, t.clock, speaker, t.pacer, t.printer, t.files, t.programs, dir.path());
  host.video.writeAt(3, 1, "Meldung", 7);
  host.speaker.tone(800, 4.55);
  host.video.writeAt(3, 1, "Zweite ", 7);
  host.speaker.tone(50, 0.2);
  EXPECT_EQ(speaker.rows, (std::vector<std::string>{"Meldung", "Zweite "}));

  // The test host's own speaker does the same.
  t.host().video.writeAt(3, 1, "Dritte ", 7);
  t.host().speaker.tone(3500, 0.9);
  EXPECT_EQ(t.terminal.text(3, 1, 7), "Dritte ");
  EXPECT_EQ(t.speaker.tones, (std::vector<Tone>{{3500, 0.9}}));
}

TEST(Pacer, TheScaleSettingIsTakenAsItIsReadOrElseOne) {
  struct Case {
    std::optional<std::string> text;
    double scale;
  } cases[] = {
      {"0", 0},  {"0.5", 0.5}, {"2", 2},  {" 3", 3},  {std::nullopt, 1}, {"", 1},
      {"-1", 1}, {"zwei", 1},  {"2x", 1}, {"nan", 1}, {"inf", 1},        {"1e999", 1},
  };
  for (const Case& c : cases) {
    testing::Setting scale("FINOVAR_PAUSE_SCALE", c.text);
    EXPECT_EQ(Pacer::fromEnvironment().scale(), c.scale) << c.text.value_or("(unset)");
  }
}

}  // namespace
}  // namespace finovar
