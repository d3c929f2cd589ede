// The refusals of the checks and keys, as the message line shows them
// while the field stays open.
#include <gtest/gtest.h>

#include "engine_rig.h"

namespace finovar::enginetest {
namespace {

struct RefusalCase {
  const char* descriptor;
  Bounds bounds;
  const char* keys;
  const char* text;  // before framing
};

const RefusalCase kRefusals[] = {
    {"001005050007", {}, "1", "Eingabe Grossbuchstaben von (A) bis (Z) erlaubt"},
    {"001005050007", {}, " ", "Eingabe Grossbuchstaben von (A) bis (Z) erlaubt"},
    {"001005050007", {.low = "0", .high = "9"}, "a", "Eingabe  numerisch von (0) bis (9) erlaubt"},
    {"001005050007", {.low = "!", .high = "\\"}, "+", "Zeichen !#$%&()*-:?\\.  0 bis 9  und A bis Z erlaubt"},
    {"001005050007", {.low = "a", .high = "m"}, "z", "Eingabe von a bis m nur möglich"},
    {"1018100100001", {}, "x", "Eingabe  (J) = Ja   (N) = Nein   erlaubt"},
    {"001005050007", {.low = "X", .high = "B"}, "c", "Eingabe Zeichen (B) oder (X) erlaubt"},
    {"261005050007", {}, "x", " (F1/↓)  (F2/↑)  (PageUp/Dn/ESC/<─┘)-Tasten erlaubt"},
    {"261005050007", {}, "{Right}", " (F1/↓)  (F2/↑)  (PageUp/Dn/ESC/<─┘)-Tasten erlaubt"},
    {"221005060027", {}, "-", "(-) Vorzeichen nicht erlaubt"},
    {"231005060027", {}, "1-", "(-) Vorzeichen nur im erstem Eingabefeld erlaubt"},
    {"231005060027", {}, "a", "Numerische Eingabe erwartet"},
    {"221005060007", {}, ",", "Kommaeingabe nicht erlaubt"},
    {"221005060027", {}, "1,.", "Kommaeingabe doppelt"},
    {"221005060027", {}, "1,234", "Maximal 2 Nachkommastellen erlaubt"},
    {"213207080107", {}, "{Enter}", "Eingabe mindestens 1 Zeichen erwartet"},
    {"221005060027", {}, "1234{Enter}", "Maximal 3 Vorkommastellen erlaubt"},
    {"221005060027", {.min = 1, .max = 100}, "500{Enter}", "Eingabe minimal 1 bis maximal 100 erlaubt"},
    {"221005060027", {.min = -0.5, .max = 2.25}, "3{Enter}", "Eingabe minimal-.5 bis maximal 2.25 erlaubt"},
    {"213207080005", {}, "{Up}", " (F2/↑) - Tasten in diesem Eingabefeld nicht zulässig"},
    {"213207080005", {}, "{F2}", " (F2/↑) - Tasten in diesem Eingabefeld nicht zulässig"},
    {"213207080006", {}, "{PgDn}", " (F1/↓) - Tasten in diesem Eingabefeld nicht zulässig"},
    {"213207080003", {}, "{Esc}", "(ESC)-Taste in diesem Eingabefeld nicht zulässig"},
};

TEST(Refusals, ShownAsErrorsWhileTheFieldStaysOpen) {
  for (const RefusalCase& c : kRefusals) {
    Rig rig;
    EXPECT_FALSE(rig.call(c.descriptor, "", c.keys, c.bounds)) << c.keys << ": the field should stay open";
    EXPECT_EQ(rig.waitingMessage(), shownRefusal(c.text)) << c.descriptor << " " << c.keys;
    EXPECT_EQ(rig.test.terminal.attr(24, 12), makeAttr(15, 4)) << c.text;
    ASSERT_FALSE(rig.tones().empty()) << c.text;
    EXPECT_EQ(rig.tones().front(), (Tone{3500, 0.9})) << c.text;
  }
}

TEST(Refusals, NameCharacterClass) {
  // Typed one at a time into a one-position field limited to "!".."\\":
  // the character taken, or nothing when refused.
  struct Case {
    const char* typed;
    const char* taken;
  } cases[] = {{"A", "A"}, {"a", "A"}, {"z", "Z"},  {"0", "0"},  {"!", "!"}, {"?", "?"}, {"\\", "\\"},
               {"_", "_"}, {" ", " "}, {"{{", "["}, {"|", "\\"}, {"+", ""},  {",", ""},  {";", ""},
               {"<", ""},  {"=", ""},  {">", ""},   {"]", ""},   {"}", ""},  {"~", ""},  {"Ä", ""}};
  for (const Case& c : cases) {
    Rig rig;
    // Options 5: "?" is an ordinary character except at the first position,
    // so it reaches the check only here through the take-over key.
    const bool returned = std::string(c.typed) == "?"
                              ? rig.call("0010050100075", "?", "{Right}", {.low = "!", .high = "\\"})
                              : rig.call("001005010007", "", c.typed, {.low = "!", .high = "\\"});
    EXPECT_EQ(returned, *c.taken != 0) << c.typed;
    if (returned) {
      EXPECT_EQ(rig.content(), c.taken) << c.typed;
    }
  }
}

TEST(Refusals, TheNameCharacterTextHoldsAStarAndRumbles) {
  Rig rig;
  EXPECT_FALSE(rig.call("001005050007", "", "+", {.low = "!", .high = "\\"}));
  std::vector<Tone> expected{{3500, 0.9}};
  for (int hz = 50; hz <= 80; ++hz) expected.push_back({double(hz), 0.2});
  EXPECT_EQ(rig.tones(), expected);
}

TEST(Refusals, FramingPaddingAndHintOfOneRefusal) {
  Rig rig;
  EXPECT_FALSE(rig.call("221005060027", "", "1,,"));
  EXPECT_EQ(rig.waitingMessage(), "▌Kommaeingabe doppelt ▌" + std::string(29, ' ') + " ▌F3/? = Hilfe");
  EXPECT_EQ(rig.text(24, 1, 11), "NACHRICHT: ");
  EXPECT_EQ(rig.test.terminal.attr(24, 11), makeAttr(15, 4));
  EXPECT_EQ(rig.test.terminal.attr(24, 79), makeAttr(15, 4));
  EXPECT_EQ(rig.test.terminal.attr(24, 80), makeAttr(7, 0));  // column 80 stays untouched
}

TEST(Refusals, TwoDecimalPointsStartTheFieldAgain) {
  Rig rig;
  // ESC gives the entry value back; with two points it cannot be left, the
  // field starts again and can be corrected.
  ASSERT_TRUE(rig.call("245715100027", "1.2.3", "{Esc}1.25{Enter}"));
  EXPECT_EQ(rig.messageAtWait(1), "▌Numerische Eingabe fehlerhaft" + std::string(22, ' ') + " ▌F3/? = Hilfe");
  EXPECT_EQ(rig.block.exitCode, 0);
  EXPECT_EQ(rig.content(), "1.25      ");
  EXPECT_EQ(rig.block.valueSingle, 1.25f);
}

TEST(Refusals, RangeTextWithEscStaysOnTheMessageLine) {
  Rig rig;
  ASSERT_TRUE(rig.call("221005060027", "500", "{Esc}", {.min = 1, .max = 100}));
  EXPECT_EQ(rig.block.exitCode, 3);
  EXPECT_EQ(rig.content(), "500");
  EXPECT_EQ(rig.messageText(), "Eingabe minimal 1 bis maximal 100 erlaubt");
  // Written without error colours or beep: in the colour in force (the edit colours).
  EXPECT_EQ(rig.host.video.cell(24, 12).attr, makeAttr(0, 7));
  EXPECT_TRUE(rig.tones().empty());
  EXPECT_TRUE(rig.block.message.empty());
  EXPECT_EQ(rig.block.minValue, 0);
}

}  // namespace
}  // namespace finovar::enginetest

namespace finovar::enginetest {
namespace {

// Cells a program set outside what a descriptor can hold are taken at the
// nearest value the engine knows: no endless completion, no huge field.
TEST(CellsOutOfRange, AreClampedToWhatADescriptorCanHold) {
  struct Case {
    int cell;
    float value;
    const char* keys;
  } cases[] = {
      {7, -1, "1.{Enter}"},  {7, 1e9f, "1.5{Enter}"}, {5, -5, "{Enter}"},  {5, 1e6f, "x{Esc}"},
      {6, -3, "{Enter}"},    {3, -40, "ab{Enter}"},  {4, 3e4f, "ab{Enter}"}, {8, -1, "{Esc}{Enter}"},
  };
  for (const Case& c : cases) {
    Rig rig;
    // A descriptor of two digits: the cells after it keep what the program set.
    rig.block.cells.fill(0);
    rig.block.cell(BlockCell::MessageRow) = 24;
    rig.block.cells[3] = 10, rig.block.cells[4] = 5, rig.block.cells[5] = 8, rig.block.cells[8] = 7;
    rig.block.cells[static_cast<std::size_t>(c.cell)] = c.value;
    // "44": a number shown in its completed form at once, which reads the decimals.
    rig.call(c.cell == 7 ? "44" : "21", c.cell == 7 ? "1" : "", c.keys);  // returns, or waits for keys
    EXPECT_LE(rig.block.content.size(), 99u) << "cell " << c.cell << " = " << c.value;
  }
}

}  // namespace
}  // namespace finovar::enginetest
