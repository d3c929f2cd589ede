#include "screen/list_loop.h"

#include "screen/abort_notice.h"

namespace finovar {

void scrollListWindow(VideoMemory& v) {
  v.locate(v.windowBottom(), 1);
  v.newline();
}

ListStep scrollAndWait(Host& host, bool escAborts) {
  scrollListWindow(host.video);
  return waitForNextLine(host, escAborts);
}

ListStep waitForNextLine(Host& host, bool escAborts) {
  if (host.keyboard.wait() == keys::Esc && escAborts) {
    showAbortNotice(host);
    return ListStep::Aborted;
  }
  return ListStep::Next;
}

IoStatus listRecords(Host& host, RecordFile& file, std::string_view heading,
                     const std::function<void(long long n, std::string_view bytes)>& showLine) {
  VideoMemory& v = host.video;
  v.writeAt(1, 1, heading, makeAttr(0, 7));
  v.setColour(15, 0);
  v.setScrollWindow(3, 24);
  const long long count = file.count();
  for (long long n = 1; n <= count; ++n) {
    const std::string_view bytes = file.view(n);
    if (bytes.empty()) break;
    showLine(n, bytes);
    if (scrollAndWait(host) == ListStep::Aborted) break;
  }
  const IoStatus status = file.lastStatus();
  v.resetScrollWindow();
  return status;
}

}  // namespace finovar
