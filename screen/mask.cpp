#include "screen/mask.h"

#include <algorithm>
#include <string>

namespace finovar {

void drawMask(Host& host, std::string_view maskName, int firstRow, int lastRow, int attr, int col, int width) {
  width = std::clamp(width, 0, kMaskRecordLength);
  auto file = host.files.openDelivered(maskName, kMaskRecordLength, host.programDir);
  std::string record;
  for (int row = firstRow; row <= lastRow; ++row) {
    if (!file || !file->read(row, record)) record.assign(kMaskRecordLength, ' ');
    host.video.locate(row, col);
    host.video.writeAt(row, col, std::string_view(record).substr(0, width), attr);
  }
  // The file is closed again before the caller writes its overlays.
}

}  // namespace finovar
