#pragma once
// The title bar of row 1 (black on white): date and product title, in the
// long form (79 characters) or the short one (78); the direct-debit entry's
// form has the title one column further right and no closing bar (79).
#include <string>
#include <string_view>

#include "platform/terminal/video.h"

namespace finovar {

enum class TitleBarVariant { Long, Short, Shifted };

// The title bar text as written at row 1, column 1.
std::string titleBarText(std::string_view date, TitleBarVariant variant);
void drawTitleBar(VideoMemory& video, std::string_view date, TitleBarVariant variant);

}  // namespace finovar
