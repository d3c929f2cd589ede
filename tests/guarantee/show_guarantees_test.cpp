// ShowGuarantees: the empty register, the choice keys, a guarantee found by
// its certificate number, its change, and the lists with their totals.
#include "tests/guarantee/garvel_fixture.h"

namespace finovar::testing {
namespace {

// Drives the guarantee register through key scripts, then reads the screen, the printer or the
// data file. At the choice line A lists all, J lists one due year and N searches a certificate
// number; a guarantee found that way can be changed with Ä. Records are put in place with store()
// before the program runs. Each run() starts again at the menu, so a script repeats all keys up to
// the point it checks, while the data file carries over from one run to the next within a test.
constexpr const char* kShow = "{Down}{Enter}";

TEST_F(GarvelRun, EmptyRegisterIsToldAndWaitsForTheUser) {
  host->terminal.keepHistory(true);
  // No store() before this: the data directory is empty, and a missing file has to act like one
  // without records.
  EXPECT_FALSE(run(kShow));
  EXPECT_NE(row(24).find("Es sind noch keine Bürgschaften angelegt worden."), std::string::npos) << screen();
  EXPECT_FALSE(run(std::string(kShow) + "{Enter}"));
  EXPECT_EQ(attr(8, 22), makeAttr(0, 7)) << "back in the menu on item 1\n" << screen();
  EXPECT_EQ(row(8, 22, 35), "Bürgschaften - Anlegen.............");
}

TEST_F(GarvelRun, KeysThatAreNoChoiceSelectNothing) {
  store({guarantee("12", "31.12.1990", 100)});
  EXPECT_FALSE(run(std::string(kShow) + "{F1}{Down}{F10}x@N"));
  EXPECT_NE(row(24).find("Welche Bürgschaftsurkunde"), std::string::npos) << "N chose the search only after the others\n"
                                                                    << screen();
  // The same for the second choice: once guarantee 12 is found, F2, Up, q and Enter leave its line
  // standing.
  EXPECT_FALSE(run(std::string(kShow) + "N12{Enter}{F2}{Up}q{Enter}"));
  EXPECT_NE(row(24).find("(D)rucken"), std::string::npos) << screen();
  EXPECT_TRUE(host->printer.bytes.empty());
}

// A number typed as it is stored is found first; else the first with its digits.
TEST_F(GarvelRun, FindByNumberTakesTheNumberAsStoredFirstThenTheFirstWithItsDigits) {
  store({guarantee("A-77", "31.12.1990", 1, "Erster mit Buchstabe"), guarantee("0012", "31.12.1990", 2, "Zwoelf mit Nullen"),
         guarantee("12", "31.12.1990", 3, "Zwoelf ohne"), guarantee("B-2027-002", "31.12.1990", 4, "Mit Jahr"),
         guarantee("ohne", "31.12.1990", 5, "Ohne Ziffern"), guarantee("A-300", "31.12.1990", 6, "Mit A"),
         guarantee(" 300", "31.12.1990", 7, "Dreihundert")});
  struct Case {
    const char* number;
    const char* principal;
  };
  const Case cases[] = {{"12", "Zwoelf ohne"},       {"0012", "Zwoelf mit Nullen"}, {"012", "Zwoelf mit Nullen"},
                        {"2027002", "Mit Jahr"},     {"77", "Erster mit Buchstabe"}, {"0", "Ohne Ziffern"},
                        {"0077", "Erster mit Buchstabe"}, {"300", "Dreihundert"},   {"0300", "Mit A"}};
  for (const Case& c : cases) {
    EXPECT_FALSE(run(std::string(kShow) + "N" + c.number + "{Enter}"));
    EXPECT_EQ(row(13, 35, 20).substr(0, std::string(c.principal).size()), c.principal) << c.number << "\n" << screen();
  }
  EXPECT_FALSE(run(std::string(kShow) + "N77{Enter}"));
  // The twelve values at their places, the amounts as ########.##.
  EXPECT_EQ(row(9, 57, 11), "       1.00");
  EXPECT_EQ(row(11, 26, 20), "A-77                ");
  EXPECT_EQ(row(7, 59, 10), "31.12.1990");
  EXPECT_EQ(attr(11, 26), makeAttr(15, 0));

  host->terminal.keepHistory(true);
  EXPECT_FALSE(run(std::string(kShow) + "N99{Enter}"));
  EXPECT_TRUE(everShown(24, "Tut mir Leid, diese Urkunde ist mir leider nicht bekannt."));
  EXPECT_NE(row(24).find("Welche Bürgschaftsurkunde"), std::string::npos) << "asked again\n" << screen();
}

TEST_F(GarvelRun, NewNumberShowsTheNextGuaranteeOverTheOld) {
  // Long texts and a wide amount, so that whatever the second record fails to blank stays visible;
  // its empty ExtraText has to clear 19 X.
  GuaranteeRecord longer = guarantee("1", "31.12.1990", 123456.78, std::string(36, 'P'));
  longer.extraText = std::string(19, 'X');
  store({longer, guarantee("2", "31.12.1991", 5, "Kurz")});
  EXPECT_FALSE(run(std::string(kShow) + "N1{Enter}N2{Enter}"));
  EXPECT_EQ(row(13, 35, 37), "Kurz" + std::string(33, ' ')) << screen();
  EXPECT_EQ(row(9, 26, 20), std::string(20, ' '));
  EXPECT_EQ(row(9, 57, 11), "       5.00");
}

TEST_F(GarvelRun, ChangeAnsweredNBringsBackTheStoredValuesAndJWritesOnlyThatRecord) {
  store({guarantee("1", "31.12.1990", 10, "Erster"), guarantee("2", "31.12.1991", 20, "Zweiter"),
         guarantee("3", "31.12.1992", 30, "Dritter")});
  const std::string before = file();
  // Change the principal of guarantee 2, answer N: the fields show the
  // stored values again; F2 at the confirmation asks it again.
  const std::string keys = std::string(kShow) + "N2{Enter}Ä" + "{F1}{F1}{F1}{F1}{F1}{F1}Geaendert{Enter}{F1}{F1}{F1}{F1}{F1}N";
  // Ä opens the change; six F1 keep the fields before the principal and five F1 those after it: 6
  // + 1 + 5 = 12.
  EXPECT_FALSE(run(keys));
  EXPECT_EQ(file(), before) << "N writes nothing";
  EXPECT_EQ(row(13, 35, 8), "Zweiter ") << "the stored values on the form again\n" << screen();

  // The first run wrote nothing, so this one starts from the same file. After N all twelve fields
  // are asked anew, and F2 at the confirmation leaves the question open for J.
  EXPECT_FALSE(run(keys + "{F1}{F1}{F1}{F1}{F1}{F1}Neu{Enter}{F1}{F1}{F1}{F1}{F1}{F2}J"));
  const std::string after = file();
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after.substr(0, 252), before.substr(0, 252));
  EXPECT_EQ(after.substr(504), before.substr(504));
  EXPECT_EQ(record(2).principal.substr(0, 4), "Neu ");
  EXPECT_EQ(record(2).securityAmount, 20.0);
  EXPECT_EQ(attr(8, 22), makeAttr(0, 7)) << "a stored change leads back to the menu\n" << screen();
}

// The record comes back byte for byte, byte 251 (no field's) with what an
// old program left in it too.
TEST_F(GarvelRun, ChangeConfirmedWithEnterInEveryFieldKeepsWhatTheFormShows) {
  GuaranteeRecord r = guarantee("7", "31.12.1991", 1000, "Bauherr");
  r.extraText = "Los 3";
  r.secondAmount = 2500.5;
  r.thirdAmount = 3;
  std::string bytes = guaranteeLayout().encode(r);
  bytes[251] = '\0';
  std::ofstream(dataDir / kGuaranteeFile, std::ios::binary) << bytes;
  const std::string before = file();
  std::string enterEach;
  for (int i = 0; i < 12; ++i) enterEach += "{Enter}";
  // Enter in every field, N (the stored values again), Enter in every field, J.
  EXPECT_FALSE(run(std::string(kShow) + "N7{Enter}Ä" + enterEach + "N" + enterEach + "J"));
  EXPECT_EQ(attr(8, 22), makeAttr(0, 7)) << "the change was stored\n" << screen();
  EXPECT_EQ(file(), before);
  EXPECT_EQ(record(1).securityAmount, 1000.0);
  EXPECT_EQ(record(1).secondAmount, 2500.5);
}

TEST_F(GarvelRun, ListAllLeftWithEscOnTheThirdRecordTotalsThoseThree) {
  store({guarantee("1", "31.12.1990", 100.25, "Erster"), guarantee("2", "31.12.1991", 200.5, "Zweiter"),
         guarantee("3", "31.12.1990", 300, "Dritter"), guarantee("4", "31.12.1990", 400, "Vierter")});
  host->terminal.keepHistory(true);
  // A shows record 1, each x the next, and Esc stops at record 3: 100.25 + 200.50 + 300.00 =
  // 600.75, without the 400.00 of record 4.
  EXPECT_FALSE(run(std::string(kShow) + "Axx{Esc}"));
  EXPECT_TRUE(everShown(25, "▐  Abruch vor Dateiende ▐"));
  EXPECT_EQ(row(22, 67, 13), "    600.75 DM") << screen();
  EXPECT_EQ(row(22, 2, 46), "Gesamtsumme der gelisteten Sicherheitsbeträge:");
  EXPECT_EQ(row(23, 1, 79), std::string(79, '='));
  EXPECT_EQ(row(18, 2, 78),
            "3                Dritter               01.02.1990    31.12.1990      300.00 DM")
      << "the newest row on row 18\n" << screen();
  EXPECT_EQ(row(16, 2, 17), "1                ");
  EXPECT_EQ(row(19, 2, 20), std::string(20, ' '));
  EXPECT_NE(row(25).find("Habe keine weiteren Bürgschaften gefunden."), std::string::npos);
  // Any key: the form and the choice again.
  EXPECT_FALSE(run(std::string(kShow) + "Axx{Esc}{Enter}"));
  EXPECT_NE(row(24).find("(A)lle"), std::string::npos) << screen();
}

TEST_F(GarvelRun, AmountsWiderThanTheirFormatNeverOverwriteTheirNeighbours) {
  store({guarantee("1", "31.12.1990", 3.4e38, "Riesig"), guarantee("2", "31.12.1990", 12345678.5, "Breit")});
  EXPECT_FALSE(run(std::string(kShow) + "N1{Enter}"));
  EXPECT_EQ(row(9, 46, 26), "Sicherheit:    zu groß DM ") << screen();
  EXPECT_FALSE(run(std::string(kShow) + "N1{Enter}N2{Enter}"));
  EXPECT_EQ(row(9, 46, 26), "Sicherheit:12345678.50 DM ") << "the next record's amount over the words\n" << screen();
  // The list: the wider amount whole in the blanks after the return date,
  // the value that fits nowhere and the total it is in as "zu groß".
  EXPECT_FALSE(run(std::string(kShow) + "Axx"));
  EXPECT_EQ(row(17, 41, 39), "01.02.1990    31.12.1990     zu groß DM") << screen();
  EXPECT_EQ(row(18, 41, 39), "01.02.1990    31.12.1990 12345678.50 DM");
  EXPECT_EQ(row(22, 48, 32), std::string(19, ' ') + "   zu groß DM") << screen();
  // Without the huge one, the total that is wider than its format moves left.
  std::filesystem::remove(dataDir / kGuaranteeFile);
  store({guarantee("2", "31.12.1990", 12345678.5, "Breit"), guarantee("3", "31.12.1990", 99999999, "Breiter")});
  EXPECT_FALSE(run(std::string(kShow) + "Axx"));
  EXPECT_EQ(row(22, 48, 32), std::string(17, ' ') + "112345677.50 DM") << screen();
}

TEST_F(GarvelRun, ListByYearSkipsOtherYearsWithoutAKeystroke) {
  store({guarantee("1", "31.12.1990", 100, "Erster"), guarantee("2", "31.12.1991", 200, "Zweiter"),
         guarantee("3", "30.06.1990", 300, "Dritter")});
  // Two matches: one key after each; the closing message then at once.
  EXPECT_FALSE(run(std::string(kShow) + "J90xx"));
  EXPECT_EQ(row(22, 67, 13), "    400.00 DM") << screen();
  EXPECT_EQ(row(17, 2, 10), "1         ");
  EXPECT_EQ(row(18, 2, 10), "3         ");
  EXPECT_NE(row(25).find("Keine weitere Bürgschaften unter dem Jahr gefunden."), std::string::npos);

  // A digit and a blank: no return date matches, the total is 0.00 DM at once.
  EXPECT_FALSE(run(std::string(kShow) + "J9 "));
  EXPECT_EQ(row(22, 67, 13), "      0.00 DM") << screen();
  EXPECT_EQ(row(18, 2, 20), std::string(20, ' '));
}

TEST_F(GarvelRun, ListByYearAsksAgainForAYearBelowOneAndEscGoesBackToTheChoice) {
  store({guarantee("1", "31.12.1990", 100)});
  EXPECT_FALSE(run(std::string(kShow) + "J00"));
  EXPECT_EQ(row(24).find("Nach welchem"), std::string::npos) << screen();
  EXPECT_EQ(row(1, 14, 2), "00") << "the year asked again in its field\n" << screen();
  // The refused year is the one given last: Enter takes it (refused again),
  // not the 90 listed before.
  EXPECT_FALSE(run(std::string(kShow) + "J90x" + "xJ00{Enter}"));
  EXPECT_EQ(row(1, 14, 2), "00") << screen();
  EXPECT_EQ(row(22, 2, 20), std::string(20, ' ')) << "nothing listed after the first list\n" << screen();
  EXPECT_FALSE(run(std::string(kShow) + "J{Esc}"));
  EXPECT_NE(row(24).find("(A)lle"), std::string::npos) << screen();
  EXPECT_EQ(row(1, 1, 16), " ▄ ▐ 15.06.1990▐") << "the menu screen put back under the form";
}

}  // namespace
}  // namespace finovar::testing
