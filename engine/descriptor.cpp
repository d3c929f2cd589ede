#include "engine/descriptor.h"

#include <cmath>

#include "platform/number_text.h"

namespace finovar {

void parseDescriptor(EntryBlock& block) {
  block.cell(BlockCell::Options) = 0;
  block.cell(BlockCell::ExtraKeys) = 0;
  const std::string& d = block.descriptor;
  std::size_t pos = 0;
  for (int cell = 1; cell <= 10 && pos < d.size(); ++cell) {
    const std::size_t width = (cell >= 3 && cell <= 6) ? 2 : 1;
    block.cells[cell] = textValueSingle(std::string_view(d).substr(pos, width));
    pos += width;
  }
}

int cellValue(const EntryBlock& block, int cell) {
  if (cell < 0 || cell >= static_cast<int>(block.cells.size())) return 0;
  const float v = block.cells[cell];
  if (std::isnan(v)) return 0;
  if (v > 32767.0f) return 32767;
  if (v < -32768.0f) return -32768;
  return static_cast<int>(v);
}

Field describedField(const EntryBlock& block) {
  Field f;
  f.mode = cellValue(block, 1);
  f.type = cellValue(block, 2);
  if (f.type > fieldtype::Selection || f.type < 0) f.type = fieldtype::Selection;
  f.column = cellValue(block, 3);
  f.row = cellValue(block, 4);
  f.length = cellValue(block, 5);
  if (f.length < 0) f.length = 0;
  f.minimum = cellValue(block, 6);
  f.decimals = cellValue(block, 7);
  f.leaveKeys = cellValue(block, 8);
  f.options = cellValue(block, 9);
  f.extraKeys = cellValue(block, 10);
  return f;
}

}  // namespace finovar
