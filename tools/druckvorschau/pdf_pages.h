#pragma once
// Laid-out pages drawn into a PDF with cairo: one PDF page per printed
// page, as tall as its lines at 6 lines per inch and at least as wide as a
// form of 80 columns at 10 per inch, each character in DejaVu Sans Mono
// narrowed or widened to its pitch, emphasised print in the bold face. An
// unknown code is a thin red stroke at its place between the characters,
// and its name stands in red right of the printed lines, on its line: the
// mark takes a place of its own and hides no printed text.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tools/druckvorschau/print_layout.h"

namespace finovar {

// A PDF written page by page: the bytes go to `write` as cairo makes them,
// so a long printout is never held whole. `write` returns false when the
// bytes could not be taken; the document then fails.
class PdfDocument {
 public:
  explicit PdfDocument(std::function<bool(std::string_view)> write);
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  void addPage(const PrintedPage& page);
  // Ends the document (a document without pages gets one blank page);
  // false with `error` set when cairo failed.
  bool finish(std::string& error);

  struct Drawing;  // cairo's state, known only where the drawing is done

 private:
  std::unique_ptr<Drawing> drawing_;
};

// Frees what cairo and fontconfig keep for the whole run (font caches), so
// that a program ending after its drawing leaves nothing behind.
void releaseFonts();

}  // namespace finovar
