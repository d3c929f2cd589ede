#include "tools/girocode/code_pdf.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>

#include "banking/bank_data.h"
#include "tools/girocode/code_details.h"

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

cairo_status_t writeOn(void* closure, const unsigned char* data, unsigned int length);

}  // namespace

struct CodePdf::Drawing {
  std::function<bool(std::string_view)> write;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  bool finished = false;

  void font(double size, bool bold) {
    cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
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
  void symbol(const QrSymbol& s, double x, double y) {
    const double module = kSymbolWidth / s.modules();
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, x, y, module * s.withMargin(), module * s.withMargin());
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (int my = 0; my < s.withMargin(); ++my)
      for (int mx = 0; mx < s.withMargin(); ++mx)
        if (s.dark(mx, my)) cairo_rectangle(cr, x + mx * module, y + my * module, module, module);
    cairo_fill(cr);
  }
};

namespace {

cairo_status_t writeOn(void* closure, const unsigned char* data, unsigned int length) {
  auto* d = static_cast<CodePdf::Drawing*>(closure);
  return d->write(std::string_view(reinterpret_cast<const char*>(data), length)) ? CAIRO_STATUS_SUCCESS
                                                                                  : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

CodePdf::CodePdf(std::function<bool(std::string_view)> write) : drawing_(std::make_unique<Drawing>()) {
  drawing_->write = std::move(write);
  drawing_->surface = cairo_pdf_surface_create_for_stream(writeOn, drawing_.get(), kPageWidth, kPageHeight);
  cairo_pdf_surface_set_metadata(drawing_->surface, CAIRO_PDF_METADATA_TITLE, "Überweisungen zum Scannen");
  cairo_pdf_surface_set_metadata(drawing_->surface, CAIRO_PDF_METADATA_CREATOR, "finovar-girocode");
  drawing_->cr = cairo_create(drawing_->surface);
}

CodePdf::~CodePdf() {
  std::string ignored;
  finish(ignored);
}

void CodePdf::addPage(const TransferCode& code, const std::string& heading) {
  Drawing& d = *drawing_;
  if (d.finished) return;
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
  d.symbol(code.symbol, kMargin, codeTop);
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

bool CodePdf::finish(std::string& error) {
  Drawing& d = *drawing_;
  if (d.finished) return true;
  d.finished = true;
  cairo_status_t status = cairo_status(d.cr);
  cairo_destroy(d.cr);
  cairo_surface_finish(d.surface);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(d.surface);
  cairo_surface_destroy(d.surface);
  if (status == CAIRO_STATUS_SUCCESS) return true;
  error = cairo_status_to_string(status);
  return false;
}

}  // namespace finovar
