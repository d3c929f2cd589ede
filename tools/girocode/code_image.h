#pragma once
// One payment code as a picture: a PNG (ten pixels a module) or an SVG
// (a square of 6 cm with its margin, each row's dark modules as one path),
// black on white with the light margin.
#include <cairo.h>

#include <functional>
#include <string>
#include <string_view>

#include "tools/girocode/qr_symbol.h"

namespace finovar {

// The symbol with its light margin drawn at x, y (its top left corner),
// each module `module` units wide.
void drawCodeSymbol(cairo_t* cr, const QrSymbol& symbol, double x, double y, double module);

// The PNG's bytes go to `write` as cairo makes them; false with `error` set
// when cairo failed or `write` did not take them.
bool writeCodePng(const QrSymbol& symbol, const std::function<bool(std::string_view)>& write, std::string& error);

// The SVG document; `title` (UTF-8) names the transfer.
std::string codeSvg(const QrSymbol& symbol, const std::string& title);

}  // namespace finovar
