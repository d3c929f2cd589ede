#include "tools/girocode/code_pdf.h"

#include <cairo.h>

#include <algorithm>

#include "banking/bank_data.h"
#include "tools/druckvorschau/pdf_stream.h"
#include "tools/girocode/code_details.h"
#include "tools/girocode/code_image.h"

namespace finovar {

namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr double kPageWidth = 210 * kPointsPerMm, kPageHeight = 297 * kPointsPerMm;
constexpr double kMargin = 20 * kPointsPerMm;
constexpr double kSymbolWidth = 50 * kPointsPerMm;  // the modules, without the light margin
constexpr double kGap = 6 * kPointsPerMm;
constexpr double kTextSize = 10, kLabelSize = 8, kLine = 13;
const char* const kFont = "DejaVu Sans";

const char* const kHowTo =
    "So wird bezahlt: In der Banking-App die Überweisung per QR-Code (Foto- oder Scan-Überweisung) "
    "wählen und diesen Code scannen. Die App füllt Empfänger, IBAN, BIC, Betrag und Verwendungszweck aus "
    "und zeigt die Überweisung zur Prüfung, bevor sie gesendet wird; gesendet wird erst, wenn Sie sie dort "
    "freigeben. Das Konto, von dem bezahlt wird, wählen Sie in der App.";

}  // namespace

struct CodePdf::Drawing {
  explicit Drawing(std::function<bool(std::string_view)> write)
      : pdf(std::move(write), kPageWidth, kPageHeight, "Überweisungen zum Scannen", "finovar-girocode"),
        cr(pdf.context()) {}
  PdfStream pdf;
  cairo_t* cr;

  void font(double size, bool bold) {
    cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
  }
  double widthOf(const std::string& text) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    return e.x_advance;
  }
  // `text` wrapped to `width` from x, y (the first baseline); the next baseline.
  double paragraph(const std::string& text, double x, double y, double width, double line) {
    for (const std::string& l : wrapWords(text, [&](const std::string& s) { return widthOf(s) <= width; })) {
      cairo_move_to(cr, x, y);
      cairo_show_text(cr, l.c_str());
      y += line;
    }
    return y;
  }
};

CodePdf::CodePdf(std::function<bool(std::string_view)> write)
    : drawing_(std::make_unique<Drawing>(std::move(write))) {}

CodePdf::~CodePdf() = default;

void CodePdf::addPage(const TransferCode& code, const std::string& heading) {
  Drawing& d = *drawing_;
  if (d.pdf.finished()) return;
  cairo_t* cr = d.cr;
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  const double textWidth = kPageWidth - 2 * kMargin;
  d.font(16, true);
  double y = d.paragraph("Überweisung zum Scannen", kMargin, kMargin + 16, textWidth, 20);
  d.font(kTextSize, false);
  y = d.paragraph(heading, kMargin, y, textWidth, kLine) + kLine;

  const double codeTop = y;
  const double codeSide = kSymbolWidth / code.symbol.modules() * code.symbol.withMargin();
  drawCodeSymbol(cr, code.symbol, kMargin, codeTop, kSymbolWidth / code.symbol.modules());
  cairo_set_source_rgb(cr, 0, 0, 0);
  const double x = kMargin + codeSide + kGap, width = kPageWidth - kMargin - x;
  double ty = codeTop + kLabelSize + 8;
  for (const DetailLine& line : codeDetails(code)) {
    d.font(kLabelSize, true);
    ty = d.paragraph(line.label, x, ty, width, kLine);
    d.font(kTextSize, false);
    ty = d.paragraph(line.text, x, ty, width, kLine) + 4;
  }

  y = std::max(codeTop + codeSide, ty) + 2 * kLine;
  d.font(kTextSize, false);
  y = d.paragraph(kHowTo, kMargin, y, textWidth, kLine) + kLine / 2;
  y = d.paragraph(std::string(kIbanRuleNote), kMargin, y, textWidth, kLine);
  d.font(kLabelSize, false);
  d.paragraph("finovar-girocode", kMargin, kPageHeight - kMargin / 2, textWidth, kLine);
  cairo_show_page(cr);
}

bool CodePdf::finish(std::string& error) { return drawing_->pdf.finish(error); }

}  // namespace finovar
