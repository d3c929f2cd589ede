#include "bank/amount_place.h"

#include "printing/amount_text.h"

namespace finovar {

namespace {

template <typename T>
PlacedAmount place(T value, int integerPlaces, std::optional<Currency> currency, int column, int leftmost) {
  const std::string text = amountWithin(value, integerPlaces, column - leftmost);
  return {column - amountShift(text, integerPlaces), text + (currency ? currencyAfterAmount(*currency) : "")};
}

template <typename T>
void show(VideoMemory& v, int row, T value, int integerPlaces, std::optional<Currency> currency, int column,
          int leftmost, int attr) {
  if (leftmost < column)
    v.writeAt(row, leftmost, std::string(static_cast<std::size_t>(column - leftmost), ' '), makeAttr(7, 0));
  const PlacedAmount placed = place(value, integerPlaces, currency, column, leftmost);
  v.writeAt(row, placed.column, placed.text, attr);
}

}  // namespace

PlacedAmount placeAmount(float value, int integerPlaces, std::optional<Currency> currency, int column, int leftmost) {
  return place(value, integerPlaces, currency, column, leftmost);
}
PlacedAmount placeAmount(double value, int integerPlaces, std::optional<Currency> currency, int column, int leftmost) {
  return place(value, integerPlaces, currency, column, leftmost);
}

void showAmount(VideoMemory& v, int row, float value, int integerPlaces, std::optional<Currency> currency, int column,
                int leftmost, int attr) {
  show(v, row, value, integerPlaces, currency, column, leftmost, attr);
}
void showAmount(VideoMemory& v, int row, double value, int integerPlaces, std::optional<Currency> currency, int column,
                int leftmost, int attr) {
  show(v, row, value, integerPlaces, currency, column, leftmost, attr);
}

}  // namespace finovar
