#include "tools/druckvorschau/pdf_pages.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>

#include "platform/terminal/cp437.h"
#include "tools/druckvorschau/pdf_stream.h"

namespace finovar {

namespace {

constexpr double kPointsPerUnit = 72.0 / kUnitsPerInch;
constexpr double kLineHeight = 72.0 / kLinesPerInch;  // 12 points
constexpr double kLeftMargin = 18.0;                  // a quarter inch
constexpr double kNarrowestPage = 8.5 * 72.0;
// The characters' height, the same in every pitch as on the printer.
constexpr double kGlyphHeight = 10.0;
constexpr double kBaseline = 9.5;  // below the top of the line: the face fits its line
constexpr double kMarkSize = 7.0;
// Between the printed lines and the names of their marks.
constexpr double kMarkGap = 9.0;
// Names of one line's marks at the most; a run of one code counts once.
constexpr std::size_t kMostMarkNames = 8;
const char* const kFont = "DejaVu Sans Mono";

// The names of the marks of one line, as they stand right of it.
struct MarkLine {
  int line;
  std::string text;
};

// "‹ESC @› ‹BEL›", a run of the same code as "‹NUL› ×12".
std::vector<MarkLine> markLines(const std::vector<CodeMark>& marks) {
  std::vector<MarkLine> lines;
  std::size_t names = 0;
  for (std::size_t i = 0; i < marks.size();) {
    std::size_t j = i + 1;
    while (j < marks.size() && marks[j].line == marks[i].line && marks[j].text == marks[i].text) ++j;
    if (lines.empty() || lines.back().line != marks[i].line) {
      lines.push_back({marks[i].line, {}});
      names = 0;
    }
    std::string& text = lines.back().text;
    if (names < kMostMarkNames) {
      text += (text.empty() ? "" : " ") + ("\u2039" + marks[i].text + "\u203a");
      if (j - i > 1) text += " \u00d7" + std::to_string(j - i);
    } else if (names == kMostMarkNames) {
      text += " \u2026";
    }
    ++names;
    i = j;
  }
  return lines;
}

double textWidth(const PrintedPage& page) {
  int right = page.width;
  for (const CodeMark& mark : page.marks) right = std::max(right, mark.x);
  return kLeftMargin + right * kPointsPerUnit;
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

  // Sets the size of the page about to be drawn, then draws it.
  void page(cairo_surface_t* surface, const PrintedPage& page) {
    const std::vector<MarkLine> names = markLines(page.marks);
    const double namesAt = textWidth(page) + kMarkGap;
    double width = std::max(kNarrowestPage, textWidth(page) + kLeftMargin);
    useMarkFont();
    for (const MarkLine& line : names) {
      cairo_text_extents_t e;
      cairo_text_extents(cr_, line.text.c_str(), &e);
      width = std::max(width, namesAt + e.x_advance + kLeftMargin);
    }
    cairo_pdf_surface_set_size(surface, width, pageHeight(page));
    cairo_set_source_rgb(cr_, 1, 1, 1);
    cairo_paint(cr_);
    cairo_set_source_rgb(cr_, 0, 0, 0);
    drawGlyphs(page.glyphs);
    drawMarks(page.marks, names, namesAt);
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

  void useMarkFont() {
    cairo_select_font_face(cr_, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr_, kMarkSize);
  }

  // A mark: a thin red stroke down its line where the code came, between
  // two characters; the names of a line's codes in red right of the text.
  void drawMarks(const std::vector<CodeMark>& marks, const std::vector<MarkLine>& names, double namesAt) {
    cairo_set_source_rgb(cr_, 0.85, 0, 0);
    cairo_set_line_width(cr_, 0.5);
    for (const CodeMark& mark : marks) {
      const double x = kLeftMargin + mark.x * kPointsPerUnit;
      cairo_move_to(cr_, x, mark.line * kLineHeight + 0.5);
      cairo_line_to(cr_, x, (mark.line + 1) * kLineHeight - 0.5);
    }
    cairo_stroke(cr_);
    useMarkFont();
    for (const MarkLine& line : names) {
      cairo_move_to(cr_, namesAt, line.line * kLineHeight + kBaseline);
      cairo_show_text(cr_, line.text.c_str());
    }
    cairo_set_source_rgb(cr_, 0, 0, 0);
  }

  cairo_t* cr_;
  std::map<bool, double> advance_;
};

}  // namespace

struct PdfDocument::Drawing {
  explicit Drawing(std::function<bool(std::string_view)> write)
      : pdf(std::move(write), kNarrowestPage, kLineHeight, "Druckvorschau", "druckvorschau"),
        painter(std::make_unique<Painter>(pdf.context())) {}
  PdfStream pdf;
  std::unique_ptr<Painter> painter;
  bool anyPage = false;
};

PdfDocument::PdfDocument(std::function<bool(std::string_view)> write)
    : drawing_(std::make_unique<Drawing>(std::move(write))) {}

PdfDocument::~PdfDocument() {
  std::string ignored;
  finish(ignored);
}

void PdfDocument::addPage(const PrintedPage& page) {
  if (drawing_->pdf.finished()) return;
  drawing_->painter->page(drawing_->pdf.surface(), page);
  cairo_show_page(drawing_->pdf.context());
  drawing_->anyPage = true;
}

bool PdfDocument::finish(std::string& error) {
  Drawing& d = *drawing_;
  if (d.pdf.finished()) return true;
  if (!d.anyPage) cairo_show_page(d.pdf.context());
  d.painter.reset();
  return d.pdf.finish(error);
}

void releaseFonts() {
  cairo_debug_reset_static_data();
  FcFini();
}

}  // namespace finovar
