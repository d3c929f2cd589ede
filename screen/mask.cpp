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

void nameMaskCurrency(VideoMemory& v, Currency currency, int firstRow, int lastRow, int col, int width) {
  if (currency == Currency::DM) return;
  const std::string_view name = currencyName(currency);
  const auto letter = [](std::uint8_t c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; };
  const int last = std::min(col + std::clamp(width, 0, kMaskRecordLength), VideoMemory::kCols + 1) - 1;
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int c = std::max(col, 1); c + 2 <= last; ++c) {
      const Cell d = v.cell(row, c);
      if (d.ch != 'D' || v.cell(row, c + 1).ch != 'M' || v.cell(row, c + 2).ch != ' ') continue;
      if (c > col && letter(v.cell(row, c - 1).ch)) continue;
      for (std::size_t i = 0; i < name.size(); ++i)
        v.setCell(row, c + static_cast<int>(i), {static_cast<std::uint8_t>(name[i]), d.attr});
      c += 2;
    }
  }
}

}  // namespace finovar
