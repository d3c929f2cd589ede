#include "tools/druckvorschau/print_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "preview_fixture.h"
#include "printing/form_writer.h"

namespace finovar::testing {
namespace {

constexpr int kPica = 72, kElite = 60, kCondensed = 42;

// The text printed on one line of a page from `column` (counted from 1 in
// the given pitch), up to the first glyph of another pitch or line.
std::string textAt(const PrintedPage& page, int line, int column, int pitch) {
  std::string out;
  int x = (column - 1) * pitch;
  for (const PrintedGlyph& g : page.glyphs) {
    if (g.line != line - 1 || g.x < x) continue;
    if (g.width != pitch) break;
    out.append(static_cast<std::size_t>((g.x - x) / pitch), ' ');
    appendUtf8(out, g.ch);
    x = g.x + pitch;
  }
  return out;
}

const PrintedGlyph* glyphAt(const PrintedPage& page, int line, int x) {
  for (const PrintedGlyph& g : page.glyphs)
    if (g.line == line - 1 && g.x == x) return &g;
  return nullptr;
}

TEST(PreviewLayout, TransferRangeOfEitherEditionIsOnePageOfItsLinesPerForm) {
  for (Edition edition : {Edition::Extended, Edition::Standard}) {
    const auto pages = layOutPages(transferRange(edition, 3));
    ASSERT_EQ(pages.size(), 3u) << static_cast<int>(edition);
    for (const PrintedPage& page : pages) {
      EXPECT_EQ(page.lines, kTransferFormLines);
      EXPECT_TRUE(page.marks.empty());
    }
  }
  const auto ext = layOutPages(transferRange(Edition::Extended, 2));
  // The payee from column 2 in emphasised pica, the agreement condensed,
  // the own account in pica again after DC2 and ESC "P".
  EXPECT_EQ(textAt(ext[1], 1, 2, kPica).substr(0, 18), "Gartenbau Huber 2 ");
  ASSERT_NE(glyphAt(ext[1], 1, kPica), nullptr);
  EXPECT_TRUE(glyphAt(ext[1], 1, kPica)->emphasised);
  EXPECT_EQ(textAt(ext[1], 6, 2, kPica).substr(0, 19), "Beleg-Nr. : RE-4712");
  EXPECT_EQ(textAt(ext[1], 9, 2, kCondensed).substr(0, 23), "Vereinbarung: Skonto 3%");
  EXPECT_EQ(textAt(ext[1], 14, 2, kPica).substr(0, 10), "1234567890");
  const auto std = layOutPages(transferRange(Edition::Standard, 1));
  EXPECT_EQ(textAt(std[0], 9, 4, kPica).substr(0, 13), "Rechnung 4711");
  EXPECT_EQ(textAt(std[0], 13, 4, kPica).substr(0, 11), "Meyer, Hans");
}

TEST(PreviewLayout, GuaranteeReportIsOnePagePerGuaranteeInElite) {
  const std::string bytes = guaranteePrintout(guarantee(1)) + guaranteePrintout(guarantee(2));
  const auto pages = layOutPages(bytes);
  ASSERT_EQ(pages.size(), 2u);
  for (const PrintedPage& page : pages) EXPECT_EQ(page.lines, 14);
  EXPECT_EQ(textAt(pages[1], 4, 8, kElite).substr(0, 21), "Urkundennummer: U-102");
  const std::string work = "Art der ausgeführten Arbeiten: Dachdeckerarbeiten Süd";
  EXPECT_EQ(textAt(pages[0], 13, 8, kElite).substr(0, work.size()), work);
  // Printed from line 3 on, as on the paper.
  EXPECT_EQ(textAt(pages[0], 3, 10, kElite), std::string(66, '-'));
}

// Forms that begin their emphasised print but do not end it (as a debit
// form without the creditor's block) still come one to a page.
TEST(PreviewLayout, FormsWithoutTheirEndSplitWhereTheNextBeginsEmphasis) {
  std::string bytes;
  for (int n = 1; n <= 3; ++n) {
    FormWriter w(24);
    w.code(printcode::TenPitch).code(printcode::EmphasisOn);
    w.line(1).at(2, "Zahler " + std::to_string(n));
    w.line(9).code(printcode::CondensedOn).at(2, "Text");
    w.line(11).code(printcode::CondensedOff);
    w.pad();
    bytes += w.bytes();
  }
  const auto pages = layOutPages(bytes + "\033F");
  ASSERT_EQ(pages.size(), 3u);
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(pages[n].lines, 24);
    EXPECT_EQ(textAt(pages[n], 1, 2, kPica), "Zahler " + std::to_string(n + 1));
  }
}

// A long form that ends its emphasis keeps all its lines on one page; a
// list runs on continuous paper of 72 lines; labels of a fixed length come
// one to a page when the length is given.
TEST(PreviewLayout, LongFormsListsAndLabels) {
  FormWriter deduction(73);
  deduction.line(7).code(printcode::TwelvePitch).code(printcode::EmphasisOn).at(20, "Kürzungen");
  deduction.line(33).at(10, "Grund");
  deduction.pad().code(printcode::EmphasisOff);
  const auto one = layOutPages(deduction.bytes() + deduction.bytes());
  ASSERT_EQ(one.size(), 2u);
  EXPECT_EQ(one[0].lines, 73);
  EXPECT_EQ(one[1].lines, 73);

  FormWriter heading;
  heading.code(printcode::TenPitch).code(printcode::EmphasisOn).line(1).at(5, "T E R M I N E").line(3).pad();
  std::string list = heading.bytes();
  for (int n = 1; n <= 20; ++n) {
    FormWriter block;
    block.line(1).at(5, "Termin " + std::to_string(n)).line(5).at(5, std::string(74, '-')).pad();
    list += block.bytes();
  }
  const auto listPages = layOutPages(list + "\033F");
  ASSERT_EQ(listPages.size(), 2u);
  EXPECT_EQ(listPages[0].lines, kContinuousPageLines);
  EXPECT_EQ(listPages[1].lines, 3 + 20 * 5 - kContinuousPageLines);
  // Block 14 begins on line 3 + 13 * 5 + 1 = 69; block 15 on line 74, the second page's line 2.
  EXPECT_EQ(textAt(listPages[0], 69, 5, kPica), "Termin 14");
  EXPECT_EQ(textAt(listPages[1], 2, 5, kPica), "Termin 15");

  std::string labels;
  for (int n = 1; n <= 10; ++n) {
    FormWriter label(9);
    if (n == 1) label.code(printcode::TenPitch);
    label.line(2).at(3, "Herrn").line(3).at(3, "Name " + std::to_string(n)).pad();
    labels += label.bytes();
  }
  EXPECT_EQ(layOutPages(labels).size(), 2u);  // 8 labels fill 72 lines
  const auto labelPages = layOutPages(labels, {.formLines = 9});
  ASSERT_EQ(labelPages.size(), 10u);
  EXPECT_EQ(labelPages[9].lines, 9);
  EXPECT_EQ(textAt(labelPages[9], 3, 3, kPica), "Name 10");
}

TEST(PreviewLayout, ControlCodesOfThePrinter) {
  struct Case {
    const char* what;
    std::string bytes;
    int pages;
    int line, x;  // where "X" is printed on the last page
  };
  const Case cases[] = {
      {"CR returns to column 1", "abc\rX", 1, 1, 0},
      {"LF keeps the column", "abc\nX", 1, 2, 3 * kPica},
      {"HT goes to the next eighth column", "ab\tX", 1, 1, 8 * kPica},
      {"HT counts in the current pitch", "\033M\tX", 1, 1, 8 * kElite},
      {"FF begins a new page", "abc\r\n\fX", 2, 1, 0},
      {"condensed from elite is 20 per inch", "\033M\x0f" "abX", 1, 1, 2 * 36},
      {"DC2 ends condensed print", "\x0f" "a\x12X", 1, 1, kCondensed},
  };
  for (const Case& c : cases) {
    const auto pages = layOutPages(c.bytes);
    ASSERT_EQ(static_cast<int>(pages.size()), c.pages) << c.what;
    const PrintedPage& last = pages.back();
    EXPECT_NE(glyphAt(last, c.line, c.x), nullptr) << c.what;
    EXPECT_TRUE(last.marks.empty()) << c.what;
  }
}

TEST(PreviewLayout, UnknownCodesAreMarkedAtTheirPlaceAndTakeNoColumn) {
  struct Case {
    std::string bytes;
    std::string mark;
  };
  const Case cases[] = {
      {"ab\033@X", "ESC @"},     {"ab\007X", "BEL"},  {"ab\x7fX", "DEL"},
      {std::string("ab\0X", 4), "NUL"}, {"ab\x0eX", "SO"},
      {"ab\033\xb3X", "ESC <B3h>"},
  };
  for (const Case& c : cases) {
    const auto pages = layOutPages(c.bytes);
    ASSERT_EQ(pages.size(), 1u) << c.mark;
    ASSERT_EQ(pages[0].marks.size(), 1u) << c.mark;
    EXPECT_EQ(pages[0].marks[0].text, c.mark);
    EXPECT_EQ(pages[0].marks[0].x, 2 * kPica) << c.mark;
    const PrintedGlyph* x = glyphAt(pages[0], 1, 2 * kPica);
    ASSERT_NE(x, nullptr) << c.mark;
    EXPECT_EQ(x->ch, U'X') << c.mark;
  }
  // ESC before a control byte: marked alone, the control byte still works.
  const auto beforeCr = layOutPages("abc\033\r\nX");
  ASSERT_EQ(beforeCr.size(), 1u);
  ASSERT_EQ(beforeCr[0].marks.size(), 1u);
  EXPECT_EQ(beforeCr[0].marks[0].text, "ESC");
  EXPECT_NE(glyphAt(beforeCr[0], 2, 0), nullptr);
  // Line feeds without end make no endless page.
  EXPECT_EQ(layOutPages("X" + std::string(10000, '\n')).at(0).lines, kLongestPage);
  // ESC as the last byte, and a mark alone on a page of its own.
  const auto alone = layOutPages("\r\n\033");
  ASSERT_EQ(alone.size(), 1u);
  ASSERT_EQ(alone[0].marks.size(), 1u);
  EXPECT_EQ(alone[0].marks[0].text, "ESC");
  EXPECT_EQ(alone[0].marks[0].line, 1);
}

// Bytes fed in pieces, an ESC at the end of one of them among them, give
// the pages the whole gives; each page is handed on as it is complete.
TEST(PreviewLayout, BytesInPiecesGiveThePagesOfTheWhole) {
  const std::string bytes = "Hallo\033@Welt\r\n\033" + transferRange(Edition::Extended, 2) + "\a\033";
  const auto whole = layOutPages(bytes);
  for (std::size_t piece : {1u, 2u, 7u, 4096u}) {
    std::vector<PrintedPage> pages;
    PageLayout layout({}, [&](PrintedPage&& page) { pages.push_back(std::move(page)); });
    for (std::size_t at = 0; at < bytes.size(); at += piece)
      ASSERT_TRUE(layout.feed(std::string_view(bytes).substr(at, piece)));
    ASSERT_TRUE(layout.finish());
    ASSERT_EQ(pages.size(), whole.size()) << piece;
    for (std::size_t p = 0; p < pages.size(); ++p) {
      EXPECT_EQ(pages[p].lines, whole[p].lines) << piece;
      ASSERT_EQ(pages[p].glyphs.size(), whole[p].glyphs.size()) << piece;
      ASSERT_EQ(pages[p].marks.size(), whole[p].marks.size()) << piece;
      for (std::size_t m = 0; m < pages[p].marks.size(); ++m)
        EXPECT_EQ(pages[p].marks[m].text, whole[p].marks[m].text) << piece;
    }
  }
}

TEST(PreviewLayout, BoundsOfLineAndPagesStopTheLayoutAtTheirPlace) {
  struct Case {
    std::string bytes;
    LayoutBound bound;
    long long line;
    std::size_t pages;
  };
  // Lines of 8 bytes (codes and CR count, LF and FF do not), 2 pages.
  const Case cases[] = {
      {"1234567\r\n\033E\033F1234\n", LayoutBound::None, 3, 2},
      {"1\r\n123456789\r\n", LayoutBound::LongLine, 2, 0},
      {"\r\r\r\r\r\r\r\r\r", LayoutBound::LongLine, 1, 0},
      {std::string(9, '\0'), LayoutBound::LongLine, 1, 0},
      {"12345678\n9", LayoutBound::LongLine, 2, 0},  // a line feed keeps the column
      {"\t\t", LayoutBound::LongLine, 1, 0},
      {"A\fB\f", LayoutBound::None, 1, 2},
      {"A\fB\fC", LayoutBound::TooManyPages, 1, 2},
      {std::string(200000, '\f'), LayoutBound::TooManyPages, 1, 2},
  };
  for (const Case& c : cases) {
    std::size_t pages = 0;
    PageLayout layout({.longestLine = 8, .mostPages = 2}, [&](PrintedPage&&) { ++pages; });
    const bool fed = layout.feed(c.bytes);
    const bool finished = layout.finish();
    EXPECT_EQ(fed && finished, c.bound == LayoutBound::None) << c.bytes;
    EXPECT_EQ(layout.boundPassed(), c.bound) << c.bytes;
    EXPECT_EQ(layout.inputLine(), c.line) << c.bytes;
    EXPECT_EQ(pages, c.pages) << c.bytes;
  }
}

TEST(PreviewLayout, CodesAfterTheLastFormMakeNoPage) {
  std::string job = storedTransferForm(Edition::Standard, transfer(1), TransferPrint::Single);
  EXPECT_EQ(layOutPages(job + "\033F\033F").size(), 1u);
  EXPECT_TRUE(layOutPages("\033P\033F").empty());
  // The PC's characters: box drawing and umlauts as their glyphs.
  const auto pages = layOutPages("\xc9\xcd\x84\x99\xe1");
  ASSERT_EQ(pages.size(), 1u);
  std::string text;
  for (const PrintedGlyph& g : pages[0].glyphs) appendUtf8(text, g.ch);
  EXPECT_EQ(text, "╔═äÖß");
}

}  // namespace
}  // namespace finovar::testing
