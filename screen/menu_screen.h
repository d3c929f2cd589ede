#pragma once
// The bank program's main-menu screen ("Bankmenu.msk" with its title bar
// and bars). The guarantee register draws the same screen before it starts
// the bank program, and its own menu carries the same title bar and bars.
#include <string_view>

#include "platform/host/host.h"

namespace finovar {

// In 0 on 7: the long title bar with `date` at row 1, 79 blanks at row 24
// from column 1, and "▄" at row 1, columns 2 and 78. The colours stay 0 on 7.
void drawMenuBars(VideoMemory& video, std::string_view date);

// "Bankmenu.msk", rows 1 to 25 in 7 on 0, then the menu bars.
void drawBankMenuScreen(Host& host, std::string_view date);

}  // namespace finovar
