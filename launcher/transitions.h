#pragma once
// The launcher's picture transitions. Each step changes the video memory and
// brings the terminal up to date (only the cells that changed go out); the
// waits between steps are real waits on the clock in DelayUnits, scaled like
// every pause of the suite.
#include <chrono>

#include "launcher/screen_picture.h"
#include "platform/host/host.h"

namespace finovar {

// The launcher's unit of short waits.
inline constexpr std::chrono::microseconds kDelayUnit{1250};

// Copies the rectangle of the picture to the same place on the screen,
// taking the picture's cells row by row, 80 to a picture row, from `firstCell`
// (0-based) on.
void copyPicture(VideoMemory& video, int top, int left, int bottom, int right, const ScreenPicture& picture,
                 int firstCell);
// Moves every row of the rectangle `distance` columns to the left; cells
// that would leave the screen are dropped, the columns left behind keep
// what they held.
void shiftLeft(VideoMemory& video, int top, int left, int bottom, int right, int distance);

// The picture slides in from the right edge with a short band of moving
// columns at its front (79 steps of 9 DelayUnits).
void slideIn(Host& host, const ScreenPicture& picture);
// The picture is revealed about the centre of the screen like the hand of a
// clock turning once: eight sectors, two a quadrant, no waits.
void sweep(Host& host, const ScreenPicture& picture);
// The picture's two halves move in from the left and right edges and meet
// in the middle (39 steps, the i-th followed by i DelayUnits).
void curtain(Host& host, const ScreenPicture& picture);

// The number of steps the sweep makes (for the benchmark).
inline constexpr int kSweepSteps = 40;

}  // namespace finovar
