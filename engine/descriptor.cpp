#include "engine/descriptor.h"

#include <algorithm>
#include <cmath>

#include "platform/host/number_text.h"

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

int cellValue(const EntryBlock& block, BlockCell cell) { return cellValue(block, static_cast<int>(cell)); }

namespace {

int clamped(const EntryBlock& block, BlockCell cell, int low, int high) {
  return std::clamp(cellValue(block, cell), low, high);
}

}  // namespace

Field describedField(const EntryBlock& block) {
  Field f;
  f.mode = clamped(block, BlockCell::DisplayMode, 0, 9);
  f.type = cellValue(block, BlockCell::FieldType);
  if (f.type > fieldtype::Selection || f.type < 0) f.type = fieldtype::Selection;
  f.column = clamped(block, BlockCell::Column, 0, 99);
  f.row = clamped(block, BlockCell::Row, 0, 99);
  f.length = clamped(block, BlockCell::Length, 0, 99);
  f.minimum = clamped(block, BlockCell::Minimum, 0, 99);
  f.decimals = clamped(block, BlockCell::Decimals, 0, 9);
  f.leaveKeys = clamped(block, BlockCell::LeaveKeys, 0, 9);
  f.options = clamped(block, BlockCell::Options, 0, 9);
  f.extraKeys = clamped(block, BlockCell::ExtraKeys, 0, 9);
  return f;
}

}  // namespace finovar
