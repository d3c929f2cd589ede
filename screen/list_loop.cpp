#include "screen/list_loop.h"

#include "screen/abort_notice.h"

namespace finovar {

ListStep scrollAndWait(Host& host, bool escAborts) {
  VideoMemory& v = host.video;
  v.locate(v.windowBottom(), 1);
  v.newline();
  if (host.keyboard.wait() == keys::Esc && escAborts) {
    showAbortNotice(host);
    return ListStep::Aborted;
  }
  return ListStep::Next;
}

}  // namespace finovar
