#include "tools/druckvorschau/print_layout.h"

#include <algorithm>
#include <array>

#include "platform/cp437.h"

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

class Layout {
 public:
  explicit Layout(const LayoutOptions& options) : options_(options) {}

  void feed(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const auto b = static_cast<unsigned char>(bytes[i]);
      if (b == static_cast<unsigned char>(kEsc)) {
        // ESC before a control byte (or at the end) is marked alone, and the
        // control byte does its work: a line end stays a line end.
        const auto next = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
        if (i + 1 == bytes.size() || next < 32) {
          mark("ESC");
          continue;
        }
        escape(next);
        ++i;
        continue;
      }
      switch (b) {
        case '\r': x_ = 0; break;
        case '\n': lineFeed(); break;
        case '\t': {
          const int stop = 8 * width();
          x_ = (x_ / stop + 1) * stop;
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
  }

  std::vector<PrintedPage> finish() {
    closePage();
    return std::move(pages_);
  }

 private:
  int width() const { return pitchWidth(elite_, condensed_); }
  bool automatic() const { return options_.formLines <= 0; }

  void escape(unsigned char b) {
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

  void lineFeed() {
    ++line_;
    lineInked_ = false;
    if (!automatic() && line_ >= options_.formLines) newPage();
  }

  void formFeed() {
    if (lineInked_) ++line_;
    x_ = 0;
    lineInked_ = false;
    newPage();
  }

  // Something is printed at the current place: on continuous paper below
  // the page's end it goes on the next page, on the line it would reach
  // there.
  void inked() {
    while (automatic() && line_ >= kContinuousPageLines) newPage(kContinuousPageLines);
    lineInked_ = pageInked_ = true;
  }

  void print(unsigned char b) {
    const char32_t ch = cp437ToUnicode(b);
    const int w = width();
    if (ch != U' ' && ch != U'\u00a0') {
      inked();
      page_.glyphs.push_back({x_, line_, w, ch, emphasised_});
    }
    x_ += w;
    page_.width = std::max(page_.width, x_);
  }

  void mark(std::string text) {
    inked();
    page_.marks.push_back({x_, line_, std::move(text)});
  }

  // Ends the current page after `end` lines: the lines below it, the
  // current one among them, go on to the new page.
  void newPage(int end) {
    page_.lines = longest(end);
    pages_.push_back(std::move(page_));
    page_ = {};
    line_ -= end;
    pageInked_ = false;
  }
  void newPage() { newPage(line_); }

  // Empty lines at the end of a form found from its codes count up to
  // kLongestPage lines: a run of line feeds makes no endless page.
  int longest(int lines) const { return automatic() ? std::min(lines, kLongestPage) : lines; }

  void closePage() {
    page_.lines = longest(line_ + (lineInked_ ? 1 : 0));
    if (page_.lines > 0 || !page_.glyphs.empty() || !page_.marks.empty()) pages_.push_back(std::move(page_));
    page_ = {};
  }

  LayoutOptions options_;
  std::vector<PrintedPage> pages_;
  PrintedPage page_;
  int line_ = 0;
  int x_ = 0;
  bool elite_ = false;
  bool condensed_ = false;
  bool emphasised_ = false;
  bool lineInked_ = false;  // something printed on the current line
  bool pageInked_ = false;  // something printed on the current page
};

}  // namespace

int pitchWidth(bool elite, bool condensed) {
  // Condensed print: 17.14 characters per inch from pica, 20 from elite.
  if (condensed) return elite ? 36 : 42;
  return elite ? 60 : 72;
}

std::vector<PrintedPage> layOutPages(std::string_view bytes, const LayoutOptions& options) {
  Layout layout(options);
  layout.feed(bytes);
  return layout.finish();
}

}  // namespace finovar
