// The preview program run on the suite's forms, its PDF read back with
// pdftotext: each form on a page of its own size, each word at its line and
// column.
#include <gtest/gtest.h>

#include <string>

#include "platform/printer/printer.h"
#include "preview_fixture.h"
#include "printing/form_writer.h"

namespace finovar::testing {
namespace {

constexpr int kPica = 72, kElite = 60, kCondensed = 42;

class PreviewPdf : public ::testing::Test {
 protected:
  PdfText render(const std::string& bytes, const std::string& options = {}) {
    writeWhole(dir / "LPT1.PRN", bytes);
    last = run("cd " + quoted(dir.path()) + " && " + kPreview + " " + options);
    EXPECT_EQ(last.status, 0) << last.out;
    return readPdf(dir / "LPT1.pdf");
  }

  void expectAt(const PdfText& pdf, const std::string& word, int page, int line, int column, int pitch) {
    const PdfWord* w = pdf.find(word, page);
    std::string found;
    for (const PdfWord& other : pdf.words)
      if (other.page == page) found += " [" + other.text + "]";
    ASSERT_NE(w, nullptr) << word << " on page " << page + 1 << "; there:" << found;
    EXPECT_EQ(w->line(), line) << word;
    EXPECT_EQ(w->column(pitch), column) << word << " at x " << w->x;
  }

  ScratchDir dir;
  Ran last;
};

TEST_F(PreviewPdf, TransferFormsOfARangeArePagesOfTwentyFourLines) {
  const PdfText pdf = render(transferRange(Edition::Extended, 3));
  ASSERT_EQ(pdf.pages.size(), 3u);
  for (const PdfPageSize& page : pdf.pages) {
    EXPECT_DOUBLE_EQ(page.height, 24 * 12.0);  // 4 inches at 6 lines per inch
    EXPECT_DOUBLE_EQ(page.width, 8.5 * 72);
  }
  for (int page = 0; page < 3; ++page) {
    expectAt(pdf, "Huber", page, 1, 12, kPica);
    expectAt(pdf, std::to_string(page + 1), page, 1, 18, kPica);
    expectAt(pdf, "71150000", page, 1, 45, kPica);
    expectAt(pdf, "RE-" + std::to_string(4711 + page), page, 6, 14, kPica);
    expectAt(pdf, "Vereinbarung:", page, 9, 2, kCondensed);
    expectAt(pdf, "Bemerkung", page, 10, 2, kCondensed);
    expectAt(pdf, "1234567890", page, 14, 2, kPica);
    expectAt(pdf, "Meyer,", page, 14, 14, kPica);
  }
  EXPECT_EQ(last.out, "");  // nothing unknown
}

TEST_F(PreviewPdf, StandardFormAndGuaranteesInTheirPitches) {
  const std::string form = storedTransferForm(Edition::Standard, transfer(7), TransferPrint::Single);
  const PdfText one = render(form + "\033F");
  ASSERT_EQ(one.pages.size(), 1u);
  expectAt(one, "Gartenbau", 0, 1, 4, kPica);
  expectAt(one, "Rechnung", 0, 9, 4, kPica);
  expectAt(one, "Kunden-Nr.", 0, 11, 4, kPica);

  const PdfText two = render(guaranteePrintout(guarantee(1)) + guaranteePrintout(guarantee(2)));
  ASSERT_EQ(two.pages.size(), 2u);
  EXPECT_DOUBLE_EQ(two.pages[1].height, 14 * 12.0);
  expectAt(two, "Urkundennummer:", 1, 4, 8, kElite);
  expectAt(two, "U-102", 1, 4, 24, kElite);
  expectAt(two, "Bürgschaftsart:", 0, 8, 8, kElite);
  expectAt(two, "Süd", 0, 13, 58, kElite);
}

// A mark's name stands right of the printed text on its line, so the text
// after a code keeps its columns and nothing printed is hidden.
TEST_F(PreviewPdf, UnknownCodesAreMarkedBesideTheTextAndTold) {
  std::string form = storedTransferForm(Edition::Standard, transfer(1), TransferPrint::Single);
  form.insert(form.find("Rechnung"), "\033@");
  form.insert(form.find("Kunden-Nr."), "\007");
  const PdfText pdf = render("Hallo\033@Welt\r\n" + form);
  ASSERT_EQ(pdf.pages.size(), 2u);
  std::vector<const PdfWord*> marks;
  std::string all;
  for (const PdfWord& w : pdf.words) {
    all += " [" + w.text + "]";
    if (w.text.find("‹") != std::string::npos || w.text.find("›") != std::string::npos) marks.push_back(&w);
  }
  ASSERT_EQ(marks.size(), 5u) << all;  // "‹ESC" "@›" twice and "‹BEL›"
  expectAt(pdf, "HalloWelt", 0, 1, 1, kPica);
  EXPECT_EQ(marks[0]->text + " " + marks[1]->text, "‹ESC @›");
  EXPECT_EQ(marks[0]->line(), 1);
  EXPECT_EQ(marks[2]->text + " " + marks[3]->text, "‹ESC @›");
  EXPECT_EQ(marks[2]->line(), 9);
  EXPECT_EQ(marks[4]->text, "‹BEL›");
  EXPECT_EQ(marks[4]->line(), 11);
  // Each name right of every printed word of its line.
  for (const PdfWord* mark : marks) {
    for (const PdfWord& w : pdf.words) {
      const bool printed = w.text.find("‹") == std::string::npos && w.text.find("›") == std::string::npos;
      if (printed && w.page == mark->page && w.line() == mark->line()) {
        EXPECT_GT(mark->x, w.right) << mark->text << " over " << w.text;
      }
    }
  }
  EXPECT_NE(last.out.find("3 unbekannte Steuercodes rot markiert"), std::string::npos) << last.out;
  // The text after the code keeps its column.
  expectAt(pdf, "Rechnung", 1, 9, 4, kPica);
  expectAt(pdf, "Kunden-Nr.", 1, 11, 4, kPica);
}

TEST_F(PreviewPdf, FormLinesGivenAndOutputNamed) {
  std::string labels;
  for (int n = 1; n <= 3; ++n) {
    FormWriter label(9);
    label.line(2).at(3, "Name" + std::to_string(n)).pad();
    labels += label.bytes();
  }
  writeWhole(dir / "etiketten.prn", labels);
  const Ran r = run(kPreview + " -z 9 " + quoted(dir / "etiketten.prn") + " -o " + quoted(dir / "e.pdf"));
  ASSERT_EQ(r.status, 0) << r.out;
  const PdfText pdf = readPdf(dir / "e.pdf");
  ASSERT_EQ(pdf.pages.size(), 3u);
  EXPECT_DOUBLE_EQ(pdf.pages[2].height, 9 * 12.0);
  expectAt(pdf, "Name3", 2, 2, 3, kPica);
  // From standard input to standard output.
  const Ran piped = run(kPreview + " - < " + quoted(dir / "etiketten.prn") + " > " + quoted(dir / "s.pdf"));
  ASSERT_EQ(piped.status, 0) << piped.out;
  EXPECT_EQ(readPdf(dir / "s.pdf").pages.size(), 1u);
}

TEST_F(PreviewPdf, CommandLine) {
  const Ran help = run(kPreview + " --help");
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("Aufruf: druckvorschau [OPTION]... [DATEI]\n")) << help.out;
  EXPECT_NE(help.out.find("\n  -z, --zeilen=N\n             jedes Formular ist N Zeilen lang"), std::string::npos)
      << help.out;
  const Ran version = run(kPreview + " --version");
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(version.out.starts_with("druckvorschau (FINOVAR) ")) << version.out;
  EXPECT_EQ(version.out.find('\n'), version.out.size() - 1) << version.out;
  struct Case {
    std::string args, says;
  };
  const Case wrong[] = {
      {"-x", "druckvorschau: ungültige Option -- »x«\n„druckvorschau --help“ liefert weitere Informationen.\n"},
      {"--farbe", "druckvorschau: unbekannte Option »--farbe«\n"},
      {"-z 0", "druckvorschau: ungültige Zeilenzahl »0«\n"},
      {"-o", "druckvorschau: Option »-o« braucht einen Dateinamen\n"},
      {"a b", "druckvorschau: mehr als eine Eingabedatei angegeben\n"},
      {"fehlt.prn", "druckvorschau: fehlt.prn: Datei nicht gefunden\n"},
  };
  for (const Case& c : wrong) {
    const Ran r = run("cd " + quoted(dir.path()) + " && " + kPreview + " " + c.args);
    EXPECT_EQ(r.status, 1) << c.args;
    EXPECT_TRUE(r.out.starts_with(c.says)) << c.args << ": " << r.out;
  }
  writeWhole(dir / "leer.prn", "");
  const Ran empty = run(kPreview + " " + quoted(dir / "leer.prn"));
  EXPECT_EQ(empty.status, 1);
  EXPECT_NE(empty.out.find("keine Druckdaten"), std::string::npos) << empty.out;
  EXPECT_FALSE(std::filesystem::exists(dir / "leer.pdf"));
}

// FINOVAR_PRINTER=pdf:FILE: each job's preview replaces FILE.
class PdfPrinterSetting : public PreviewPdf {
 protected:
  void setTarget(const std::string& value) { ::setenv("FINOVAR_PRINTER", value.c_str(), 1); }
  ~PdfPrinterSetting() override { ::unsetenv("FINOVAR_PRINTER"); }
};

TEST_F(PdfPrinterSetting, EachJobReplacesThePdf) {
  setTarget("pdf:vorschau.pdf");
  auto port = makePrinterPort(dir.path(), FINOVAR_BIN_DIR);
  for (int n = 1; n <= 2; ++n)
    ASSERT_TRUE(port->write(storedTransferForm(Edition::Extended, transfer(n), TransferPrint::Range)).ok());
  ASSERT_TRUE(port->write("\033F").ok());
  ASSERT_TRUE(port->finish().ok());
  PdfText pdf = readPdf(dir / "vorschau.pdf");
  ASSERT_EQ(pdf.pages.size(), 2u);
  expectAt(pdf, "RE-4712", 1, 6, 14, kPica);
  EXPECT_FALSE(std::filesystem::exists(dir / "LPT1.PRN"));

  ASSERT_TRUE(port->write(guaranteePrintout(guarantee(5))).ok());
  ASSERT_TRUE(port->finish().ok());
  pdf = readPdf(dir / "vorschau.pdf");
  ASSERT_EQ(pdf.pages.size(), 1u);
  expectAt(pdf, "U-105", 0, 4, 24, kElite);
  EXPECT_TRUE(port->finish().ok());  // a job with nothing printed leaves it alone
  EXPECT_EQ(readPdf(dir / "vorschau.pdf").pages.size(), 1u);
}

TEST_F(PdfPrinterSetting, FailuresAreTold) {
  struct Case {
    std::string setting;
    std::filesystem::path programDir;
    std::string says;
  };
  const Case cases[] = {
      {"pdf:", FINOVAR_BIN_DIR, "Keine PDF-Datei angegeben (FINOVAR_PRINTER)"},
      {"pdf:vorschau.pdf", dir / "leer", "Druckvorschau-Programm nicht gefunden"},
      {"pdf:fehlt/vorschau.pdf", FINOVAR_BIN_DIR, ""},
      {"pdf:.", FINOVAR_BIN_DIR, "Vorschau: ist ein Verzeichnis, keine Datei"},
  };
  for (const Case& c : cases) {
    setTarget(c.setting);
    auto port = makePrinterPort(dir.path(), c.programDir);
    PrinterStatus status = port->write("Text\r\n");
    if (status.ok()) status = port->finish();
    EXPECT_EQ(status.fault, PrinterFault::Other) << c.setting;
    if (!c.says.empty()) EXPECT_EQ(status.detail, cp437(c.says)) << c.setting;
    else EXPECT_FALSE(status.detail.empty()) << c.setting;
  }
}

}  // namespace
}  // namespace finovar::testing
