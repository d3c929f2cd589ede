#include "tools/druckvorschau/print_layout.h"

#include <algorithm>
#include <array>

#include "platform/terminal/cp437.h"

namespace finovar {

namespace {

constexpr char kEsc = '\x1b';

// The names of the control bytes, for their marks.
constexpr std::array<const char*, 32> kControlNames = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT",  "LF",  "VT",  "FF",  "CR",  "SO",  "SI",
    "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US",
};

std::string byteName(unsigned char b) {
  if (b < 32) return kControlNames[b];
  if (b == 127) return "DEL";
  if (b > 32 && b < 127) return std::string(1, static_cast<char>(b));
  static const char* hex = "0123456789ABCDEF";
  return std::string{'<', hex[b >> 4], hex[b & 15], 'h', '>'};
}

}  // namespace

int pitchWidth(bool elite, bool condensed) {
  // Condensed print: 17.14 characters per inch from pica, 20 from elite.
  if (condensed) return elite ? 36 : 42;
  return elite ? 60 : 72;
}

std::vector<PrintedPage> layOutPages(std::string_view bytes, const LayoutOptions& options) {
  std::vector<PrintedPage> pages;
  PageLayout layout(options, [&pages](PrintedPage&& page) { pages.push_back(std::move(page)); });
  layout.feed(bytes);
  layout.finish();
  return pages;
}

PageLayout::PageLayout(const LayoutOptions& options, PageSink sink) : options_(options), sink_(std::move(sink)) {}

bool PageLayout::feed(std::string_view bytes) {
  for (const char c : bytes) {
    if (bound_ != LayoutBound::None) return false;
    const auto b = static_cast<unsigned char>(c);
    if (b != '\n' && b != '\f' && ++lineBytes_ > options_.longestLine) {
      bound_ = LayoutBound::LongLine;
      return false;
    }
    if (escPending_) {
      escPending_ = false;
      // ESC before a control byte is marked alone, and the control byte
      // does its work: a line end stays a line end.
      if (b >= 32) {
        escape(b);
        continue;
      }
      mark("ESC");
    }
    control(b);
  }
  return bound_ == LayoutBound::None;
}

bool PageLayout::finish() {
  if (escPending_) {
    escPending_ = false;
    mark("ESC");
  }
  if (bound_ != LayoutBound::None) return false;
  page_.lines = longest(line_ + (lineInked_ ? 1 : 0));
  if (page_.lines > 0 || !page_.glyphs.empty() || !page_.marks.empty()) handOn(page_);
  page_ = {};
  return bound_ == LayoutBound::None;
}

void PageLayout::control(unsigned char b) {
  switch (b) {
    case static_cast<unsigned char>(kEsc): escPending_ = true; break;
    case '\r': x_ = 0; break;
    case '\n': lineFeed(); break;
    case '\t': {
      const int stop = 8 * width();
      advanceTo((x_ / stop + 1) * stop);
      break;
    }
    case '\f': formFeed(); break;
    case 0x0f: condensed_ = true; break;
    case 0x12: condensed_ = false; break;
    default:
      if (b < 32 || b == 127) mark(byteName(b));
      else print(b);
  }
}

int PageLayout::width() const { return pitchWidth(elite_, condensed_); }

void PageLayout::escape(unsigned char b) {
  switch (b) {
    case 'P': elite_ = false; return;
    case 'M': elite_ = true; return;
    case 'E':
      if (automatic() && !lineInked_ && pageInked_) newPage();
      emphasised_ = true;
      return;
    case 'F':
      emphasised_ = false;
      if (automatic() && !lineInked_ && pageInked_) newPage();
      return;
    default: mark("ESC " + byteName(b));
  }
}

void PageLayout::lineFeed() {
  ++line_;
  ++inputLine_;
  lineBytes_ = 0;
  lineInked_ = false;
  if (!automatic() && line_ >= options_.formLines) newPage();
}

void PageLayout::formFeed() {
  if (lineInked_) ++line_;
  x_ = 0;
  lineBytes_ = 0;
  lineInked_ = false;
  newPage();
}

// Something is printed at the current place: on continuous paper below
// the page's end it goes on the next page, on the line it would reach
// there.
void PageLayout::inked() {
  while (automatic() && line_ >= kContinuousPageLines && bound_ == LayoutBound::None)
    newPage(kContinuousPageLines);
  lineInked_ = pageInked_ = true;
}

void PageLayout::print(unsigned char b) {
  const char32_t ch = cp437ToUnicode(b);
  const int w = width();
  if (ch != U' ' && ch != U'\u00a0') {
    inked();
    page_.glyphs.push_back({x_, line_, w, ch, emphasised_});
  }
  advanceTo(x_ + w);
  page_.width = std::max(page_.width, x_);
}

// Line feeds without a carriage return keep the column, so a line's bytes
// alone do not bound how far right the print goes: its place does.
void PageLayout::advanceTo(int x) {
  if (x > static_cast<int>(options_.longestLine) * pitchWidth(false, false)) {
    bound_ = LayoutBound::LongLine;
    return;
  }
  x_ = x;
}

void PageLayout::mark(std::string text) {
  inked();
  page_.marks.push_back({x_, line_, std::move(text)});
}

// Ends the current page after `end` lines: the lines below it, the
// current one among them, go on to the new page.
void PageLayout::newPage(int end) {
  page_.lines = longest(end);
  handOn(page_);
  page_ = {};
  line_ -= end;
  pageInked_ = false;
}

// Empty lines at the end of a form found from its codes count up to
// kLongestPage lines: a run of line feeds makes no endless page.
int PageLayout::longest(int lines) const { return automatic() ? std::min(lines, kLongestPage) : lines; }

void PageLayout::handOn(PrintedPage& page) {
  if (bound_ != LayoutBound::None) return;
  if (pagesHanded_ >= options_.mostPages) {
    bound_ = LayoutBound::TooManyPages;
    return;
  }
  ++pagesHanded_;
  sink_(std::move(page));
}

}  // namespace finovar
