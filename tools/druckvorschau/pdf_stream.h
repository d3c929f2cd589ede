#pragma once
// A PDF that cairo writes as it goes: its bytes pass to a function a page
// at a time, so a long document is never held whole. The document's pages
// are drawn on context(); finish() ends it and tells whether cairo or the
// function failed.
#include <cairo.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace finovar {

class PdfStream {
 public:
  // `write` returns false when it could not take the bytes; the document
  // then fails. Pages start at `width` x `height` points.
  PdfStream(std::function<bool(std::string_view)> write, double width, double height, const char* title,
            const char* creator);
  ~PdfStream();
  PdfStream(const PdfStream&) = delete;
  PdfStream& operator=(const PdfStream&) = delete;

  cairo_t* context() const;
  cairo_surface_t* surface() const;
  bool finished() const;
  // Ends the document; false with `error` set when it failed.
  bool finish(std::string& error);

  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace finovar
