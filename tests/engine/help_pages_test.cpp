// The help pages that "?" (F3, F4) leafs through, their counter, and the
// loudspeaker switch with its status page.
#include <gtest/gtest.h>

#include "engine_rig.h"

namespace finovar::enginetest {
namespace {

const std::string kPage1 = "▌F1/↓ = Duplizieren /  F2/↑ = Rücksprung  /  ESC = Abschnitt fertig";
const std::string kPage2 = shownText("▌Von 1 bis 26 Zeichen erlaubt ▌");
const std::string kPage3 = shownText("▌ (F1/↓) = Feldinhalt: Alt ▌Cursorposition: 1");
const std::string kPage4 = "▌V.8.0  ▌<--│Pos1/Home│Ende│-->▐ Ctrl+(-->)▐ Del/Einfg │ Ins/Entf ▌";
const std::string kPage5 = "▌ Eingabefeld bis 14 Zeichen mit ▐F7▌ speichern ▐F8▌= Wiederholen ▌";
const std::string kPage6 = "▌ Eingabefeld speichern = (Ctrl)-(Home)  ▐  (Ctrl)-(End) = Aufruf ▌";
const std::string kPage7 = "▌Hallo ▌ ▌F3/? = Hilfetexte zur aktuellen Eingabe▐";
const std::string kSoundOff = shownText("▌SOUND: AUS ▌(←) = Lautsprecher einschalten ▌");

// Opens a field with the message "Hallo", presses the keys, and gives the
// message line at every key wait after the first.
std::vector<std::string> pagesShown(Rig& rig, const std::string& keys) {
  rig.block.message = "Hallo";
  EXPECT_FALSE(rig.call("213207260107", "Alt", keys));
  std::vector<std::string> shown;
  for (std::size_t k = 1; k < rig.waits(); ++k) shown.push_back(rig.messageAtWait(k));
  return shown;
}

TEST(HelpPages, EightPressesWithTheLoudspeakerNeverSwitched) {
  Rig rig;
  const std::vector<std::string> shown = pagesShown(rig, "??{F3}{F4}?????");
  const std::vector<std::string> expected = {kPage1, kPage2, kPage3, kPage4, kPage5,
                                             kPage6, kPage7, kPage1, kPage2};
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(rig.host.video.cell(24, 12).attr, makeAttr(0, 3));
  EXPECT_TRUE(rig.tones().empty());
}

TEST(HelpPages, PagesEightAndNineAfterTheLoudspeakerWasSwitched) {
  Rig rig;
  const std::vector<std::string> shown = pagesShown(rig, "{Bksp}??????????");
  const std::vector<std::string> expected = {kSoundOff, kPage1, kPage2,    kPage3, kPage4, kPage5,
                                             kPage6,    kPage7, kSoundOff, kPage1, kPage1};
  EXPECT_EQ(shown, expected);
}

TEST(HelpPages, KeysTextByLeaveKeys) {
  const char* expected[] = {
      "▌Keine Funktionstaste erlaubt",
      "▌F1/↓ = Duplizieren /",
      "▌ F2/↑ = Rücksprung  ",
      "▌F1/↓ = Duplizieren /  F2/↑ = Rücksprung  ",
      "▌  ESC = Abschnitt fertig",
      "▌F1/↓ = Duplizieren / /  ESC = Abschnitt fertig",
      "▌ F2/↑ = Rücksprung  /  ESC = Abschnitt fertig",
      "▌F1/↓ = Duplizieren /  F2/↑ = Rücksprung  /  ESC = Abschnitt fertig",
      "▌Keine Funktionstaste erlaubt",
      "▌Keine Funktionstaste erlaubt",
  };
  for (int keys = 0; keys <= 9; ++keys) {
    Rig rig;
    EXPECT_FALSE(rig.call("21320726010" + std::to_string(keys), "", "?"));
    EXPECT_EQ(rig.waitingMessage(), shownText(expected[keys])) << keys;
  }
}

TEST(HelpPages, WhatTheFieldTakes) {
  struct Case {
    const char* descriptor;
    Bounds bounds;
    std::string page2;
  } cases[] = {
      {"001005050007", {}, "▌Von 0 bis 5 Zeichen  (A) - (Z) erlaubt ▌"},
      {"1018100100001", {}, "▌Von 0 bis 1 Zeichen     Taste (J) oder (N) erlaubt ▌"},
      {"231005060027",
       {.min = -5, .max = 5},
       "▌Von 0 bis 6 Zahlen  ▌ (-5 ) - ( 5 ) inkl. Komma + 2 NKSt.+ (-) Zeichen erlaubt ▌"},
      {"221005010007", {}, "▌Von 0 bis 1 Zahl ▌erlaubt ▌"},
      {"261005050007", {}, "▌ ▌"},  // selection: page 7 (no message given) in place of page 2
  };
  for (const Case& c : cases) {
    Rig rig;
    EXPECT_FALSE(rig.call(c.descriptor, "", "??", c.bounds));
    EXPECT_EQ(rig.waitingMessage(), shownText(c.page2)) << c.descriptor;
  }
}

TEST(HelpPages, CursorPositionAndTheNewEntryValueAfterARestart) {
  Rig rig;
  EXPECT_FALSE(rig.call("221005060027", "", "1234{Enter}???"));
  EXPECT_EQ(rig.waitingMessage(), shownText("▌ (F1/↓) = Feldinhalt: 1234.0 ▌Cursorposition: 1"));
  Rig typed;
  EXPECT_FALSE(typed.call("213207260106", "Alt", "ab???"));  // leave keys even: no duplicate label
  EXPECT_EQ(typed.waitingMessage(), shownText("Feldinhalt: Alt ▌Cursorposition: 3"));
}

TEST(HelpPages, QuestionMarkIsTypedOnlyWithOptionFiveOrMoreAfterTheStart) {
  Rig rig;
  ASSERT_TRUE(rig.call("2132072601075", "", "?a?{F3}{Enter}"));
  EXPECT_EQ(rig.content(), "a??" + std::string(23, ' '));
  EXPECT_EQ(rig.messageAtWait(1), kPage1);  // the first "?" at the field start opened help
}

TEST(HelpPages, RefusedLeaveKeySetsTheCounterBack) {
  Rig rig;
  EXPECT_FALSE(rig.call("213207260105", "", "??{Up}?"));
  EXPECT_EQ(rig.messageAtWait(4), "▌F1/↓ = Duplizieren / /  ESC = Abschnitt fertig      ▌F3/? = Hilfe");
}

TEST(Loudspeaker, SwitchClicksAndGovernsTheBeeps) {
  Rig rig;
  // Off: the click, then the status in error colours without beep.
  EXPECT_FALSE(rig.call("213207260107", "", "{Bksp}"));
  EXPECT_EQ(rig.tones(), (std::vector<Tone>{{80, 1}}));
  EXPECT_EQ(rig.waitingMessage(), kSoundOff);
  EXPECT_EQ(rig.test.terminal.attr(24, 12), makeAttr(15, 4));
  EXPECT_FALSE(rig.engine.speakerOn());
  // Refusals and the star are silent in later fields.
  rig.test.speaker.tones.clear();
  rig.block.message = "*** Achtung ***";
  EXPECT_FALSE(rig.call("221005060027", "", "a"));
  EXPECT_TRUE(rig.tones().empty());
  // On again: click and beep, in a field whose typed part was emptied by Backspace.
  EXPECT_FALSE(rig.call("213207260107", "", "x{Left}{Left}"));
  EXPECT_EQ(rig.tones(), (std::vector<Tone>{{80, 1}, {3500, 0.9}}));
  EXPECT_EQ(rig.waitingMessage(), shownText("▌SOUND: EIN ▌(←) = Lautsprecher ausschalten ▌"));
  EXPECT_TRUE(rig.engine.speakerOn());
}

}  // namespace
}  // namespace finovar::enginetest
