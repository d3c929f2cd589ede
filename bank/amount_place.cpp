#include "bank/amount_place.h"

#include "printing/amount_text.h"

namespace finovar {

PlacedAmount placeAmount(float value, int integerPlaces, bool dm, int column, int leftmost) {
  const std::string text = amountWithin(value, integerPlaces, column - leftmost);
  return {column - amountShift(text, integerPlaces), text + (dm ? " DM" : "")};
}

void showAmount(VideoMemory& v, int row, float value, int integerPlaces, bool dm, int column, int leftmost,
                int attr) {
  if (leftmost < column)
    v.writeAt(row, leftmost, std::string(static_cast<std::size_t>(column - leftmost), ' '), makeAttr(7, 0));
  const PlacedAmount placed = placeAmount(value, integerPlaces, dm, column, leftmost);
  v.writeAt(row, placed.column, placed.text, attr);
}

}  // namespace finovar
