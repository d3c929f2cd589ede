#include "bank/bank_masks.h"

#include <gtest/gtest.h>

#include "bank_fixture.h"
#include "platform/terminal/cp437.h"

namespace finovar::testing {
namespace {

class Masks : public BankRun {
 protected:
  // Draws one instance over a screen whose row 1 and row 24 hold marks.
  VideoMemory draw(BankMask mask, Edition e = Edition::Standard) {
    BankProgram p(host->host(), e);
    p.displayDate = "01.02.1990";
    p.host.video.writeAt(1, 1, std::string(80, '#'), 0x1F);
    p.host.video.setColour(7, 0);
    showMask(p, mask);
    return p.host.video;
  }
  static std::string text(const VideoMemory& v, int row, int col, int len) {
    return utf8FromCp437(v.text(row, col, len));
  }
};

TEST_F(Masks, AccountScreensKeepRowOneAndWriteTheirHeadings) {
  const VideoMemory v = draw(BankMask::UserAccount);
  EXPECT_EQ(text(v, 1, 1, 80), std::string(80, '#'));
  EXPECT_EQ(text(v, 5, 20, 41), "         Benutzner Konto Anlegen         ");
  EXPECT_EQ(v.cell(5, 20).attr, 0x70);
  EXPECT_EQ(text(v, 12, 32, 18), " Bankverbindungen ");
  EXPECT_EQ(v.attribute(), 0x70) << "the overlay's colours stay set";
  const VideoMemory k = draw(BankMask::PayeeAccount);
  EXPECT_EQ(text(k, 5, 18, 46), "           Empfänger Konten Anlegen           ");
}

TEST_F(Masks, TransferScreenTitleHeadingAndRow24) {
  const VideoMemory v = draw(BankMask::Transfer);
  EXPECT_EQ(text(v, 1, 6, 10), "15.06.1990") << "the date of the system clock";
  EXPECT_EQ(text(v, 1, 79, 2), "# ") << "the short bar leaves column 79, column 80 is blanked";
  EXPECT_EQ(v.cell(1, 80).attr, 0x07);
  EXPECT_EQ(text(v, 4, 7, 63), "             Ü B E R W E I S U N G E N  -  A N L E G E N       ");
  EXPECT_EQ(text(v, 24, 1, 79), std::string(79, ' '));
  EXPECT_EQ(v.cell(24, 1).attr, 0x07);
}

TEST_F(Masks, DeductionScreenCornersAndBottomRow) {
  const VideoMemory v = draw(BankMask::Deduction);
  EXPECT_EQ(text(v, 1, 1, 3), "█▀█");
  EXPECT_EQ(text(v, 1, 4, 12), "▐ 15.06.1990");
  EXPECT_EQ(text(v, 1, 77, 4), "█▀█ ");
  EXPECT_EQ(text(v, 4, 23, 36), "    Rechnungskürzungen Eintragen    ");
  EXPECT_EQ(text(v, 24, 1, 3), "█▀█");
  EXPECT_EQ(text(v, 24, 77, 3), "█▀█");
  EXPECT_EQ(v.text(24, 4, 73), std::string(73, static_cast<char>(177)));
}

TEST_F(Masks, ChequeScreenTitleRow25AndLabels) {
  const VideoMemory v = draw(BankMask::Cheque);
  EXPECT_EQ(text(v, 1, 6, 10), "15.06.1990");
  EXPECT_EQ(v.text(25, 1, 79), std::string(79, static_cast<char>(219)));
  EXPECT_EQ(v.cell(25, 1).attr, 0x70);
  EXPECT_EQ(text(v, 24, 8, 65), std::string(65, ' '));
  EXPECT_EQ(text(v, 5, 19, 43), "    Scheck - Ausgang - Anzeigen / Ändern   ");
  EXPECT_EQ(text(v, 9, 45, 14), "Ausgabedatum :");
  EXPECT_EQ(text(v, 15, 69, 2), "DM");
  EXPECT_EQ(v.text(21, 9, 63), std::string(63, static_cast<char>(205)));
  EXPECT_EQ(v.cell(21, 9).attr, 0x70);
}

}  // namespace
}  // namespace finovar::testing
