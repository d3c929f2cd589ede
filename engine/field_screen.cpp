// Colours and writes inside the open field. Every write is clipped to the
// field's positions (and by the video memory to the screen), so a content
// longer than the field or a field running past column 80 never writes
// beyond it. In hidden entry nothing of the field's text is written.
#include <algorithm>

#include "engine/entry_call.h"

namespace finovar {

namespace {

int colourCell(const EntryCall& c, BlockCell cell) { return cellValue(c.block, cell); }

}  // namespace

void setNormalColours(EntryCall& c) {
  if (c.block.cell(BlockCell::NormalForeground) != 0 || c.block.cell(BlockCell::NormalBackground) != 0)
    c.video().setColour(colourCell(c, BlockCell::NormalForeground), colourCell(c, BlockCell::NormalBackground));
}

void setEditColours(EntryCall& c) {
  if (c.block.cell(BlockCell::EditForeground) != 0 || c.block.cell(BlockCell::EditBackground) != 0)
    c.video().setColour(colourCell(c, BlockCell::EditForeground), colourCell(c, BlockCell::EditBackground));
}

std::string fitToField(std::string_view text, int length) {
  std::string out(text.substr(0, static_cast<std::size_t>(std::max(length, 0))));
  out.resize(static_cast<std::size_t>(std::max(length, 0)), ' ');
  return out;
}

void writeFieldAt(EntryCall& c, int column, std::string_view text) {
  if (c.field.mode == displaymode::Hidden) return;
  const int first = std::max(column, c.field.column);
  const int end = std::min(column + static_cast<int>(text.size()), c.field.last() + 1);
  if (first >= end) return;
  c.video().writeAt(
      c.field.row, first,
      text.substr(static_cast<std::size_t>(first - column), static_cast<std::size_t>(end - first)),
      c.video().attribute());
}

void writeField(EntryCall& c, std::string_view text) { writeFieldAt(c, c.field.column, text); }

void paintField(EntryCall& c, char fill) {
  if (c.field.length <= 0) return;
  c.video().writeAt(c.field.row, c.field.column, std::string(static_cast<std::size_t>(c.field.length), fill),
                    c.video().attribute());
}

}  // namespace finovar
