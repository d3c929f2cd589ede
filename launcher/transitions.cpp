#include "launcher/transitions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace finovar {

namespace {

constexpr int kRows = VideoMemory::kRows, kCols = VideoMemory::kCols;

// A program asked to end goes to its end without the waits on its way.
void waitUnits(Host& host, int units) {
  if (!host.terminal.endRequested()) host.pacer.sleep(kDelayUnit * units);
}

// The column's cells of rows 1 to 25.
void copyColumns(VideoMemory& video, const ScreenPicture& picture, int from, int to) {
  to = std::min(to, kCols);
  if (from > to) return;
  copyPicture(video, 1, from, kRows, to, picture, from - 1);
}

// Where the sweep's line points at each step, as (columns right, rows up)
// from the centre: along the top edge 8 columns a step, down the side edges
// in five steps each half, along the bottom edge, and back to the top.
struct Point {
  double x, y;
};
std::array<Point, kSweepSteps> sweepEnds() {
  constexpr double halfWidth = 40, up = 12, down = 12.5;
  std::array<Point, kSweepSteps> e{};
  for (int j = 1; j <= 5; ++j) {
    const double s = j / 5.0;
    e[static_cast<std::size_t>(j - 1)] = {halfWidth * s, up};              // top, right half
    e[static_cast<std::size_t>(4 + j)] = {halfWidth, up * (1 - s)};        // right, upper half
    e[static_cast<std::size_t>(9 + j)] = {halfWidth, -down * s};           // right, lower half
    e[static_cast<std::size_t>(14 + j)] = {halfWidth * (1 - s), -down};    // bottom, right half
    e[static_cast<std::size_t>(19 + j)] = {-halfWidth * s, -down};         // bottom, left half
    e[static_cast<std::size_t>(24 + j)] = {-halfWidth, -down * (1 - s)};   // left, lower half
    e[static_cast<std::size_t>(29 + j)] = {-halfWidth, up * s};            // left, upper half
    e[static_cast<std::size_t>(34 + j)] = {-halfWidth * (1 - s), up};      // top, left half
  }
  return e;
}

// The angle of a direction, clockwise from straight up, 0 to 2 pi.
double clockAngle(double x, double y) {
  double a = std::atan2(x, y);
  if (a < 0) a += 2 * std::numbers::pi;
  return a;
}

}  // namespace

void copyPicture(VideoMemory& video, int top, int left, int bottom, int right, const ScreenPicture& picture,
                 int firstCell) {
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) {
      const int i = firstCell + (r - top) * kCols + (c - left);
      if (i >= 0 && i < kPictureCells) video.setCell(r, c, picture.cells[static_cast<std::size_t>(i)]);
    }
}

void shiftLeft(VideoMemory& video, int top, int left, int bottom, int right, int distance) {
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) video.setCell(r, c - distance, video.cell(r, c));
}

void slideIn(Host& host, const ScreenPicture& picture) {
  VideoMemory& video = host.video;
  for (int c = 79; c >= 1; --c) {
    copyColumns(video, picture, c, c);
    host.present();
    waitUnits(host, 9);
    if (c > 2) {
      const int w = std::clamp(81 - c, 1, 10);
      shiftLeft(video, 1, std::max(1, c - w), kRows, c, 2);
    }
    copyColumns(video, picture, c, c + 1);
  }
  host.present();
}

void sweep(Host& host, const ScreenPicture& picture) {
  VideoMemory& video = host.video;
  // Cell centres relative to the screen's centre (column 40, between rows 12 and 13).
  std::array<double, kRows * kCols> angle{};
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c)
      angle[static_cast<std::size_t>((r - 1) * kCols + c - 1)] = clockAngle(c - 40.5, 12.5 - r);
  std::array<bool, kRows * kCols> shown{};
  const std::array<Point, kSweepSteps> ends = sweepEnds();
  for (int step = 0; step < kSweepSteps; ++step) {
    const bool last = step == kSweepSteps - 1;
    const double limit = last ? 7 : clockAngle(ends[static_cast<std::size_t>(step)].x, ends[static_cast<std::size_t>(step)].y);
    // Row by row, the newly swept runs from the centre outward.
    for (int r = 1; r <= kRows; ++r)
      for (int c = 1; c <= kCols; ++c) {
        const std::size_t i = static_cast<std::size_t>((r - 1) * kCols + c - 1);
        if (!shown[i] && angle[i] <= limit + 1e-9) {
          shown[i] = true;
          video.setCell(r, c, picture.cells[i]);
        }
      }
    host.present();
  }
}

void curtain(Host& host, const ScreenPicture& picture) {
  VideoMemory& video = host.video;
  for (int i = 1; i <= 39; ++i) {
    copyPicture(video, 1, 1, kRows, i, picture, 40 - i);         // picture columns 41 - i to 40
    copyPicture(video, 1, 81 - i, kRows, 80, picture, 40);       // picture columns 41 to 40 + i
    host.present();
    waitUnits(host, i);
  }
  copyPicture(video, 1, 1, kRows, kCols, picture, 0);
  host.present();
}

}  // namespace finovar
