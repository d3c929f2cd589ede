#pragma once
// The step of the listings that scroll: after a line has been written, the
// cursor goes to the last row of the scrolling window and the line is ended
// there, which moves the window's rows up by one; then one key decides.
#include "platform/host.h"

namespace finovar {

enum class ListStep { Next, Aborted };

// ESC shows the abort notice and ends the listing early; any other key
// shows the next line. Without `escAborts` every key, ESC too, goes on.
ListStep scrollAndWait(Host& host, bool escAborts = true);

// The two halves on their own, for listings that wait before they scroll:
// the window's rows moved up by one (the last row left blank), and the key
// that decides.
void scrollListWindow(VideoMemory& video);
ListStep waitForNextLine(Host& host, bool escAborts = true);

}  // namespace finovar
