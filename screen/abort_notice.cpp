#include "screen/abort_notice.h"

#include <string>

#include "platform/terminal/cp437.h"

namespace finovar {

void showAbortNotice(Host& host) {
  static const std::string line =
      std::string(27, ' ') + cp437("▐  Abruch vor Dateiende ▐") + std::string(28, ' ');
  host.video.setColour(0, 7);
  host.video.writeAt(25, 1, line, host.video.attribute());
  host.video.locate(25, 80);
  host.pause(4000);
  host.video.setColour(7, 0);
}

}  // namespace finovar
