#pragma once
// VOLPERA, the information program: one screen of grey sheets showing what
// the suite prints (the cheque and transfer form, a card of the address
// directory, an invoice-deduction report), shown until a key is pressed.
// The screen stays in the terminal after the program has ended.
#include <string>

#include "platform/host/host.h"

namespace finovar {

// Writes text at the linear cell position p = 80 * (row - 1) + column in the
// current colours, without a line end.
void PrintAt(VideoMemory& video, int p, const std::string& text);
// Sets the attribute of `count` cells from cell p on, row after row.
void PaintAttributes(VideoMemory& video, int p, int count, std::uint8_t attribute);

// Draws the sample screen.
void drawInformationScreen(VideoMemory& video);

void runVolpera(Host& host);

}  // namespace finovar
