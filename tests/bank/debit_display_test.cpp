#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "bank/debit_forms.h"
#include "debit_fixture.h"

namespace finovar::testing {
namespace {

const std::string kShow = kShowDebits;

// The last screen that showed the list's total line, or nullptr.
const VideoMemory* totalScreen(const std::vector<VideoMemory>& history) {
  const VideoMemory* end = nullptr;
  for (const VideoMemory& v : history)
    if (utf8FromCp437(v.text(21, 2, 11)) == "Gesamtsumme") end = &v;
  return end;
}

TEST_F(Debits, AnEmptyFileEndsTheFunction) {
  host->terminal.keepHistory(true);
  EXPECT_FALSE(run(kShow));
  EXPECT_TRUE(shown(24, "* Es sind noch keine Lastschriften angelegt worden. Erst anlegen."));
  EXPECT_TRUE(onRow(20, "Zurück zu Dos")) << screen();
}

TEST_F(Debits, OneDebitShownWhereEachEditionShowsIt) {
  for (Edition e : kEditions) {
    SetUp();
    storeDebits(e, {{"Huber", 10.0f}, {"Holzbau Nordheim", 1234.5f}});
    // Before any debit was shown "Ä" does nothing.
    EXPECT_FALSE(run(kShow + "ä", e));
    EXPECT_TRUE(onRow(24, "(A)lle")) << screen();
    EXPECT_EQ(row(1, 1, 40), "   ▐ 15.06.1990▐ F I N O V A R - VER 1.2");
    EXPECT_EQ(row(4, 11, 58), " L A S T S C H R I F T E N - A N Z E I G E N - Ä N D E R N");

    SetUp();
    storeDebits(e, {{"Huber", 10.0f}, {"Holzbau Nordheim", 1234.5f}});
    EXPECT_FALSE(run(kShow + "e2{Enter}", e));
    EXPECT_EQ(row(7, 11, 39), "Holzbau Nordheim        Muenchen       ") << screen();
    EXPECT_EQ(row(7, 58, 8), "70090100");
    EXPECT_EQ(row(10, 11, 3), "777");
    EXPECT_EQ(row(10, 27, 35), "Volksbank           Muenchen       ");
    EXPECT_EQ(row(12, 40, 10), "01.02.1990");
    const int line1 = e == Edition::Extended ? 14 : 15;
    EXPECT_EQ(row(line1, 10, 12), "Text eins 2 ");
    EXPECT_EQ(row(line1 + 1, 10, 10), "Text zwei ");
    EXPECT_EQ(row(15, 57, 9), "  1234.50");
    EXPECT_EQ(row(20, 10, 3), "42 ");
    EXPECT_EQ(row(20, 26, 16), "Meyer, Hans     ");
    EXPECT_EQ(row(23, 77, 3), "▒▒▒");
    EXPECT_EQ(attr(12, 40), 0x0F);
    EXPECT_TRUE(onRow(24, "(Ä)ndern")) << screen();
  }
}

TEST_F(Debits, AChangeRewritesItsFieldsInPlaceAndAppendsNothing) {
  for (Edition e : kEditions) {
    SetUp();
    storeDebits(e, {{"Huber", 10.0f}, {"Zander", 20.0f}});
    // Whatever the unused bytes of a record hold stays.
    std::string bytes = debitFile(e);
    bytes.replace(424, 66, std::string(66, 'X'));
    std::ofstream(dataDir / debitFileName(e, "90"), std::ios::binary | std::ios::trunc) << bytes;
    const std::string lines = e == Edition::Extended ? "Neu 1{Enter}{F1}{F1}Neu 4{Enter}" : "Neu 1{Enter}{F1}";
    EXPECT_FALSE(run(kShow + "e1{Enter}ä" + "03.03.1989" + lines + "55,25{Enter}", e));
    const std::string after = debitFile(e);
    ASSERT_EQ(after.size(), bytes.size()) << "nothing appended\n" << screen();
    EXPECT_EQ(after.substr(490), bytes.substr(490)) << "the other debit untouched";
    EXPECT_EQ(after.substr(424, 66), std::string(66, 'X'));
    EXPECT_EQ(after.substr(0, 240), bytes.substr(0, 240)) << "creditor and payer kept";
    EXPECT_EQ(after.substr(420, 4), bytes.substr(420, 4)) << "print flag kept";
    const DebitRecord r = debit(e, 1);
    EXPECT_EQ(r.debitDate, "03.03.1989") << "no year check in a change";
    EXPECT_EQ(r.textLine1.substr(0, 6), "Neu 1 ");
    EXPECT_EQ(r.textLine2.substr(0, 10), "Text zwei ");
    EXPECT_EQ(r.textLine4.substr(0, 6), e == Edition::Extended ? "Neu 4 " : "      ");
    EXPECT_EQ(r.amount, 55.25f);
    EXPECT_TRUE(onRow(24, "(Ä)ndern")) << screen();
  }
  // F2 in the date: back to the first choice line, nothing written; ESC in a
  // field leaves without storing.
  for (const char* keys : {"ä{F2}", "ä05.05.1990{Esc}"}) {
    SetUp();
    storeDebits(Edition::Standard, {{"Huber", 10.0f}});
    const std::string before = debitFile(Edition::Standard);
    EXPECT_FALSE(run(kShow + "e1{Enter}" + keys));
    EXPECT_EQ(debitFile(Edition::Standard), before) << keys;
  }
  EXPECT_TRUE(onRow(20, "Zurück zu Dos")) << screen();
}

TEST_F(Debits, ThePayerListComparesTenCharactersAndTotals) {
  storeDebits(Edition::Extended,
              {{"Holzbau Nord", 10.25f}, {"Huber", 7.0f}, {"Holzbau Nordheim", 1.5f}, {"Holzbau", 100.0f}});
  host->terminal.keepHistory(true);
  // ESC after a line of the payer list is a key like any other.
  EXPECT_FALSE(run(kShow + "nHolzbau Nord{Enter}" + "{Esc}x", Edition::Extended));
  const VideoMemory* end = totalScreen(host->terminal.history());
  ASSERT_NE(end, nullptr) << screen();
  EXPECT_EQ(utf8FromCp437(end->text(1, 1, 80)),
            " Nummer ▐ Zahlungspflichtige      ▐ Wohnort         ▐ Abbuch.  Datum▐ Summe     ");
  EXPECT_EQ(utf8FromCp437(end->text(21, 2, 58)), "Gesamtsumme der Lastschriften für den Zahlungspflichtigen:");
  EXPECT_EQ(utf8FromCp437(end->text(21, 69, 12)), "    11.75 DM");
  EXPECT_EQ(utf8FromCp437(end->text(16, 1, 3)), "  1");
  EXPECT_EQ(utf8FromCp437(end->text(17, 1, 80)),
            "  3      Holzbau Nordheim          Muenchen            01.02.1990        1.50 DM");
  EXPECT_TRUE(onRow(24, "*Keine weiteren Daten für den Zahlungspfl. gefunden.▐Taste Drücken▐ ")) << screen();
  EXPECT_FALSE(shown(25, "Abruch vor Dateiende"));
}

TEST_F(Debits, AnEmptyPayerListTotalsZero) {
  storeDebits(Edition::Standard, {{"Huber", 7.0f}});
  EXPECT_FALSE(run(kShow + "nNiemand{Enter}"));
  EXPECT_EQ(row(21, 69, 12), "     0.00 DM") << screen();
  EXPECT_TRUE(onRow(24, "Keine weiteren Daten")) << screen();
  // The key after the closing message starts the function's screen again.
  SetUp();
  storeDebits(Edition::Standard, {{"Huber", 7.0f}});
  EXPECT_FALSE(run(kShow + "nNiemand{Enter}x"));
  EXPECT_TRUE(onRow(4, "A N Z E I G E N")) << screen();
  EXPECT_TRUE(onRow(24, "(A)lle")) << screen();
}

TEST_F(Debits, TheFullListWaitsTwiceAndEscLeavesTheLineOnScreenOut) {
  storeDebits(Edition::Standard, {{"Huber", 1.0f}, {"Zander", 2.0f}, {"Holzbau", 4.0f}});
  // One key after the first line: the list still waits (the second wait).
  EXPECT_FALSE(run(kShow + "ax"));
  EXPECT_EQ(row(17, 1, 3), "  1") << screen();
  EXPECT_EQ(row(16, 1, 3), "   ");
  SetUp();
  storeDebits(Edition::Standard, {{"Huber", 1.0f}, {"Zander", 2.0f}, {"Holzbau", 4.0f}});
  host->terminal.keepHistory(true);
  EXPECT_FALSE(run(kShow + "axy{Esc}"));
  EXPECT_TRUE(shown(25, "Abruch vor Dateiende"));
  EXPECT_EQ(row(21, 2, 58), "Gesamtsumme der Lastschriften für die Zahlungspflichtigen.") << screen();
  EXPECT_EQ(row(21, 69, 12), "     1.00 DM") << "the second debit was on the screen, not counted";
  EXPECT_EQ(row(17, 1, 3), "  2");
}

TEST_F(Debits, ARangeOfOneAndAReversedRange) {
  for (Edition e : kEditions) {
    SetUp();
    storeDebits(e, {{"Huber", 1.0f}, {"Zander", 2.0f}, {"Holzbau", 3.0f}});
    EXPECT_FALSE(run(kShow + "d2{Enter}2{Enter}", e));
    EXPECT_EQ(host->printer.bytes, debitForm(e, debit(e, 2), DebitPrint::Stored) + "\033F");
    EXPECT_TRUE(onRow(24, "(A)lle")) << "back at the start\n" << screen();
    SetUp();
    storeDebits(e, {{"Huber", 1.0f}, {"Zander", 2.0f}, {"Holzbau", 3.0f}});
    EXPECT_FALSE(run(kShow + "d3{Enter}2{Enter}", e));
    EXPECT_TRUE(toned(100)) << "a reversed range sounds the low tone";
    EXPECT_TRUE(host->printer.bytes.empty());
    EXPECT_EQ(row(2, 20, 29), " Drucke Lastschrift-Nr.  von:") << screen();
  }
}

TEST_F(Debits, APrinterFaultInTheMiddleOfARangeReprintsThatForm) {
  storeDebits(Edition::Extended, {{"Huber", 1.0f}, {"Zander", 2.0f}, {"Holzbau", 3.0f}, {"Holzbau Nord", 4.0f}});
  host->printer.failWrite(3, PrinterFault::OutOfPaper);
  host->terminal.keepHistory(true);
  EXPECT_FALSE(run(kShow + "d1{Enter}4{Enter}", Edition::Extended));
  std::string forms;
  for (int n = 1; n <= 4; ++n) forms += debitForm(Edition::Extended, debit(Edition::Extended, n), DebitPrint::Stored);
  EXPECT_EQ(host->printer.bytes, forms + "\033F");
  EXPECT_TRUE(shown(24, "*▌ Bitte den Drucker einschalten. / Oder Papier einlegen. ▌"));
}

TEST_F(Debits, ADamagedFileIsShownAndListedWithoutItsBrokenAmount) {
  storeDebits(Edition::Standard, {{"Huber", 5.0f}, {"Zander", 0.0f}, {"Holzbau", 2.0f}});
  std::string bytes = debitFile(Edition::Standard);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::memcpy(&bytes[490 + 370], &nan, 4);
  bytes += std::string(100, 'Z');  // a partial record at the end
  std::ofstream(dataDir / "NLAST.90", std::ios::binary | std::ios::trunc) << bytes;
  host->terminal.keepHistory(true);
  EXPECT_FALSE(run(kShow + "x" + "e2{Enter}"));  // x: the key after the torn record's notice
  EXPECT_EQ(row(15, 57, 9), "*********") << screen();
  EXPECT_TRUE(shown(24, "keine Zahl"));
  SetUp();
  std::ofstream(dataDir / "NLAST.90", std::ios::binary | std::ios::trunc) << bytes;
  EXPECT_FALSE(run(kShow + "x" + "axyxyxy"));
  EXPECT_EQ(row(21, 69, 12), "     7.00 DM") << screen();
  EXPECT_NE(row(16, 60).find("*"), std::string::npos) << screen();
  EXPECT_TRUE(onRow(23, "Nicht in der Summe: 1")) << screen();
  EXPECT_EQ(row(18, 1, 3), "   ") << "three debits, the partial record not listed";
}

}  // namespace
}  // namespace finovar::testing
