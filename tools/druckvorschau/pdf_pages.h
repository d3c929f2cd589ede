#pragma once
// Laid-out pages drawn into a PDF with cairo: one PDF page per printed
// page, as tall as its lines at 6 lines per inch and at least as wide as a
// form of 80 columns at 10 per inch, each character in DejaVu Sans Mono
// narrowed or widened to its pitch, emphasised print in the bold face, and
// the marks of unknown codes in red above their place.
#include <string>
#include <vector>

#include "tools/druckvorschau/print_layout.h"

namespace finovar {

// The PDF document; empty with `error` set when cairo failed.
std::string renderPdf(const std::vector<PrintedPage>& pages, std::string& error);

// Frees what cairo and fontconfig keep for the whole run (font caches), so
// that a program ending after its drawing leaves nothing behind.
void releaseFonts();

}  // namespace finovar
