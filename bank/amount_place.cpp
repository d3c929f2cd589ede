#include "bank/amount_place.h"

#include "printing/amount_text.h"

namespace finovar {

namespace {

template <typename T>
PlacedAmount place(T value, int integerPlaces, bool dm, int column, int leftmost, int after) {
  const int before = column - leftmost;
  const std::string text = amountWithin(value, integerPlaces, before + after);
  return {column - amountShift(text, integerPlaces, before), text + (dm ? " DM" : "")};
}

template <typename T>
void show(VideoMemory& v, int row, T value, int integerPlaces, bool dm, int column, int leftmost, int attr,
          int after) {
  if (leftmost < column)
    v.writeAt(row, leftmost, std::string(static_cast<std::size_t>(column - leftmost), ' '), makeAttr(7, 0));
  if (after > 0)
    v.writeAt(row, column + integerPlaces + 3 + (dm ? 3 : 0), std::string(static_cast<std::size_t>(after), ' '),
              makeAttr(7, 0));
  const PlacedAmount placed = place(value, integerPlaces, dm, column, leftmost, after);
  v.writeAt(row, placed.column, placed.text, attr);
}

}  // namespace

PlacedAmount placeAmount(float value, int integerPlaces, bool dm, int column, int leftmost, int after) {
  return place(value, integerPlaces, dm, column, leftmost, after);
}
PlacedAmount placeAmount(double value, int integerPlaces, bool dm, int column, int leftmost, int after) {
  return place(value, integerPlaces, dm, column, leftmost, after);
}

void showAmount(VideoMemory& v, int row, float value, int integerPlaces, bool dm, int column, int leftmost,
                int attr, int after) {
  show(v, row, value, integerPlaces, dm, column, leftmost, attr, after);
}
void showAmount(VideoMemory& v, int row, double value, int integerPlaces, bool dm, int column, int leftmost,
                int attr, int after) {
  show(v, row, value, integerPlaces, dm, column, leftmost, attr, after);
}

FormWriter& amountOnForm(FormWriter& w, int column, float amount, int room) {
  const PlacedAmount a = placeAmount(amount, 6, true, column, column - room);
  return w.at(a.column, a.text);
}

}  // namespace finovar
