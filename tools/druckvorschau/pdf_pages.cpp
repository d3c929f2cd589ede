#include "tools/druckvorschau/pdf_pages.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>

#include "platform/cp437.h"

namespace finovar {

namespace {

constexpr double kPointsPerUnit = 72.0 / kUnitsPerInch;
constexpr double kLineHeight = 72.0 / kLinesPerInch;  // 12 points
constexpr double kLeftMargin = 18.0;                  // a quarter inch
constexpr double kNarrowestPage = 8.5 * 72.0;
// The characters' height, the same in every pitch as on the printer.
constexpr double kGlyphHeight = 10.0;
constexpr double kBaseline = 9.5;  // below the top of the line: the face fits its line
constexpr double kMarkSize = 6.0;
const char* const kFont = "DejaVu Sans Mono";

cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

double pageWidth(const PrintedPage& page) {
  return std::max(kNarrowestPage, 2 * kLeftMargin + page.width * kPointsPerUnit);
}

double pageHeight(const PrintedPage& page) { return std::max(1, page.lines) * kLineHeight; }

class Painter {
 public:
  explicit Painter(cairo_t* cr) : cr_(cr) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr_, options);
    cairo_font_options_destroy(options);
  }

  void page(const PrintedPage& page) {
    cairo_set_source_rgb(cr_, 1, 1, 1);
    cairo_paint(cr_);
    cairo_set_source_rgb(cr_, 0, 0, 0);
    drawGlyphs(page.glyphs);
    drawMarks(page.marks);
  }

 private:
  // The face at one pitch: its advance is exactly that pitch.
  void useFont(int width, bool emphasised) {
    cairo_select_font_face(cr_, kFont, CAIRO_FONT_SLANT_NORMAL,
                           emphasised ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, width * kPointsPerUnit / unitAdvance(emphasised), kGlyphHeight);
    cairo_set_font_matrix(cr_, &m);
  }

  // The advance of the face at size 1 (the same for every character of a
  // monospaced face).
  double unitAdvance(bool emphasised) {
    auto found = advance_.find(emphasised);
    if (found != advance_.end()) return found->second;
    cairo_select_font_face(cr_, kFont, CAIRO_FONT_SLANT_NORMAL,
                           emphasised ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, 1.0);
    cairo_text_extents_t e;
    cairo_text_extents(cr_, "M", &e);
    const double advance = e.x_advance > 0 ? e.x_advance : 0.6;
    advance_[emphasised] = advance;
    return advance;
  }

  // Runs of characters of one line and style are drawn as one text, the
  // blanks between them filled in, so that the text reads as it was printed.
  void drawGlyphs(const std::vector<PrintedGlyph>& glyphs) {
    std::size_t i = 0;
    while (i < glyphs.size()) {
      const PrintedGlyph& first = glyphs[i];
      std::string run;
      appendUtf8(run, first.ch);
      int next = first.x + first.width;
      std::size_t j = i + 1;
      for (; j < glyphs.size(); ++j) {
        const PrintedGlyph& g = glyphs[j];
        if (g.line != first.line || g.width != first.width || g.emphasised != first.emphasised || g.x < next ||
            (g.x - next) % g.width != 0 || (g.x - next) / g.width > 8)
          break;
        run.append(static_cast<std::size_t>((g.x - next) / g.width), ' ');
        appendUtf8(run, g.ch);
        next = g.x + g.width;
      }
      useFont(first.width, first.emphasised);
      cairo_move_to(cr_, kLeftMargin + first.x * kPointsPerUnit, first.line * kLineHeight + kBaseline);
      cairo_show_text(cr_, run.c_str());
      i = j;
    }
  }

  // A mark: its text in red in a red frame, in the upper half of its line;
  // marks at the same place stand side by side.
  void drawMarks(const std::vector<CodeMark>& marks) {
    cairo_select_font_face(cr_, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr_, kMarkSize);
    double lastEnd = -1;
    int lastLine = -1;
    for (const CodeMark& mark : marks) {
      const std::string text = "\u2039" + mark.text + "\u203a";
      cairo_text_extents_t e;
      cairo_text_extents(cr_, text.c_str(), &e);
      double x = kLeftMargin + mark.x * kPointsPerUnit;
      if (mark.line == lastLine && x < lastEnd) x = lastEnd;
      const double top = mark.line * kLineHeight;
      cairo_set_source_rgb(cr_, 0.85, 0, 0);
      cairo_set_line_width(cr_, 0.4);
      cairo_rectangle(cr_, x, top + 0.5, e.x_advance + 1.0, kMarkSize + 1.0);
      cairo_stroke(cr_);
      cairo_move_to(cr_, x + 0.5, top + 0.5 + kMarkSize - 0.8);
      cairo_show_text(cr_, text.c_str());
      lastEnd = x + e.x_advance + 1.5;
      lastLine = mark.line;
    }
    cairo_set_source_rgb(cr_, 0, 0, 0);
  }

  cairo_t* cr_;
  std::map<bool, double> advance_;
};

}  // namespace

std::string renderPdf(const std::vector<PrintedPage>& pages, std::string& error) {
  std::string pdf;
  const PrintedPage blank{};
  const PrintedPage& first = pages.empty() ? blank : pages.front();
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(appendTo, &pdf, pageWidth(first), pageHeight(first));
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, "Druckvorschau");
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "druckvorschau");
  cairo_t* cr = cairo_create(surface);
  {
    Painter painter(cr);
    if (pages.empty()) cairo_show_page(cr);
    for (const PrintedPage& page : pages) {
      cairo_pdf_surface_set_size(surface, pageWidth(page), pageHeight(page));
      painter.page(page);
      cairo_show_page(cr);
    }
  }
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    error = cairo_status_to_string(status);
    return {};
  }
  return pdf;
}

void releaseFonts() {
  cairo_debug_reset_static_data();
  FcFini();
}

}  // namespace finovar
