#pragma once
// The printer's bytes laid out on pages, as a 9-pin printer with the PC's
// character set prints them: 6 lines per inch, 10 characters per inch after
// ESC "P", 12 after ESC "M", condensed (17.14 or 20 per inch) between SI and
// DC2, emphasised between ESC "E" and ESC "F". CR returns to the first
// column, LF moves to the next line, HT to the next tab stop (every eighth
// character), FF to a new page. Every other control byte or escape sequence
// is kept as a mark at its place, taking no column.
//
// The suite sends no form feed, so the forms of a print job are told apart
// by what they send (see layOutPages).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace finovar {

// Horizontal places and widths in 1/720 inch: every pitch is a whole number of them.
inline constexpr int kUnitsPerInch = 720;
inline constexpr int kLinesPerInch = 6;

struct PrintedGlyph {
  int x;       // left edge, from the first column
  int line;    // counted from 0 on its page
  int width;   // the pitch it was printed in
  char32_t ch;
  bool emphasised;
};

// A code the preview does not know, at the place it came in.
struct CodeMark {
  int x;
  int line;
  std::string text;  // e.g. "ESC @", "BEL" (ASCII)
};

struct PrintedPage {
  int lines = 0;  // the form's length in lines
  int width = 0;  // the right edge of the widest line
  std::vector<PrintedGlyph> glyphs;
  std::vector<CodeMark> marks;
};

// What the preview lays out at the most. The suite's widest line is well
// under 300 bytes with its codes, a form a few kilobytes: more than this is
// no printout of the suite, and is refused rather than drawn without end.
// A line: its bytes up to a line feed or form feed, and how far right it
// prints, in columns of 10 per inch.
inline constexpr std::size_t kLongestLine = 1024;
inline constexpr std::size_t kMostPages = 5000;

struct LayoutOptions {
  // Every form is this many lines long (0: found from the codes).
  int formLines = 0;
  std::size_t longestLine = kLongestLine;
  std::size_t mostPages = kMostPages;
};

enum class LayoutBound { None, LongLine, TooManyPages };

// A printout without a form end runs on continuous paper: a page ends after
// this many lines (12 inches) when more is printed below.
inline constexpr int kContinuousPageLines = 72;
// No page found from the codes is longer than this (24 inches): empty
// lines beyond it are left out.
inline constexpr int kLongestPage = 144;

// The pages of `bytes`. A new page begins
// - at a form feed;
// - with `formLines` set: after every `formLines` lines, and nowhere else;
// - otherwise at the end of a form: ESC "F" at the start of a line ends the
//   form printed above it, and ESC "E" at the start of a line (blanks before
//   it aside) begins a new one when the page holds print already; the suite's
//   forms end their emphasised print in the one way or begin it in the other;
// - and, on continuous paper, after kContinuousPageLines lines when
//   something is printed further down.
// A page with nothing printed and no line on it (codes after the last form)
// is left out. ESC before a control byte is marked alone.
std::vector<PrintedPage> layOutPages(std::string_view bytes, const LayoutOptions& options = {});

// The same layout for bytes that come in pieces: each page is handed on as
// soon as it is complete and only the current one is kept, so the memory
// used does not grow with the input. When a bound of the options is passed
// the rest is not laid out and no further page is handed on.
class PageLayout {
 public:
  using PageSink = std::function<void(PrintedPage&&)>;
  PageLayout(const LayoutOptions& options, PageSink sink);

  // False once a bound is passed.
  bool feed(std::string_view bytes);
  // Hands on the last page; false when a bound was passed.
  bool finish();

  LayoutBound boundPassed() const { return bound_; }
  // The line of the input (from 1) where the layout stands or stopped.
  long long inputLine() const { return inputLine_; }

 private:
  void control(unsigned char b);
  int width() const;
  bool automatic() const { return options_.formLines <= 0; }
  void escape(unsigned char b);
  void lineFeed();
  void formFeed();
  void inked();
  void print(unsigned char b);
  void advanceTo(int x);
  void mark(std::string text);
  void newPage(int end);
  void newPage() { newPage(line_); }
  int longest(int lines) const;
  void handOn(PrintedPage& page);

  LayoutOptions options_;
  PageSink sink_;
  PrintedPage page_;
  std::size_t pagesHanded_ = 0;
  LayoutBound bound_ = LayoutBound::None;
  std::size_t lineBytes_ = 0;
  long long inputLine_ = 1;
  bool escPending_ = false;  // the piece before ended with ESC
  int line_ = 0;
  int x_ = 0;
  bool elite_ = false;
  bool condensed_ = false;
  bool emphasised_ = false;
  bool lineInked_ = false;  // something printed on the current line
  bool pageInked_ = false;  // something printed on the current page
};

// The width of one character in 1/720 inch.
int pitchWidth(bool elite, bool condensed);

}  // namespace finovar
