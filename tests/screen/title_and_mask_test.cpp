#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/terminal/cp437.h"
#include "screen/abort_notice.h"
#include "screen/mask.h"
#include "screen/title_bar.h"

namespace finovar {
namespace {

namespace fs = std::filesystem;

class MaskScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("finovar-mask-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  void writeFile(const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }
  fs::path dir;
};

TEST(TitleBar, BothVariantsColumnByColumn) {
  const std::string a = utf8FromCp437(titleBarText("24.12.1990", TitleBarVariant::Long));
  EXPECT_EQ(a, "   ▐ 24.12.1990▐ F I N O V A R - VER 1.2" + std::string(35, ' ') + "▐   ");
  EXPECT_EQ(titleBarText("24.12.1990", TitleBarVariant::Long).size(), 79u);
  EXPECT_EQ(titleBarText("24.12.1990", TitleBarVariant::Short).size(), 78u);
  VideoMemory v;
  drawTitleBar(v, "24.12.1990", TitleBarVariant::Short);
  EXPECT_EQ(v.text(1, 6, 10), "24.12.1990");
  EXPECT_EQ(v.cell(1, 78).attr, 0x70);
  EXPECT_EQ(v.cell(1, 79), Cell{});  // the short bar leaves column 79 alone
}

TEST_F(MaskScreen, ShortFileLeavesBlankRowsAndRow25DoesNotScroll) {
  std::string rows;
  for (int r = 1; r <= 3; ++r) rows += std::string(80, static_cast<char>('0' + r));
  writeFile("konto.msk", rows);
  TestHost t(dir);
  Host& host = t.host();
  host.video.writeAt(1, 1, "title stays", 0x70);
  host.video.writeAt(25, 1, std::string(80, 'z'), 7);
  drawMask(host, "KONTO.MSK", 2, 25, 7);
  EXPECT_EQ(host.video.text(1, 1, 11), "title stays");
  EXPECT_EQ(host.video.text(2), std::string(80, '2'));
  EXPECT_EQ(host.video.text(3), std::string(80, '3'));
  EXPECT_EQ(host.video.text(4), std::string(80, ' '));
  EXPECT_EQ(host.video.text(25), std::string(80, ' '));

  // A full 25-row mask writes row 25 to its last column, nothing scrolls.
  rows.clear();
  for (int r = 1; r <= 25; ++r) rows += std::string(80, static_cast<char>('A' + r - 1));
  writeFile("konto.msk", rows);
  drawMask(host, "konto.msk", 1, 25, 7);
  EXPECT_EQ(host.video.text(1), std::string(80, 'A'));
  EXPECT_EQ(host.video.text(25), std::string(80, 'Y'));
}

TEST_F(MaskScreen, MissingMaskShowsBlankRowsAndCreatesNothing) {
  TestHost t(dir);
  t.host().video.writeAt(5, 1, "old", 7);
  drawMask(t.host(), "scheck.msk", 2, 23, 7);
  EXPECT_EQ(t.host().video.text(5, 1, 3), "   ");
  EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(MaskScreen, PartOfEachRecordFromAColumn) {
  writeFile("bgmaske.CP2", std::string(80, 'x') + std::string(80, 'y'));
  TestHost t(dir);
  drawMask(t.host(), "bgmaske.CP2", 1, 2, 0x1F, 18, 43);
  EXPECT_EQ(t.host().video.text(2, 17, 45), " " + std::string(43, 'y') + " ");
  EXPECT_EQ(t.host().video.cell(2, 18).attr, 0x1F);
}

TEST_F(MaskScreen, AbortNoticeCoversRow25AndResetsColours) {
  TestHost t(dir);
  Host& host = t.host();
  host.video.setColour(15, 1);
  showAbortNotice(host);
  EXPECT_EQ(t.terminal.text(25), std::string(27, ' ') + "▐  Abruch vor Dateiende ▐" + std::string(28, ' '));
  for (int c = 1; c <= 80; ++c) ASSERT_EQ(host.video.cell(25, c).attr, 0x70);
  EXPECT_EQ(host.video.attribute(), 7);
}

}  // namespace
}  // namespace finovar
