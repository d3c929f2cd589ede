// The direct-debit forms: the stored extended form without the creditor's
// block does not end its emphasised print, yet each form is a page.
#include <gtest/gtest.h>

#include <string>

#include "bank/debit_forms.h"
#include "bank/debit_record.h"
#include "platform/terminal/cp437.h"
#include "tools/druckvorschau/print_layout.h"

namespace finovar::testing {
namespace {

DebitRecord debit(int n, const char* flag) {
  DebitRecord r;
  r.ownName = "Meyer, Hans";
  r.ownAccountNo = "1234567890";
  r.partyName = "Zahler " + std::to_string(n);
  r.partyCity = "Bonn";
  r.partyBankCode = "38050000";
  r.partyAccountNo = "42";
  r.textLine1 = "Beitrag " + std::to_string(n);
  r.amount = 12.5f;
  r.printOwnAccount = flag;
  return r;
}

std::string firstText(const PrintedPage& page) {
  std::string out;
  int line = -1;
  for (const PrintedGlyph& g : page.glyphs) {
    if (line >= 0 && g.line != line) break;
    line = g.line;
    appendUtf8(out, g.ch);
  }
  return out;
}

TEST(PreviewDebits, EveryStoredDebitFormOfARangeIsAPage) {
  for (Edition edition : {Edition::Extended, Edition::Standard}) {
    for (const char* flag : {"J", "N"}) {
      std::string job;
      for (int n = 1; n <= 3; ++n) job += debitForm(edition, debit(n, flag), DebitPrint::Stored);
      const auto pages = layOutPages(job + "\033F");
      ASSERT_EQ(pages.size(), 3u) << static_cast<int>(edition) << flag;
      for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(pages[n].lines, kDebitFormLines);
        // The glyphs of the first line, blanks left out.
        EXPECT_EQ(firstText(pages[n]).substr(0, 7), "Zahler" + std::to_string(n + 1))
            << static_cast<int>(edition) << flag;
        EXPECT_TRUE(pages[n].marks.empty());
      }
    }
  }
}

}  // namespace
}  // namespace finovar::testing
