#pragma once
// Drawing a mask file: a screen image stored row by row in 80-byte records
// of CP437 characters, no colours. Record n is screen row n.
#include <string_view>

#include "platform/host/currency.h"
#include "platform/host/host.h"

namespace finovar {

inline constexpr int kMaskRecordLength = 80;

// Draws records firstRow..lastRow at their own rows, `width` characters of
// each record from its start, placed from column `col`, in attribute `attr`.
// A record the file does not have (or a mask found nowhere) shows as blanks.
// Row 25 is written to its last column without scrolling.
void drawMask(Host& host, std::string_view maskName, int firstRow, int lastRow, int attr, int col = 1,
              int width = kMaskRecordLength);

// Names `currency` where the drawn mask names the currency of its amounts:
// in rows firstRow..lastRow, columns col..col+width-1, a "DM" standing as a
// word with a blank after it becomes "EUR" over the "DM" and that blank, in
// the colours of the "DM". Nothing moves; for DM the mask stays as drawn.
void nameMaskCurrency(VideoMemory& v, Currency currency, int firstRow, int lastRow, int col = 1,
                      int width = kMaskRecordLength);

}  // namespace finovar
