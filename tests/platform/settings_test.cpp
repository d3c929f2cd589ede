#include "platform/host/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "tests/platform/scratch.h"

namespace finovar {
namespace {

TEST(Settings, APauseScaleIsADecimalNumberFromZeroToAHundred) {
  struct Case {
    const char* text;
    std::optional<double> scale;
  } cases[] = {
      {"0", 0},           {"0.5", 0.5},        {"0,5", 0.5},        {" 3 ", 3},         {"100", 100},
      {"2", 2},           {"0x10", std::nullopt}, {"1e308", std::nullopt}, {"100.5", std::nullopt},
      {"-1", std::nullopt}, {"zwei", std::nullopt}, {"2x", std::nullopt},  {"nan", std::nullopt},
      {"inf", std::nullopt}, {".", std::nullopt},   {"1.2.3", std::nullopt}, {"999999999999", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(readPauseScale(c.text), c.scale) << c.text;
}

TEST(Settings, AVatRateIsAPercentageWithAtMostTwoDecimals) {
  struct Case {
    const char* text;
    std::optional<int> hundredths;
  } cases[] = {
      {"14", 1400},          {"7,5", 750},          {"16.25", 1625},      {" 0 ", 0},
      {"100", 10000},        {"7.", 700},           {",5", 50},           {"100.01", std::nullopt},
      {"7.125", std::nullopt}, {"-7", std::nullopt}, {"14%", std::nullopt}, {"1e1", std::nullopt},
      {"nan", std::nullopt}, {"vierzehn", std::nullopt}, {".", std::nullopt}, {"1.2.3", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(readVatRate(c.text), c.hundredths) << c.text;
  {
    testing::Setting s("FINOVAR_MWST", std::nullopt);
    EXPECT_EQ(vatRateSetting(), 1400) << "the rate of the files of the time";
  }
  testing::Setting s("FINOVAR_MWST", "16");
  EXPECT_EQ(vatRateSetting(), 1600);
}

TEST(Settings, ASettingThatCannotBeReadIsNamedWithTheFormItExpects) {
  struct Case {
    const char* name;
    const char* value;
    const char* expected;  // part of the message; nullptr: readable
  } cases[] = {
      {"FINOVAR_DATE", "1990-13-45", "JJJJ-MM-TT"},
      {"FINOVAR_DATE", "garbage", "FINOVAR_DATE=\"garbage\""},
      {"FINOVAR_DATE", "1990-02-29", "JJJJ-MM-TT"},
      {"FINOVAR_DATE", "1992-02-29", nullptr},
      {"FINOVAR_DATE", "", nullptr},
      {"FINOVAR_PAUSE_SCALE", "0x10", "Dezimalzahl von 0 bis 100"},
      {"FINOVAR_PAUSE_SCALE", "1e308", "FINOVAR_PAUSE_SCALE"},
      {"FINOVAR_PAUSE_SCALE", "0.25", nullptr},
      {"FINOVAR_EDITION", "kestil2", "tambro1 oder kestil1"},
      {"FINOVAR_EDITION", "KESTIL1", nullptr},
      {"FINOVAR_MWST", "vierzehn", "FINOVAR_MWST=\"vierzehn\""},
      {"FINOVAR_MWST", "14 Prozent", "Prozentsatz von 0 bis 100"},
      {"FINOVAR_MWST", "7,5", nullptr},
      {"FINOVAR_WAEHRUNG", "Euro", "FINOVAR_WAEHRUNG=\"Euro\""},
      {"FINOVAR_WAEHRUNG", "DEM", "DM oder EUR"},
      {"FINOVAR_WAEHRUNG", " eur ", nullptr},
  };
  for (const Case& c : cases) {
    testing::Setting s(c.name, c.value);
    const std::optional<std::string> problem = settingsProblem();
    if (!c.expected) {
      EXPECT_FALSE(problem) << c.name << "=" << c.value << ": " << problem.value_or("");
    } else {
      ASSERT_TRUE(problem) << c.name << "=" << c.value;
      EXPECT_NE(problem->find(c.expected), std::string::npos) << *problem;
      // As printed, each line within 80 columns.
      std::istringstream lines("Einstellung nicht lesbar: " + *problem);
      for (std::string line; std::getline(lines, line);)
        EXPECT_LE(std::count_if(line.begin(), line.end(), [](char ch) { return (ch & 0xC0) != 0x80; }), 80)
            << line;
    }
  }
}

TEST(Settings, AProgramStopsWithStatusTwoBeforeItsScreen) {
  testing::Setting s("FINOVAR_DATE", "1990-13-45");
  EXPECT_EXIT(requireReadableSettings(), ::testing::ExitedWithCode(2),
              "Einstellung nicht lesbar: FINOVAR_DATE=\"1990-13-45\"");
}

// Amounts are DM up to 2001 and EUR from 2002 on, unless the setting names
// one currency for every year.
TEST(Settings, TheCurrencyFollowsTheYearUnlessTheSettingNamesOne) {
  struct Case {
    const char* text;
    std::optional<Currency> currency;
  } cases[] = {
      {"DM", Currency::DM}, {"EUR", Currency::EUR}, {"dm", Currency::DM}, {" Eur\t", Currency::EUR},
      {"Euro", std::nullopt}, {"D M", std::nullopt}, {"EURO", std::nullopt}, {"€", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(readCurrency(c.text), c.currency) << c.text;
  {
    testing::Setting s("FINOVAR_WAEHRUNG", std::nullopt);
    EXPECT_EQ(shownCurrency(1990), Currency::DM);
    EXPECT_EQ(shownCurrency(2001), Currency::DM);
    EXPECT_EQ(shownCurrency(2002), Currency::EUR);
    EXPECT_EQ(shownCurrency(2027), Currency::EUR);
  }
  {
    testing::Setting s("FINOVAR_WAEHRUNG", "DM");
    EXPECT_EQ(shownCurrency(2027), Currency::DM);
  }
  testing::Setting s("FINOVAR_WAEHRUNG", "EUR");
  EXPECT_EQ(shownCurrency(1999), Currency::EUR);
}

TEST(Settings, TheEditionNamesTheProgramToGoBackTo) {
  {
    testing::Setting s("FINOVAR_EDITION", std::nullopt);
    EXPECT_EQ(editionProgram(editionSetting()), "tambro1");
  }
  testing::Setting s("FINOVAR_EDITION", "kestil1");
  EXPECT_EQ(editionProgram(editionSetting()), "kestil1");
}

}  // namespace
}  // namespace finovar
