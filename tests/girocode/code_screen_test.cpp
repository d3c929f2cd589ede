// The page of a code at any terminal size: every row within the terminal,
// the key line on its last row, the code whole or the size it needs, the
// fields beside the code or under it, cut with "…" where they do not fit.
#include "tools/girocode/code_screen.h"

#include <gtest/gtest.h>

#include "banking/payment_code.h"
#include "tools/girocode/code_details.h"

namespace finovar {
namespace {

TransferCode code() {
  Payment p;
  p.number = 3;
  p.date = {2026, 1, 2};
  p.ownName = "Schreinerei Kuehn";
  p.ownIban = "DE89370400440532013000";
  p.otherName = "Baecker Oeztuerk + Soehne";
  p.otherIban = "DE28370400440009290701";
  p.otherBic = "COBADEFFXXX";
  p.euroCents = p.storedCents = 1250;
  p.remittance = "Broetchen fuer Maerz Kunde Nr. 17";
  std::string problem;
  const std::string payload =
      *paymentCodePayload({p.otherBic, p.otherName, p.otherIban, p.euroCents, p.remittance}, problem);
  return {p, payload, *QrSymbol::of(payload, problem)};
}

std::string text(const PageRow& row) {
  std::string t;
  for (const PageSpan& s : row) t += s.text;
  return t;
}

TEST(CodeScreen, EveryRowFitsTheCodeIsWholeAndTheFieldsStandWhereThereIsRoom) {
  const TransferCode c = code();
  const PageSize needs = codeScreenNeeds(c.symbol);
  const int side = c.symbol.withMargin();
  EXPECT_EQ(needs.columns, side);
  EXPECT_EQ(needs.rows, (side + 1) / 2 + 1);
  enum Fields { None, Beside, Under };
  const struct {
    PageSize size;
    bool code;
    Fields fields;
    bool cut;
  } cases[] = {
      {{needs.columns - 1, 60}, false, None, false},
      {{200, needs.rows - 1}, false, None, false},
      {needs, true, None, false},
      {{side + 2 + 28, needs.rows}, true, Beside, false},
      {{side + 2 + 27, needs.rows + 25}, true, Under, false},
      {{side, needs.rows + 8}, true, Under, true},
      {{12, 3}, false, None, true},
  };
  for (const auto& k : cases) {
    const std::string at = std::to_string(k.size.columns) + " x " + std::to_string(k.size.rows);
    const std::vector<PageRow> rows = codeScreen(c, "Überweisung 1 von 1", "daten/NUEBER.26", k.size);
    ASSERT_EQ(static_cast<int>(rows.size()), k.size.rows) << at;
    EXPECT_EQ(text(rows.back()), kCodeKeyLine) << at;
    std::string all;
    for (const PageRow& r : rows) {
      EXPECT_LE(columnsOf(text(r)), static_cast<std::size_t>(std::max(k.size.columns, 40))) << at;
      all += text(r) + "\n";
    }
    // The finder pattern's top row: the code's first dark row, whole.
    const std::string finder = "    █▀▀▀▀▀█";
    EXPECT_EQ(all.find(finder) != std::string::npos, k.code) << at << "\n" << all;
    if (!k.code && k.size.columns >= 40) {
      EXPECT_NE(all.find("mindestens " + std::to_string(needs.columns) + " x " + std::to_string(needs.rows)),
                std::string::npos)
          << at << "\n" << all;
    }
    const std::size_t payee = all.find("Baecker Oeztuerk + Soehne");
    EXPECT_EQ(payee != std::string::npos, k.fields != None) << at << "\n" << all;
    if (k.fields == Beside) {  // on a row of the code
      const std::size_t from = all.rfind('\n', payee) + 1;
      EXPECT_NE(all.substr(from, payee - from).find("█"), std::string::npos) << all;
    }
    if (k.fields == Under && !k.cut) {
      EXPECT_NE(all.find("von Konto"), std::string::npos) << all;
    }
    EXPECT_EQ(all.find("…") != std::string::npos, k.cut) << at << "\n" << all;
  }
}

}  // namespace
}  // namespace finovar
