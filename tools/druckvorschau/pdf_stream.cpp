#include "tools/druckvorschau/pdf_stream.h"

#include <cairo-pdf.h>

namespace finovar {

struct PdfStream::State {
  std::function<bool(std::string_view)> write;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  bool finished = false;
};

namespace {

cairo_status_t writeOn(void* closure, const unsigned char* data, unsigned int length) {
  auto* state = static_cast<PdfStream::State*>(closure);
  return state->write(std::string_view(reinterpret_cast<const char*>(data), length)) ? CAIRO_STATUS_SUCCESS
                                                                                      : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

PdfStream::PdfStream(std::function<bool(std::string_view)> write, double width, double height, const char* title,
                     const char* creator)
    : state_(std::make_unique<State>()) {
  state_->write = std::move(write);
  state_->surface = cairo_pdf_surface_create_for_stream(writeOn, state_.get(), width, height);
  cairo_pdf_surface_set_metadata(state_->surface, CAIRO_PDF_METADATA_TITLE, title);
  cairo_pdf_surface_set_metadata(state_->surface, CAIRO_PDF_METADATA_CREATOR, creator);
  state_->cr = cairo_create(state_->surface);
}

PdfStream::~PdfStream() {
  std::string ignored;
  finish(ignored);
}

cairo_t* PdfStream::context() const { return state_->cr; }
cairo_surface_t* PdfStream::surface() const { return state_->surface; }
bool PdfStream::finished() const { return state_->finished; }

bool PdfStream::finish(std::string& error) {
  State& s = *state_;
  if (s.finished) return true;
  s.finished = true;
  cairo_status_t status = cairo_status(s.cr);
  cairo_destroy(s.cr);
  cairo_surface_finish(s.surface);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(s.surface);
  cairo_surface_destroy(s.surface);
  if (status == CAIRO_STATUS_SUCCESS) return true;
  error = cairo_status_to_string(status);
  return false;
}

}  // namespace finovar
