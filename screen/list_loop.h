#pragma once
// The step of the listings that scroll: after a line has been written, the
// cursor goes to the last row of the scrolling window and the line is ended
// there, which moves the window's rows up by one; then one key decides.
#include <functional>
#include <string_view>

#include "platform/host/host.h"
#include "platform/files/record_file.h"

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

// The row on which a listing of records writes each line before it scrolls.
constexpr int kListLineRow = 20;

// A listing of every record of `file` on the whole screen, one line a key.
// The caller has cleared the screen and put its prompt on the message line.
// `heading` (CP437) stands in 0 on 7 at row 1; the lines, in 15 on 0, scroll
// in rows 3 to 24: `showLine(n, bytes)` writes record n at kListLineRow, then
// the window moves up and a key decides (scrollAndWait). The listing ends at
// the last record, at ESC, or at the first record that cannot be read; the
// scrolling window is whole again after it. Returns the file's status after
// the last read, for the caller to tell.
IoStatus listRecords(Host& host, RecordFile& file, std::string_view heading,
                     const std::function<void(long long n, std::string_view bytes)>& showLine);

}  // namespace finovar
