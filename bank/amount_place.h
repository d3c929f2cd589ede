#pragma once
// An amount in its output format placed into a row of the screen or a form
// line: "######.##" (followed by its currency, " DM" or " EUR", when one is
// given) starting at `column`, by the
// rule of amountWithin: a value wider than the format is shown whole, moved
// left so that its end (and the currency) stays where the format ends, but not
// further left than `leftmost`; what it still needs then it takes from the
// `after` free columns behind the format and a " DM" (" EUR" takes one of
// them), moving the currency right. One that does not fit even then says "zu groß" in the format.
#include <optional>
#include <string>

#include "platform/host/currency.h"

#include "platform/terminal/video.h"
#include "printing/form_writer.h"

namespace finovar {

struct PlacedAmount {
  int column;
  std::string text;
};

PlacedAmount placeAmount(float value, int integerPlaces, std::optional<Currency> currency, int column, int leftmost, int after = 0);
PlacedAmount placeAmount(double value, int integerPlaces, std::optional<Currency> currency, int column, int leftmost, int after = 0);

// Writes the placed amount on screen after clearing the columns from
// `leftmost` up to the format and the `after` columns behind it (in 7 on 0,
// the colours of the masks), so that a wide value shown before leaves
// nothing behind.
void showAmount(VideoMemory& v, int row, float value, int integerPlaces, std::optional<Currency> currency, int column, int leftmost,
                int attr, int after = 0);
void showAmount(VideoMemory& v, int row, double value, int integerPlaces, std::optional<Currency> currency, int column, int leftmost,
                int attr, int after = 0);

// "######.## DM" (or " EUR") on a form line at `column`; a wider value takes
// at most `room` of the free columns before it.
FormWriter& amountOnForm(FormWriter& w, int column, float amount, Currency currency, int room);

}  // namespace finovar
