// The direct debits in a real terminal, in both editions, as a new user
// goes through them: store one and print it, show it, change its amount,
// list all with the total, print it by its running number, and read the
// record file and the printer file afterwards.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/terminal/tmux_session.h"

namespace finovar::test {
namespace {

// A record of text fields, each blank-padded to its width.
std::string record(std::initializer_list<std::pair<const char*, std::size_t>> fields) {
  std::string out;
  for (const auto& [text, width] : fields) {
    std::string f(text);
    f.resize(width, ' ');
    out += f;
  }
  return out;
}

class DebitsInTmux : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
    const std::string program = std::string(FINOVAR_BIN_DIR) + "/" + GetParam();
    session_ = std::make_unique<TmuxSession>("env TERM=tmux-256color FINOVAR_DATE=1990-06-15 FINOVAR_PAUSE_SCALE=0 " +
                                             program + "; echo $? > rc");
    std::ofstream(session_->dir() / "benutzer.dat", std::ios::binary)
        << record({{"Meyer, Hans", 26}, {"Hauptstr. 1", 26}, {"5300", 4}, {"Bonn", 26}, {"Sparkasse Bonn", 20},
                   {"Bonn", 20}, {"12", 4}, {"42", 10}, {"38050000", 8}, {"J", 4}, {"", 2}});
    std::ofstream(session_->dir() / "Konto.dat", std::ios::binary)
        << record({{"Holzbau Nord", 26}, {"Weg 1", 26}, {"8000", 4}, {"Muenchen", 18}, {"1", 4}, {"Volksbank", 20},
                   {"Muenchen", 20}, {"1", 4}, {"777", 10}, {"70090100", 8}, {"", 23}, {"", 17}});
    session_->start();
    ASSERT_TRUE(session_->waitForRow(20, "Zurück zu Dos")) << show(session_->rows());
  }
  void menuItem(int downs) const {
    for (int i = 0; i < downs; ++i) session_->keys({"Down"});
    session_->keys({"Enter"});
  }
  bool extended() const { return std::string(GetParam()) == "kestil1"; }
  std::string fileBytes(const std::string& name) const {
    std::ifstream in(session_->dir() / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::unique_ptr<TmuxSession> session_;
};

TEST_P(DebitsInTmux, StoreShowChangeListAndPrint) {
  TmuxSession& s = *session_;
  // Item 10: the entry.
  menuItem(9);
  ASSERT_TRUE(s.waitForRow(4, "L A S T S C H R I F T E N  -  A N L E G E N")) << show(s.rows());
  ASSERT_TRUE(s.waitForRow(24, "Auf welchem Konto soll die Gutschrift eingehen ?")) << show(s.rows());
  s.keys({"42", "Enter"});
  ASSERT_TRUE(s.waitForRow(20, "Meyer, Hans")) << show(s.rows());
  s.keys({"Holzba", "Enter"});
  ASSERT_TRUE(s.waitForRow(24, "(V)or")) << show(s.rows());
  s.keys({"n"});
  ASSERT_TRUE(s.waitForRow(24, "F10 = Kalender")) << show(s.rows());
  s.keys({"31.12.1989"});
  ASSERT_TRUE(s.waitForRow(24, "Die Jahreswahl war kleiner")) << show(s.rows());
  s.keys({"20.06.1990"});
  ASSERT_TRUE(s.waitForRow(24, "Textzeilen zur Verfügung")) << show(s.rows());
  s.keys({"Rechnung 12", "Enter", "Kunde 7", "Enter"});
  if (extended()) s.keys({"Enter", "Enter"});
  ASSERT_TRUE(s.waitForRow(24, "Forderungsbetrag")) << show(s.rows());
  s.keys({"1234,5", "Enter"});
  ASSERT_TRUE(s.waitForRow(24, "(S)peichern")) << show(s.rows());
  s.keys({"s"});
  ASSERT_TRUE(s.waitForRow(24, "(D)rucken")) << show(s.rows());
  s.keys({"d"});
  ASSERT_TRUE(TmuxSession::waitFor([&] { return fileBytes("LPT1.PRN").size() > 100; })) << show(s.rows());
  s.keys({"Escape"});
  ASSERT_TRUE(s.waitForRow(20, "Zurück zu Dos")) << show(s.rows());
  const std::string file = extended() ? "LAST.90" : "NLAST.90";
  EXPECT_EQ(fileBytes(file).size(), 490u);

  // Item 11: show it, change its amount, list all, print it by its number.
  menuItem(10);
  ASSERT_TRUE(s.waitForRow(4, "A N Z E I G E N - Ä N D E R N")) << show(s.rows());
  ASSERT_TRUE(s.waitForRow(24, "(A)lle")) << show(s.rows());
  s.keys({"e"});
  ASSERT_TRUE(s.waitForRow(24, "Lastschriftnummer")) << show(s.rows());
  s.keys({"1", "Enter"});
  ASSERT_TRUE(s.waitForRow(15, "1234.50")) << show(s.rows());
  EXPECT_TRUE(s.waitForRow(7, "Holzbau Nord")) << show(s.rows());
  EXPECT_TRUE(s.waitForRow(12, "20.06.1990"));
  ASSERT_TRUE(s.waitForRow(24, "(Ä)ndern")) << show(s.rows());
  s.keys({"ä"});
  ASSERT_TRUE(s.waitForRow(24, "Abbuchungsdatum")) << show(s.rows());
  s.keys({"F1", "F1", "F1"});
  if (extended()) s.keys({"F1", "F1"});
  ASSERT_TRUE(s.waitForRow(24, "Forderungsbetrag")) << show(s.rows());
  s.keys({"99,75", "Enter"});
  ASSERT_TRUE(s.waitForRow(24, "(Ä)ndern")) << show(s.rows());
  s.keys({"a"});
  ASSERT_TRUE(s.waitForRow(1, "Zahlungspflichtige")) << show(s.rows());
  // The list of all waits for two keys after a line; the second wait drops
  // keys typed ahead, so the second key comes when the program waits.
  ASSERT_TRUE(s.keyWhenWaiting(GetParam(), "x"));
  ASSERT_TRUE(s.keyWhenWaiting(GetParam(), "y"));
  ASSERT_TRUE(s.waitForRow(21, "Gesamtsumme der Lastschriften für die Zahlungspflichtigen.")) << show(s.rows());
  EXPECT_TRUE(s.waitForRow(21, "99.75 DM")) << show(s.rows());
  ASSERT_TRUE(s.keyWhenWaiting(GetParam(), "x"));
  ASSERT_TRUE(s.waitForRow(24, "(A)lle")) << show(s.rows());
  const std::size_t printedBefore = fileBytes("LPT1.PRN").size();
  s.keys({"d"});
  ASSERT_TRUE(s.waitForRow(2, "Drucke Lastschrift-Nr.")) << show(s.rows());
  s.keys({"1", "Enter", "1", "Enter"});
  ASSERT_TRUE(s.waitForRow(24, "(A)lle")) << show(s.rows());
  s.keys({"Escape"});
  ASSERT_TRUE(s.waitForRow(20, "Zurück zu Dos")) << show(s.rows());

  EXPECT_EQ(fileBytes(file).size(), 490u) << "the change appended nothing";
  const std::string printed = fileBytes("LPT1.PRN");
  ASSERT_GT(printed.size(), printedBefore);
  const std::string range = printed.substr(printedBefore);
  EXPECT_NE(range.find("Holzbau Nord"), std::string::npos);
  EXPECT_NE(range.find("    99.75 DM"), std::string::npos) << "the changed amount is printed";
  EXPECT_NE(printed.substr(0, printedBefore).find("  1234.50 DM"), std::string::npos);
  EXPECT_EQ(range.substr(range.size() - 2), "\033F");
  s.keys({"Escape", "Enter"});
  ASSERT_TRUE(TmuxSession::waitFor([&] { return !s.file("rc").empty(); })) << show(s.rows());
  EXPECT_EQ(s.file("rc"), "0\n");
}

INSTANTIATE_TEST_SUITE_P(Editions, DebitsInTmux, ::testing::Values("tambro1", "kestil1"));

}  // namespace
}  // namespace finovar::test
