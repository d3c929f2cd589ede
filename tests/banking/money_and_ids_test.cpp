#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "banking/creditor_id.h"
#include "banking/euro.h"
#include "banking/sepa_text.h"
#include "platform/terminal/cp437.h"

namespace finovar {
namespace {

// A stored DM amount (a single, as the records hold it) in euro cents.
long long euroOfStoredDm(float dm) { return euroCentsFromDm(*centsOf(dm)); }

TEST(Euro, DmAreConvertedAtTheFixedRateAndRoundedToTheCent) {
  const struct {
    float dm;
    long long euroCents;
  } cases[] = {{100.0f, 5113}, {1.95583f, 100}, {0.01f, 1}, {0.02f, 1}, {0.03f, 2},
               {1.0f, 51},     {99999.99f, 5112918}, {100000.0f, 5112919}, {3.91f, 200}};
  for (const auto& c : cases) EXPECT_EQ(euroOfStoredDm(c.dm), c.euroCents) << c.dm;
  EXPECT_EQ(dmCentsFromEuro(5113), 10000);
  EXPECT_EQ(dmCentsFromEuro(100), 196);
}

TEST(Euro, ManySmallAmountsAreEachConvertedThenSummed) {
  long long sumOfConverted = 0, dmCents = 0;
  for (int i = 0; i < 1000; ++i) {
    sumOfConverted += euroOfStoredDm(0.01f);
    dmCents += *centsOf(0.01f);
  }
  EXPECT_EQ(sumOfConverted, 1000);               // 1,000 payments of 0.01 EUR each
  EXPECT_EQ(euroCentsFromDm(dmCents), 511);      // not the converted sum of 10 DM
}

TEST(Euro, TheCurrencyFollowsTheDateAndAmountsThatAreNoneAreRefused) {
  EXPECT_EQ(currencyOfDate({2001, 12, 31}), Currency::DM);
  EXPECT_EQ(currencyOfDate({2002, 1, 1}), Currency::EUR);
  EXPECT_EQ(currencyOfDate({2002, 1, 2}), Currency::EUR);
  EXPECT_FALSE(centsOf(std::numeric_limits<float>::quiet_NaN()));
  EXPECT_FALSE(centsOf(std::numeric_limits<float>::infinity()));
  EXPECT_FALSE(centsOf(1e30));
  EXPECT_EQ(centsOf(12.345f), 1235);  // the single holds 12.3450002
  EXPECT_EQ(centsForBank(5113), "51.13");
  EXPECT_EQ(centsForBank(5), "0.05");
  EXPECT_EQ(centsForPeople(123456789), "1.234.567,89");
  EXPECT_EQ(centsForPeople(-100000), "-1.000,00");
}

TEST(CreditorId, TheFormAndTheCheckDigitsWithoutTheBusinessCode) {
  std::string problem;
  EXPECT_EQ(checkCreditorId("DE98ZZZ09999999999", problem), "DE98ZZZ09999999999");
  EXPECT_EQ(checkCreditorId(" de98zzz09999999999 ", problem), "DE98ZZZ09999999999");
  // The business code is not part of the check.
  EXPECT_EQ(checkCreditorId("DE98ABC09999999999", problem), "DE98ABC09999999999");
  EXPECT_EQ(creditorCheckDigits("09999999999"), "98");
  for (const char* bad : {"DE97ZZZ09999999999", "DE98ZZZ09999999998"}) {
    EXPECT_FALSE(checkCreditorId(bad, problem)) << bad;
    EXPECT_NE(problem.find("falsche Prüfziffern"), std::string::npos) << problem;
  }
  for (const char* bad : {"", "DE98ZZZ0999999999", "DE98ZZZ099999999999", "AT98ZZZ09999999999",
                          "DE98ZZZ19999999999", "DE98Z-Z09999999999", "DE98ZZZ0999999999X", "DEXXZZZ09999999999"}) {
    EXPECT_FALSE(checkCreditorId(bad, problem)) << bad;
    EXPECT_NE(problem.find("Form"), std::string::npos) << bad << ": " << problem;
  }
}

TEST(SepaText, UmlautsAreWrittenOutAndWhatTheSetLacksIsReplaced) {
  const struct {
    const char* utf8;
    const char* sepa;
  } cases[] = {
      {"Müller & Söhne", "Mueller + Soehne"},
      {"Straße Ärger Öl Übel", "Strasse Aerger Oel Uebel"},
      {"Café Crème Ñandú", "Cafe Creme Nandu"},
      {"A<B>C \"zitiert\"; x_y", "A B C 'zitiert', x-y"},
      {"  Nr. #12   @ 3/4 (ok)?  ", "Nr. 12 3/4 (ok)?"},
      {"½ und ▒", "und"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(sepaText(cp437(c.utf8), 140), c.sepa) << c.utf8;
}

TEST(SepaText, ALongTextIsCutAtAWholeCharacter) {
  // 139 letters and an "ä": its "ae" does not fit into 140 and is left out whole.
  const std::string text = std::string(139, 'x') + cp437("äb");
  EXPECT_EQ(sepaText(text, 140), std::string(139, 'x'));
  EXPECT_EQ(sepaText(std::string(138, 'x') + cp437("äb"), 140), std::string(138, 'x') + "ae");
  EXPECT_EQ(sepaText(std::string(200, 'y'), 140), std::string(140, 'y'));
  // A cut that ends at a blank leaves none at the end.
  EXPECT_EQ(sepaText("abc def", 4), "abc");
}

TEST(SepaText, ReferencesHaveNoBlanksAndNoSlashes) {
  EXPECT_EQ(sepaReference(cp437("Mandat Nr. 17/2001 Müller"), 35), "Mandat-Nr.-17-2001-Mueller");
  EXPECT_EQ(sepaReference("  ", 35), "");
  EXPECT_EQ(sepaReference(std::string(50, 'M'), 35), std::string(35, 'M'));
}

}  // namespace
}  // namespace finovar
