#include "bank/amount_place.h"

#include "printing/amount_text.h"

namespace finovar {

namespace {

// The columns the currency takes after the format, and the free columns
// behind the format that remain: `after` counts them behind " DM", so the
// one more letter of " EUR" takes one of them.
int currencyWidth(std::optional<Currency> currency) {
  return currency ? static_cast<int>(currencyAfterAmount(*currency).size()) : 0;
}
int freeAfter(std::optional<Currency> currency, int after) {
  const int beyondDM = currency ? currencyWiderThanDM(*currency) : 0;
  return after > beyondDM ? after - beyondDM : 0;
}

template <typename T>
PlacedAmount place(T value, int integerPlaces, std::optional<Currency> currency, int column, int leftmost, int after) {
  const int before = column - leftmost;
  const std::string text = amountWithin(value, integerPlaces, before + freeAfter(currency, after));
  return {column - amountShift(text, integerPlaces, before), text + (currency ? currencyAfterAmount(*currency) : "")};
}

template <typename T>
void show(VideoMemory& v, int row, T value, int integerPlaces, std::optional<Currency> currency, int column, int leftmost, int attr,
          int after) {
  if (leftmost < column)
    v.writeAt(row, leftmost, std::string(static_cast<std::size_t>(column - leftmost), ' '), makeAttr(7, 0));
  if (const int free = freeAfter(currency, after); free > 0)
    v.writeAt(row, column + integerPlaces + 3 + currencyWidth(currency), std::string(static_cast<std::size_t>(free), ' '),
              makeAttr(7, 0));
  const PlacedAmount placed = place(value, integerPlaces, currency, column, leftmost, after);
  v.writeAt(row, placed.column, placed.text, attr);
}

}  // namespace

PlacedAmount placeAmount(float value, int integerPlaces, std::optional<Currency> currency, int column, int leftmost, int after) {
  return place(value, integerPlaces, currency, column, leftmost, after);
}
PlacedAmount placeAmount(double value, int integerPlaces, std::optional<Currency> currency, int column, int leftmost, int after) {
  return place(value, integerPlaces, currency, column, leftmost, after);
}

void showAmount(VideoMemory& v, int row, float value, int integerPlaces, std::optional<Currency> currency, int column, int leftmost,
                int attr, int after) {
  show(v, row, value, integerPlaces, currency, column, leftmost, attr, after);
}
void showAmount(VideoMemory& v, int row, double value, int integerPlaces, std::optional<Currency> currency, int column, int leftmost,
                int attr, int after) {
  show(v, row, value, integerPlaces, currency, column, leftmost, attr, after);
}

FormWriter& amountOnForm(FormWriter& w, int column, float amount, Currency currency, int room) {
  const PlacedAmount a = placeAmount(amount, 6, currency, column, column - room);
  return w.at(a.column, a.text);
}

}  // namespace finovar
