#include "tools/girocode/code_image.h"

#include <cairo.h>

#include <memory>

namespace finovar {

namespace {

constexpr int kPixelsPerModule = 10;
constexpr int kSvgMillimetres = 60;

cairo_status_t passOn(void* closure, const unsigned char* data, unsigned int length) {
  const auto& write = *static_cast<std::function<bool(std::string_view)>*>(closure);
  return write(std::string_view(reinterpret_cast<const char*>(data), length)) ? CAIRO_STATUS_SUCCESS
                                                                              : CAIRO_STATUS_WRITE_ERROR;
}

std::string escapedXml(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

void drawCodeSymbol(cairo_t* cr, const QrSymbol& symbol, double x, double y, double module) {
  const double side = module * symbol.withMargin();
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, x, y, side, side);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (int my = 0; my < symbol.withMargin(); ++my)
    for (int mx = 0; mx < symbol.withMargin(); ++mx)
      if (symbol.dark(mx, my)) cairo_rectangle(cr, x + mx * module, y + my * module, module, module);
  cairo_fill(cr);
}

bool writeCodePng(const QrSymbol& symbol, const std::function<bool(std::string_view)>& write, std::string& error) {
  const int side = symbol.withMargin() * kPixelsPerModule;
  const std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, side, side), cairo_surface_destroy);
  cairo_t* cr = cairo_create(surface.get());
  drawCodeSymbol(cr, symbol, 0, 0, kPixelsPerModule);
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  std::function<bool(std::string_view)> sink = write;
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_write_to_png_stream(surface.get(), passOn, &sink);
  if (status == CAIRO_STATUS_SUCCESS) return true;
  error = cairo_status_to_string(status);
  return false;
}

std::string codeSvg(const QrSymbol& symbol, const std::string& title) {
  const std::string side = std::to_string(symbol.withMargin());
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(kSvgMillimetres) +
                    "mm\" height=\"" + std::to_string(kSvgMillimetres) + "mm\" viewBox=\"0 0 " + side + " " + side +
                    "\" shape-rendering=\"crispEdges\">\n<title>" + escapedXml(title) +
                    "</title>\n<rect width=\"" + side + "\" height=\"" + side + "\" fill=\"#fff\"/>\n"
                    "<path fill=\"#000\" d=\"";
  for (int y = 0; y < symbol.withMargin(); ++y) {
    for (int x = 0; x < symbol.withMargin();) {
      if (!symbol.dark(x, y)) {
        ++x;
        continue;
      }
      int run = 1;
      while (symbol.dark(x + run, y)) ++run;
      svg += "M" + std::to_string(x) + " " + std::to_string(y) + "h" + std::to_string(run) + "v1h-" +
             std::to_string(run) + "z";
      x += run;
    }
  }
  svg += "\"/>\n</svg>\n";
  return svg;
}

}  // namespace finovar
