#include "help/information_screen.h"

#include <initializer_list>

#include "platform/terminal/cp437.h"
#include "screen/direct_video.h"

namespace finovar {

namespace {

constexpr std::uint8_t kPaper = 112, kShadow = 8, kBluePaper = 113, kGreyPaper = 120;

struct TextLine {
  int row, col;
  const char* text;
};

// The address card's sample values, 12 characters each.
std::string sample(const char* value) {
  std::string s = cp437(value);
  s.resize(12, ' ');
  return s;
}

std::string cardRow(const char* left, const char* value) { return cp437(left) + sample(value) + cp437("│   ."); }

struct Run {
  int from, to;
  std::uint8_t attr;
};

void paintRow(VideoMemory& video, int row, std::initializer_list<Run> runs) {
  for (const Run& r : runs) PaintAttributes(video, 80 * (row - 1) + r.from, r.to - r.from + 1, r.attr);
}

}  // namespace

void PrintAt(VideoMemory& video, int p, const std::string& text) {
  video.locate(p / 80 + 1, p % 80);
  video.writeAt(p / 80 + 1, p % 80, text, video.attribute());
}

void PaintAttributes(VideoMemory& video, int p, int count, std::uint8_t attribute) {
  for (int i = 0; i < count; ++i) {
    const int cell = p + i - 1;  // 0-based
    const int row = cell / 80 + 1, col = cell % 80 + 1;
    Cell c = video.cell(row, col);
    c.attr = attribute;
    video.setCell(row, col, c);
  }
}

void drawInformationScreen(VideoMemory& video) {
  video.resetScrollWindow();
  video.setColour(7, 0);
  video.clear();
  auto at = [&](int row, int col, const std::string& cp) { PrintAt(video, 80 * (row - 1) + col, cp); };
  at(1, 6, cp437("█┌───────────────────────────────────┐     ╒═════════╤════════════╕"));
  at(2, 5, cardRow(". ├───────────────────────────────────┤     │NAME   : │", "MUSTERMANN"));
  at(3, 5, cardRow(". │KONTO-NR:                   BLZ    │     │VORNAME: │", "ERIKA"));
  at(4, 5, cardRow(". ├───────────────────────────────────┤     │STRAßE : │", "HAUPTSTR. 12"));
  at(5, 5, cardRow(". │VERWENDUNGSZWECK:      ┌──────────┐│     │PLZ.   : │", "1234"));
  at(6, 5, cardRow(". │                       │       DM ││     │WOHNORT: │", "MUSTERSTADT"));
  const TextLine lines[] = {
      {7, 5, ". │RECHNUNGS-NR:          └──────────┘│     ├─────────┼────────────┤   ."},
      {8, 5, nullptr},
      {9, 5, ". └───────────────────────────────────┘     ╘═════════╧════════════╛   ."},
      {10, 5, ".     SCHECK-ÜBERWEISUNGS-FORMULARE             ADRESSENVERZEICHNIS    ."},
      {11, 5, ". ┌────────────────────────────────────────────────────────────────┐   ."},
      {12, 5, ". │      BANK-SCHECK-ÜBERWEISUNG-RECHNUNGSKÜRZUNG-LASTSCHRIFT      │   ."},
      {13, 5, ". ├──────┬───────┬────────────────┬───────────────┬────────┬───────┤   ."},
      {14, 5, ". │ POS. │ SEITE │  ARTIKEL-NR.   │     MENGE     │   EP.  │GESAMT │   ."},
      {15, 5, ". ├──────┼───────┼────────────────┼───────────────┼────────┼───────┤   ."},
      {16, 5, ". │  1   │   2   │  20060230      │      10       │   1.10 │ 11.10 │   ."},
      {17, 5, ". │  3   │   5   │  10056789      │       5       │   5.00 │ 25.00 │   ."},
      {18, 5, ". │      │       │                │               ├────────┼───────┤   ."},
      {19, 5, ". │      │       │                │               │        │ 36.10 │   ."},
      {20, 5, ". │      │       │                │               │14% MWST│  5.05 │   ."},
      {21, 5, ". │      │       │                │               │        │ 41.15 │   ."},
      {22, 5, ". └──────┴───────┴────────────────┴───────────────┴────────┴───────┘   ."},
      {23, 5, ".            RECHNUNGSKÜRZUNGSBERICHTE FÜR RECHNUNGSSTELLER            ."},
      {24, 5, ". . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . .."},
  };
  for (const TextLine& l : lines) {
    if (l.text) at(l.row, l.col, cp437(l.text));
    else at(l.row, l.col, cardRow(". ├───────────────────────────────────┤     │TELEFON: │", "0123-456789"));
  }

  // The sheets, their shadows and the captions, top to bottom.
  paintRow(video, 1, {{6, 43, kPaper}, {49, 72, kPaper}});
  for (int row = 2; row <= 9; ++row) {
    if (row == 6)
      paintRow(video, row, {{3, 32, kPaper}, {33, 36, kBluePaper}, {37, 43, kPaper}, {44, 45, kShadow},
                            {46, 72, kPaper}, {73, 74, kShadow}, {75, 78, kPaper}});
    else
      paintRow(video, row,
               {{3, 43, kPaper}, {44, 45, kShadow}, {46, 72, kPaper}, {73, 74, kShadow}, {75, 78, kPaper}});
  }
  paintRow(video, 10, {{3, 7, kPaper}, {8, 45, kShadow}, {46, 50, kPaper}, {51, 74, kShadow}, {75, 78, kPaper}});
  paintRow(video, 11, {{3, 78, kPaper}});
  for (int row = 12; row <= 22; ++row) {
    if (row == 21)
      paintRow(video, row, {{3, 12, kPaper}, {13, 13, kGreyPaper}, {14, 72, kPaper}, {73, 74, kShadow},
                            {75, 78, kPaper}});
    else
      paintRow(video, row, {{3, 72, kPaper}, {73, 74, kShadow}, {75, 78, kPaper}});
  }
  paintRow(video, 23, {{3, 8, kPaper}, {9, 74, kShadow}, {75, 78, kPaper}});
  paintRow(video, 24, {{3, 78, kPaper}});
}

void runVolpera(Host& host) {
  drawInformationScreen(host.video);
  host.video.showCursor(false);
  readKey(host);
}

}  // namespace finovar
