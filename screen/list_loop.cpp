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

}  // namespace finovar
